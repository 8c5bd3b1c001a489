// Writes the fuzz target's seeds into the folder given: the metadata tests'
// photos, each in a file of its own.
//   writemetadataseeds FOLDER
#include "metadata_fixtures.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement. Binary mode
// keeps the bytes from being translated on platforms that alter line ends.
void write(const std::string &folder, const std::string &name, const Bytes &content)
{
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char *>(content.data()), std::streamsize(content.size()));
}

}  // namespace

// FOLDER has to exist beforehand: std::ofstream creates files, not directories.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: writemetadataseeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Keeps exiv2's own warnings off standard error.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // Serial numbers, a date with its zone, texts and a position in one block. The latitude is
    // degrees, minutes and seconds as fractions: 48, 51 and 30, the same place as "48,51.5N" in
    // the XMP packet below.
    const Bytes exif = exifTiff({{"Exif.Image.Make", "NIKON CORPORATION"},
                                 {"Exif.Nikon3.SerialNumber", "2004587"},
                                 {"Exif.Photo.LensSerialNumber", "31415"},
                                 {"Exif.Photo.DateTimeOriginal", "2005:07:14 08:30:05"},
                                 {"Exif.Photo.OffsetTimeOriginal", "-06:00"},
                                 {"Exif.Photo.UserComment", "charset=Unicode Lake"},
                                 {"Exif.Image.ImageDescription", "OLYMPUS DIGITAL CAMERA"},
                                 {"Exif.GPSInfo.GPSLatitudeRef", "N"},
                                 {"Exif.GPSInfo.GPSLatitude", "48/1 51/1 30/1"}});
    const Bytes canon = exifTiff({{"Exif.Image.Make", "Canon"},
                                  {"Exif.Canon.SerialNumber", "1234"},
                                  {"Exif.Photo.BodySerialNumber", "083024001234"}});
    // The two dates differ in form on purpose: one is full with a zone, the other has only year
    // and month.
    const std::string xmp = xmpPacket({{"Xmp.dc.title", "lang=x-default Lake at dawn"},
                                       {"Xmp.dc.description", "lang=de Der See"},
                                       {"Xmp.aux.SerialNumber", "2004587"},
                                       {"Xmp.exif.GPSLatitude", "48,51.5N"},
                                       {"Xmp.exif.DateTimeOriginal", "2005-07-14T08:30:05+02:00"},
                                       {"Xmp.photoshop.DateCreated", "2005-07"}});
    const Bytes iptc = iptcApp13Payload(
        {{"Iptc.Application2.ObjectName", "Atitlan"}, {"Iptc.Application2.Caption", "Lake Atitlan at dawn"}});
    // 0xED is the APP13 marker, under which JPEGs carry IPTC data.
    write(folder, "exif-xmp-iptc.jpg", jpegWithSegments(exifApp1(exif) + xmpApp1(xmp) + segment(0xED, iptc)));
    // Two Exif segments that disagree on make and serial number.
    write(folder, "two-exif.jpg", jpegWithSegments(exifApp1(canon) + exifApp1(exif)));
    write(folder, "exif.png", pngWithChunks(pngChunk("eXIf", exif) + pngXmpChunk(xmp)));
    // RIFF chunk names are four characters long, hence the blank in "XMP ".
    write(folder, "exif-xmp.webp",
          webpWithChunks(kWebpExifFlag | kWebpXmpFlag, riffChunk("EXIF", canon) + riffChunk("XMP ", textBytes(xmp))));
    // An Exif block is itself laid out as a TIFF, so it can stand as a file without a container.
    write(folder, "exif.tif", exif);
    write(folder, "canon.tif", canon);
    write(folder, "cut.png", cutAt(pngWithChunks(pngChunk("eXIf", exif)), 60));
    return 0;
}
