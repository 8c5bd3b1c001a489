#include "thumbnail/pngdecoder.h"

#include "thumbnail/pngchunklimits.h"
#include "thumbnail/pngcolourspace.h"
#include "thumbnail/stoprequest.h"

#include <QIODevice>
#include <QImageReader>
#include <QLoggingCategory>
#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

// libpng reports errors by jumping back to the setjmp of the step under way
// (after printing them, as it does for Qt's reader). Those steps are plain C
// calls only, so that the jump skips no destructor.
struct PngDecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice *device = nullptr;
    bool readingEnd = false;
    bool headerSeen = false;       // the IHDR chunk's
    qint64 rowBytes = 0;           // a row as libpng hands it over
    qint64 profileBytes = 0;       // the iCCP profile, as libpng keeps it
    bool throughTable = false;     // rows of palette indices, or of grey levels below eight bits
    std::vector<QRgb> table;       // 256 colours, not premultiplied
    std::vector<uchar> row;        // the row libpng writes
    std::vector<uchar> mappedRow;  // its pixels through the table
};

namespace {

// The category that Qt's image readers log under: the rules that quiet their
// libpng warnings quiet these too.
Q_LOGGING_CATEGORY(imageReading, "qt.gui.imageio")

extern "C" void logWarning(png_structp, png_const_charp message)
{
    qCInfo(imageReading, "libpng warning: %s", message);
}

// An error is logged as a warning is, not printed on standard error (a
// stopped run ends its decode through one), then jumps back as libpng's own does.
extern "C" [[noreturn]] void logErrorAndJumpBack(png_structp png, png_const_charp message)
{
    qCInfo(imageReading, "libpng error: %s", message);
    png_longjmp(png, 1);
}

// libpng refuses a chunk that it reads before the header chunk, as Qt's reader
// meets it; one that it skips here unread is refused as it would have been.
void checkChunkBeforeHeader(png_structp png, PngDecodeState *state, const png_byte *type)
{
    if (std::memcmp(type, "IHDR", 4) == 0)
        state->headerSeen = true;
    else if (isSkippedKnownChunk(type))
        png_error(png, "missing IHDR");
}

extern "C" void readFromDevice(png_structp png, png_bytep data, size_t length)
{
    auto *state = static_cast<PngDecodeState *>(png_get_io_ptr(png));
    QIODevice *device = state->device;
    // Some writers leave out the end chunk's CRC, and Qt's reader takes such
    // files.
    if (state->readingEnd && length == 4 && device->size() - device->pos() < 4) {
        static constexpr png_byte kEndCrc[4] = {0xae, 0x42, 0x60, 0x82};
        std::memcpy(data, kEndCrc, 4);
        device->seek(device->size());
        return;
    }
    const png_bytep start = data;
    const size_t wanted = length;
    while (length > 0) {
        const qint64 got = device->read(reinterpret_cast<char *>(data), qint64(length));
        if (got <= 0)
            png_error(png, "Read Error");
        data += got;
        length -= size_t(got);
    }
    // A chunk's length and type are read together.
    if (!state->headerSeen && wanted == 8 && (png_get_io_state(png) & PNG_IO_CHUNK_HDR))
        checkChunkBeforeHeader(png, state, start + 4);
}

PngColourChunks colourChunks(png_structp png, png_infop info)
{
    PngColourChunks chunks;
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileSize = 0;
    if (png_get_valid(png, info, PNG_INFO_iCCP) && png_get_iCCP(png, info, &name, &compression, &profile, &profileSize))
        chunks.iccProfile = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileSize));
    if (png_get_valid(png, info, PNG_INFO_sRGB))
        png_get_sRGB(png, info, &chunks.srgbIntent);
    if (png_get_valid(png, info, PNG_INFO_gAMA))
        png_get_gAMA(png, info, &chunks.gamma);
    double white[2], red[2], green[2], blue[2];
    if (png_get_valid(png, info, PNG_INFO_cHRM)
        && png_get_cHRM(png, info, &white[0], &white[1], &red[0], &red[1], &green[0], &green[1], &blue[0], &blue[1])) {
        chunks.hasChromaticities = true;
        chunks.white = {white[0], white[1]};
        chunks.red = {red[0], red[1]};
        chunks.green = {green[0], green[1]};
        chunks.blue = {blue[0], blue[1]};
    }
    return chunks;
}

