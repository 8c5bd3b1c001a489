"""Small JPEG photos with EXIF blocks laid out by hand: a real baseline JPEG
body (flat grey, three components) and TIFF directories whose every entry,
type and count the caller chooses, in either byte order."""

import struct

# TIFF field types.
BYTE, ASCII, SHORT, LONG, RATIONAL, UNDEFINED, SSHORT, SLONG = 1, 2, 3, 4, 5, 7, 8, 9
WIDTHS = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, UNDEFINED: 1, SSHORT: 2, SLONG: 4}
FORMATS = {BYTE: "B", SHORT: "H", LONG: "I", SSHORT: "h", SLONG: "i"}

ORIENTATION = 0x0112
EXIF_POINTER, GPS_POINTER = 0x8769, 0x8825


def segment(code, payload):
    """A marker segment: 0xFF, its code, and a length that counts itself."""
    return struct.pack(">BBH", 0xFF, code, len(payload) + 2) + payload


def jpeg(width, height, segments=b"", after_frame=b""):
    """A whole baseline JPEG of the given size that decodes to flat grey, with
    segments between its Start Of Image and its tables, and after_frame
    between its frame header and its scan."""
    quantisation = segment(0xDB, b"\x00" + bytes([1] * 64))
    components = b"".join(bytes([k, 0x11, 0]) for k in (1, 2, 3))
    frame = segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + components)
    # One code each, "0": DC difference 0 and End Of Block, so that every
    # block is two bits.
    one_code = bytes([1] + [0] * 15) + b"\x00"
    tables = segment(0xC4, b"\x00" + one_code + b"\x10" + one_code)
    scan = segment(0xDA, b"\x03" + b"".join(bytes([k, 0]) for k in (1, 2, 3)) + b"\x00\x3f\x00")
    blocks = ((width + 7) // 8) * ((height + 7) // 8) * 3
    bits = blocks * 2
    data = bytes(bits // 8) + (bytes([0xFF >> (bits % 8)]) if bits % 8 else b"")
    data = data.replace(b"\xff", b"\xff\x00")
    return b"\xff\xd8" + segments + quantisation + frame + after_frame + tables + scan + data + b"\xff\xd9"


class Ifd:
    """One TIFF directory. Each entry is (tag, type, values) or (tag, type,
    values, count): values a list of numbers ((numerator, denominator) pairs
    for RATIONAL), bytes for ASCII and UNDEFINED, or an Ifd for a pointer,
    which is written as a LONG offset. count, when given, is written in place
    of the true one. next_ifd follows this one in the chain (IFD1 after IFD0)."""

    def __init__(self, entries, next_ifd=None):
        self.entries = entries
        self.next_ifd = next_ifd


def _values_bytes(order, kind, values):
    if isinstance(values, bytes):
        return values, len(values)
    if kind == RATIONAL:
        return b"".join(struct.pack(order + "II", n, d) for n, d in values), len(values)
    return b"".join(struct.pack(order + FORMATS[kind], v) for v in values), len(values)


def _write_ifd(ifd, order, blob):
    """Appends ifd and everything it points to onto blob (the TIFF so far);
    returns the directory's offset."""
    at = len(blob)
    blob += struct.pack(order + "H", len(ifd.entries))
    later = []  # (the entry's value field, what goes there)
    for entry in ifd.entries:
        tag, kind, values = entry[:3]
        if isinstance(values, Ifd):
            data, count = None, 1
        else:
            data, count = _values_bytes(order, kind, values)
        if len(entry) > 3:
            count = entry[3]
        blob += struct.pack(order + "HHI", tag, kind, count)
        field = len(blob)
        if data is not None and len(data) <= 4:
            blob += data.ljust(4, b"\x00")
        else:
            blob += b"\x00\x00\x00\x00"
            later.append((field, data if data is not None else values))
    next_field = len(blob)
    blob += b"\x00\x00\x00\x00"
    for field, what in later:
        if len(blob) % 2:
            blob += b"\x00"
        if isinstance(what, Ifd):
            offset = _write_ifd(what, order, blob)
        else:
            offset = len(blob)
            blob += what
        blob[field:field + 4] = struct.pack(order + "I", offset)
    if ifd.next_ifd is not None:
        if len(blob) % 2:
            blob += b"\x00"
        blob[next_field:next_field + 4] = struct.pack(order + "I", _write_ifd(ifd.next_ifd, order, blob))
    return at


def tiff(ifd0, big_endian=False, first_offset=8):
    """A TIFF header and its directories, IFD0 at first_offset."""
    order = ">" if big_endian else "<"
    blob = bytearray(b"MM\x00\x2a" if big_endian else b"II\x2a\x00")
    blob += struct.pack(order + "I", first_offset)
    blob += bytes(first_offset - 8)
    _write_ifd(ifd0, order, blob)
    return bytes(blob)


def exif(ifd0, big_endian=False, signature=b"Exif\x00\x00", first_offset=8):
    """An APP1 segment holding an Exif block."""
    return segment(0xE1, signature + tiff(ifd0, big_endian, first_offset))


def orientation_only(value, kind=SHORT, big_endian=False, count=None):
    """An Exif APP1 whose IFD0 holds Orientation alone; value may be a list."""
    values = value if isinstance(value, (list, bytes)) else [value]
    entry = (ORIENTATION, kind, values) if count is None else (ORIENTATION, kind, values, count)
    return exif(Ifd([entry]), big_endian)


def ascii(text):
    return text.encode() + b"\x00"


def camera_exif(orientation_entry, big_endian, make, model, thumbnail_size=(160, 120)):
    """An Exif block laid out as cameras write it: IFD0 with the camera's
    tags in tag order, the Exif and GPS directories, and IFD1 describing an
    embedded JPEG thumbnail, which the block holds whole."""
    thumbnail = jpeg(*thumbnail_size)
    exif_ifd = Ifd([
        (0x829A, RATIONAL, [(1, 125)]),
        (0x829D, RATIONAL, [(28, 10)]),
        (0x8827, SHORT, [200]),
        (0x9000, UNDEFINED, b"0231"),
        (0x9003, ASCII, ascii("2024:05:17 09:41:12")),
        (0x9286, UNDEFINED, b"ASCII\x00\x00\x00" + b" " * 40),
        (0xA001, SHORT, [1]),
        (0xA002, LONG, [640]),
        (0xA003, LONG, [428]),
    ])
    gps_ifd = Ifd([(0x0000, BYTE, [2, 3, 0, 0]), (0x0001, ASCII, b"N\x00")])
    entries = [
        (0x010F, ASCII, ascii(make)),
        (0x0110, ASCII, ascii(model)),
    ]
    if orientation_entry is not None:
        entries.append(orientation_entry)
    entries += [
        (0x011A, RATIONAL, [(72, 1)]),
        (0x011B, RATIONAL, [(72, 1)]),
        (0x0128, SHORT, [2]),
        (0x0132, ASCII, ascii("2024:05:17 09:41:12")),
        (0x0213, SHORT, [2]),
        (EXIF_POINTER, LONG, exif_ifd),
        (GPS_POINTER, LONG, gps_ifd),
    ]
    ifd1 = Ifd([
        (0x0103, SHORT, [6]),
        (0x011A, RATIONAL, [(72, 1)]),
        (0x011B, RATIONAL, [(72, 1)]),
        (0x0128, SHORT, [2]),
        (0x0201, LONG, [0]),
        (0x0202, LONG, [len(thumbnail)]),
    ])
    order = ">" if big_endian else "<"
    blob = bytearray(tiff(Ifd(entries, ifd1), big_endian))
    # The thumbnail goes at the end; IFD1's JPEGInterchangeFormat points at it.
    offset = len(blob)
    marker = struct.pack(order + "HHI", 0x0201, LONG, 1)
    place = blob.rfind(marker)
    blob[place + 8:place + 12] = struct.pack(order + "I", offset)
    blob += thumbnail
    return segment(0xE1, b"Exif\x00\x00" + bytes(blob))


def jfif():
    return segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")


def xmp():
    return segment(0xE1, b"http://ns.adobe.com/xap/1.0/\x00<x:xmpmeta xmlns:x='adobe:ns:meta/'/>")
