#include "thumbnail/jpegdecoder.h"

#include "imagesize/jpeg.h"
#include "thumbnail/stoprequest.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps
// back to the setjmp of the step under way. Those steps are plain C calls only,
// so that the jump skips no destructor. A stop asked for while libjpeg works
// jumps back the same way, from its progress monitor.
struct JpegDecodeState {
    jpeg_decompress_struct info;
    struct Errors : jpeg_error_mgr {
        std::jmp_buf step;
        char message[JMSG_LENGTH_MAX];
    } errors;
    struct Progress : jpeg_progress_mgr {
        const StopRequest *stop = nullptr;
        bool stopped = false;
    } progress;
    std::FILE *file = nullptr;
    bool created = false;
};

namespace {

extern "C" void jumpOnError(j_common_ptr info)
{
    auto *errors = static_cast<JpegDecodeState::Errors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->step, 1);
}

// libjpeg calls its progress monitor for each row of blocks it takes in from a
// multi-scan file and for each row it hands out: often enough that a stop ends
// even the longest decode at once.
extern "C" void jumpOnStop(j_common_ptr info)
{
    auto *progress = static_cast<JpegDecodeState::Progress *>(info->progress);
    if (!stopAsked(progress->stop))
        return;
    progress->stopped = true;
    std::longjmp(static_cast<JpegDecodeState::Errors *>(info->err)->step, 1);
}

// A warning (a damaged stretch of data, a file cut short) lets libjpeg go on,
// filling in what is missing; libjpeg counts it, and the decoder fails the
// picture afterwards with the first one's text.
extern "C" void keepMessage(j_common_ptr info)
{
    auto *errors = static_cast<JpegDecodeState::Errors *>(info->err);
    (*info->err->format_message)(info, errors->message);
}

bool protectedReadHeader(JpegDecodeState *state)
{
    if (setjmp(state->errors.step))
        return false;
    jpeg_create_decompress(&state->info);
    state->created = true;
    state->info.progress = &state->progress;
    jpeg_stdio_src(&state->info, state->file);
    jpeg_save_markers(&state->info, kApp1, 0xFFFF);
    jpeg_save_markers(&state->info, kApp2, 0xFFFF);
    return jpeg_read_header(&state->info, TRUE) == JPEG_HEADER_OK;
}

bool protectedStart(JpegDecodeState *state, int scaleNumerator)
{
    if (setjmp(state->errors.step))
        return false;
    state->info.out_color_space = JCS_CMYK;
    state->info.scale_num = static_cast<unsigned>(scaleNumerator);
    state->info.scale_denom = 8;
    jpeg_calc_output_dimensions(&state->info);
    return true;
}

bool protectedDecode(JpegDecodeState *state, unsigned char *samples)
{
    if (setjmp(state->errors.step))
        return false;
    jpeg_start_decompress(&state->info);
    const std::size_t stride = std::size_t(state->info.output_width) * 4;
    while (state->info.output_scanline < state->info.output_height) {
        JSAMPROW row = samples + stride * state->info.output_scanline;
        jpeg_read_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_decompress(&state->info);
    return true;
}

// Whether the scans read so far give every component's DC coefficient all but
// at most its last bit: the most that a 1/8 picture, which shows nothing else,
// can want, short of the DC refinement that often comes late in the file.
bool dcNearlyWhole(const jpeg_decompress_struct &info)
{
    for (int c = 0; c < info.num_components; ++c) {
        const int precision = info.coef_bits[c][0];
        if (precision < 0 || precision > 1)
            return false;
    }
    return true;
}

bool protectedStartEighth(JpegDecodeState *state)
{
    if (setjmp(state->errors.step))
        return false;
    jpeg_decompress_struct &info = state->info;
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.buffered_image = TRUE;
    info.do_block_smoothing = FALSE;
    jpeg_calc_output_dimensions(&info);
    return true;
}

// Whether libjpeg warned: its picture then holds made-up parts.
bool warned(const JpegDecodeState *state)
{
    return state->errors.num_warnings > 0;
}

bool protectedDecodeEighth(JpegDecodeState *state, unsigned char *rows, std::size_t stride, bool &atEnd)
{
    if (setjmp(state->errors.step))
        return false;
    jpeg_decompress_struct &info = state->info;
    jpeg_start_decompress(&info);
    for (;;) {
        // jpeg_consume_input, a row of blocks at a time, calls no monitor.
        jumpOnStop(reinterpret_cast<j_common_ptr>(&info));
        const int got = jpeg_consume_input(&info);
        atEnd = got == JPEG_SUSPENDED || got == JPEG_REACHED_EOI;
        if (atEnd)
            break;
        if (got == JPEG_SCAN_COMPLETED && dcNearlyWhole(info))
            break;
    }
    jpeg_start_output(&info, info.input_scan_number);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rows + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // The rest of the file is left to reachesEndOfImage; the destructor
    // releases the decoder.
    return true;
}

int exifOrientation(const jpeg_decompress_struct &info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != kApp1)
            continue;
        const std::optional<int> orientation = exifOrientationOfApp1(marker->data, marker->data_length);
        if (orientation)
            return *orientation >= 1 ? *orientation : 1;
    }
    return 1;
}