// A grey picture below eight bits, or of eight with a transparent level, as
// Qt's reader holds it: a table of evenly spaced greys, the transparent level
// (when the file names one) transparent black.
void setGreyTable(PngDecodeState *state, int bitDepth)
{
    const int levels = bitDepth < 8 ? 1 << bitDepth : 256;
    state->table.assign(256, qRgb(0, 0, 0));
    for (int level = 0; level < levels; ++level) {
        const int grey = level * 255 / (levels - 1);
        state->table[std::size_t(level)] = qRgb(grey, grey, grey);
    }
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p transparent = nullptr;
    if (png_get_tRNS(state->png, state->info, &alphas, &count, &transparent) && transparent
        && transparent->gray < levels)
        state->table[transparent->gray] = qRgba(0, 0, 0, 0);
}

// A palette picture: its colours with the alphas of tRNS. An index past the
// palette takes the first colour, as in Qt's reader.
void setPaletteTable(PngDecodeState *state, const png_colorp palette, int colours)
{
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p transparent = nullptr;
    if (!png_get_tRNS(state->png, state->info, &alphas, &alphaCount, &transparent) || !alphas)
        alphaCount = 0;
    state->table.assign(256, 0);
    for (int k = 0; k < colours; ++k)
        state->table[k] = qRgba(palette[k].red, palette[k].green, palette[k].blue, k < alphaCount ? alphas[k] : 255);
    for (int k = colours; k < 256; ++k)
        state->table[k] = state->table[0];
}

bool tableHasAlpha(const std::vector<QRgb> &table)
{
    for (const QRgb colour : table) {
        if (qAlpha(colour) != 255)
            return true;
    }
    return false;
}

// The transformations that bring the file's rows to eight-bit samples of
// the layout that Qt's reader would give the picture.
RowSamples setTransformations(PngDecodeState *state)
{
    png_structp png = state->png;
    png_infop info = state->info;
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS);
    png_colorp palette = nullptr;
    int colours = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &colours) && colours <= 256) {
        png_set_packing(png);
        setPaletteTable(state, palette, colours);
        state->throughTable = true;
        return tableHasAlpha(state->table) ? RowSamples::Rgba : RowSamples::Rgb;
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && !transparency && bitDepth >= 8) {
        if (bitDepth == 16)
            png_set_scale_16(png);
        return RowSamples::Grey;
    }
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth <= 8) {
        png_set_packing(png);
        setGreyTable(state, bitDepth);
        state->throughTable = true;
        return tableHasAlpha(state->table) ? RowSamples::Rgba : RowSamples::Rgb;
    }
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    return (colourType & PNG_COLOR_MASK_ALPHA) || transparency ? RowSamples::Rgba : RowSamples::Rgb;
}

bool protectedReadHeader(PngDecodeState *state, PngHeader &header)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_set_read_fn(state->png, state, readFromDevice);
    png_read_info(state->png, state->info);
    header.width = int(png_get_image_width(state->png, state->info));
    header.height = int(png_get_image_height(state->png, state->info));
    header.interlaced = png_get_interlace_type(state->png, state->info) != PNG_INTERLACE_NONE;
    const PngColourChunks chunks = colourChunks(state->png, state->info);
    state->profileBytes = chunks.iccProfile.size();
    header.colourSpace = colourSpaceOfChunks(chunks);
    header.samples = setTransformations(state);
    png_set_interlace_handling(state->png);
    png_read_update_info(state->png, state->info);
    state->rowBytes = qint64(png_get_rowbytes(state->png, state->info));
    return true;
}

bool protectedReadRow(PngDecodeState *state, uchar *row)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_read_row(state->png, row, nullptr);
    return true;
}

bool protectedReadImage(PngDecodeState *state, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_read_image(state->png, rows);
    return true;
}

bool protectedReadEnd(PngDecodeState *state)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    state->readingEnd = true;
    png_read_end(state->png, nullptr);
    return true;
}

}  // namespace

PngDecoder::PngDecoder(QIODevice &device, const QString &path, const StopRequest *stop)
    : m_state(std::make_unique<PngDecodeState>())
    , m_stop(stop)
    , m_fault(ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, path))
{
    m_state->device = &device;
    m_state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, logErrorAndJumpBack, logWarning);
    if (m_state->png)
        m_state->info = png_create_info_struct(m_state->png);
    if (!m_state->png)
        return;
    // Photos whose image data reach further back than their header says, as
    // some writers make them, still decode.
    png_set_option(m_state->png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
    limitPngChunks(m_state->png);
}

PngDecoder::~PngDecoder()
{
    if (m_state->png)
        png_destroy_read_struct(&m_state->png, m_state->info ? &m_state->info : nullptr, nullptr);
}

bool PngDecoder::fail()
{
    // A read that the stop ended looks to libpng like a file cut short.
    if (stopAsked(m_stop)) {
        m_fault.cause = ThumbnailFault::Cause::Stopped;
        return false;
    }
    // The text Qt's reader gives for any PNG it cannot read.
    m_fault.libraryText = QImageReader::tr("Unable to read image data");
    return false;
}

bool PngDecoder::readHeader()
{
    if (!m_state->png || !m_state->info) {
        m_fault.cause = ThumbnailFault::Cause::NotEnoughMemory;
        return false;
    }
    if (!protectedReadHeader(m_state.get(), m_header))
        return fail();
    return true;
}

qint64 PngDecoder::bytesHeld() const
{
    // libpng's current and previous rows, as stored and as transformed, at
    // most eight bytes a pixel; the row handed over and its mapped copy; the
    // colour profile as libpng keeps it and as the colour space keeps it.
    const qint64 libraryRows = qint64(m_header.width) * 8 * 3;
    const qint64 handed = m_header.interlaced ? (m_state->rowBytes + qint64(sizeof(void *))) * m_header.height
                                              : m_state->rowBytes;
    return libraryRows + handed + qint64(m_header.width) * 4 + 2 * m_state->profileBytes;
}

const uchar *PngDecoder::mappedThroughTable(const uchar *indices)
{
    if (!m_state->throughTable)
        return indices;
    const bool alpha = m_header.samples == RowSamples::Rgba;
    uchar *out = m_state->mappedRow.data();
    const QRgb *table = m_state->table.data();
    for (int x = 0; x < m_header.width; ++x) {
        const QRgb colour = table[indices[x]];
        *out++ = uchar(qRed(colour));
        *out++ = uchar(qGreen(colour));
        *out++ = uchar(qBlue(colour));
        if (alpha)
            *out++ = uchar(qAlpha(colour));
    }
    return m_state->mappedRow.data();
}

bool PngDecoder::decodeWhole(const std::function<void(const uchar *)> &addRow)
{
    const std::size_t bytes = std::size_t(m_state->rowBytes) * std::size_t(m_header.height);
    const std::unique_ptr<uchar[]> picture(new (std::nothrow) uchar[bytes]);
    if (!picture) {
        m_fault.cause = ThumbnailFault::Cause::NotEnoughMemory;
        return false;
    }
    std::vector<png_bytep> rows(std::size_t(m_header.height));
    for (int y = 0; y < m_header.height; ++y)
        rows[std::size_t(y)] = picture.get() + std::size_t(m_state->rowBytes) * std::size_t(y);
    if (!protectedReadImage(m_state.get(), rows.data()))
        return fail();
    for (int y = 0; y < m_header.height; ++y) {
        if (stopAsked(m_stop))
            return fail();
        addRow(mappedThroughTable(rows[std::size_t(y)]));
    }
    return true;
}

bool PngDecoder::decodeRowByRow(const std::function<void(const uchar *)> &addRow)
{
    m_state->row.resize(std::size_t(m_state->rowBytes));
    for (int y = 0; y < m_header.height; ++y) {
        // A few kilobytes of the file may hold megabytes of rows, all of them
        // decoded before libpng reads again.
        if (stopAsked(m_stop) || !protectedReadRow(m_state.get(), m_state->row.data()))
            return fail();
        addRow(mappedThroughTable(m_state->row.data()));
    }
    return true;
}

bool PngDecoder::decodeRows(const std::function<void(const uchar *)> &addRow)
{
    if (m_state->throughTable)
        m_state->mappedRow.resize(std::size_t(m_header.width) * 4);
    if (!(m_header.interlaced ? decodeWhole(addRow) : decodeRowByRow(addRow)))
        return false;
    if (!protectedReadEnd(m_state.get()))
        return fail();
    return true;
}