QByteArray iccProfile(jpeg_decompress_struct &info)
{
    JOCTET *data = nullptr;
    unsigned size = 0;
    if (!jpeg_read_icc_profile(&info, &data, &size))
        return {};
    QByteArray profile(reinterpret_cast<const char *>(data), qsizetype(size));
    std::free(data);
    return profile;
}

qint64 roundedUp(qint64 value, qint64 multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// What libjpeg keeps of a picture that it cannot decode scan by scan: every
// block's 64 coefficients of two bytes, for every component, its rows and
// columns of blocks rounded up to whole units of its sampling, as libjpeg
// allocates them.
qint64 coefficientBytes(const jpeg_decompress_struct &info)
{
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        bytes += roundedUp(component.width_in_blocks, component.h_samp_factor)
            * roundedUp(component.height_in_blocks, component.v_samp_factor) * DCTSIZE2 * qint64(sizeof(JCOEF));
    }
    return bytes;
}

}  // namespace

JpegDecoder::JpegDecoder(const QString &path, int descriptor, const StopRequest *stop)
    : m_state(std::make_unique<JpegDecodeState>())
    , m_fault(ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, path))
{
    m_state->info.err = jpeg_std_error(&m_state->errors);
    m_state->errors.error_exit = jumpOnError;
    m_state->errors.output_message = keepMessage;
    m_state->errors.message[0] = '\0';
    m_state->progress.progress_monitor = jumpOnStop;
    m_state->progress.stop = stop;
    // A descriptor of its own, for stdio to close; it shares the offset.
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own >= 0 && ::lseek(own, 0, SEEK_SET) == 0)
        m_state->file = ::fdopen(own, "rb");
    if (!m_state->file) {
        m_fault.systemError = errno;
        if (own >= 0)
            ::close(own);
    }
}

JpegDecoder::~JpegDecoder()
{
    if (m_state->created)
        jpeg_destroy_decompress(&m_state->info);
    if (m_state->file)
        std::fclose(m_state->file);
}

void JpegDecoder::failWithLibraryText()
{
    if (m_state->progress.stopped) {
        m_fault.cause = ThumbnailFault::Cause::Stopped;
        return;
    }
    // libjpeg asks for a backing store when its buffers would pass the limit
    // set by limitMemory, and this build has none.
    if (m_state->errors.msg_code == JERR_NO_BACKING_STORE) {
        m_fault.cause = ThumbnailFault::Cause::NotEnoughMemory;
        return;
    }
    m_fault.libraryText = QString::fromLocal8Bit(m_state->errors.message);
}

bool JpegDecoder::readHeader()
{
    if (!m_state->file)
        return false;
    if (!protectedReadHeader(m_state.get())) {
        failWithLibraryText();
        return false;
    }
    const jpeg_decompress_struct &info = m_state->info;
    m_header.width = int(info.image_width);
    m_header.height = int(info.image_height);
    m_header.components = info.num_components;
    m_header.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    m_header.invertedCmyk = m_header.cmyk && info.saw_Adobe_marker;
    m_header.ycc = info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr;
    m_header.rgb = info.num_components == 3 && info.jpeg_color_space == JCS_RGB;
    m_header.progressive = info.progressive_mode;
    m_header.multipleScans = jpeg_has_multiple_scans(&m_state->info);
    m_header.coefficientBytes = coefficientBytes(info);
    m_header.orientation = exifOrientation(info);
    m_header.iccProfile = iccProfile(m_state->info);
    m_header.warned = warned(m_state.get());
    return true;
}

void JpegDecoder::limitMemory(qint64 bytes)
{
    m_state->info.mem->max_memory_to_use = long(std::max<qint64>(bytes, 1));
}

QImage JpegDecoder::decodeEighthFromDc()
{
    if (!protectedStartEighth(m_state.get())) {
        failWithLibraryText();
        return {};
    }
    const jpeg_decompress_struct &info = m_state->info;
    QImage picture(int(info.output_width), int(info.output_height),
                   info.out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (picture.isNull()) {
        m_fault.cause = ThumbnailFault::Cause::NotEnoughMemory;
        return {};
    }
    bool atEnd = false;
    if (!protectedDecodeEighth(m_state.get(), picture.bits(), std::size_t(picture.bytesPerLine()), atEnd)
        || warned(m_state.get())) {
        failWithLibraryText();
        return {};
    }
    // The scans left unread must still be there: a photo cut short among them
    // is damaged, however whole its first scans are.
    const jpeg_source_mgr &source = *m_state->info.src;
    if (!atEnd
        && !reachesEndOfImage(source.next_input_byte, source.bytes_in_buffer, m_state->file,
                              m_state->info.unread_marker)) {
        m_fault.cause = ThumbnailFault::Cause::EndsBeforeLastScan;
        return {};
    }
    return picture;
}

bool JpegDecoder::decodeCmyk(int scaleNumerator, std::vector<unsigned char> &samples, int &width, int &height)
{
    if (!protectedStart(m_state.get(), scaleNumerator)) {
        failWithLibraryText();
        return false;
    }
    width = int(m_state->info.output_width);
    height = int(m_state->info.output_height);
    samples.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!protectedDecode(m_state.get(), samples.data()) || warned(m_state.get())) {
        failWithLibraryText();
        return false;
    }
    return true;
}
