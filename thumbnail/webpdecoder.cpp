#include "thumbnail/webpdecoder.h"

#include "thumbnail/stoprequest.h"

#include <QScopeGuard>
#include <algorithm>

#include <webp/decode.h>
#include <webp/demux.h>

namespace {

// What libwebp's lossy decoder keeps for each column of the picture: a row
// of macroblocks and the loop filter's extra rows in Y, U and V, each
// macroblock's coefficients, and the rescaler's accumulators, which the
// picture's scaled width bounds; rounded up, with room for the three rows and
// second set of coefficients that a filtering thread would take.
constexpr qint64 kLossyBytesPerColumn = 256;

// An alpha chunk is decoded into a plane of the whole picture, which the
// decoder copies once more, and a compressed one through a lossless
// decoder's buffer of 32 bits a pixel.
constexpr qint64 kAlphaBytesPerPixel = 6;

// The lossless decoder holds every pixel in 32 bits, and its transforms'
// and entropy codes' images, each at most a quarter of a byte a pixel.
constexpr qint64 kLosslessBytesPerPixel = 5;

// The bitstream is handed to libwebp this much more at a time, a stop looked at
// between: a lossy picture's worth of a few million pixels, decoded in a few
// tens of milliseconds.
constexpr size_t kBytesPerStep = size_t(256) << 10;

// Decodes bitstream[0..size) as config says, a step at a time, until it is
// decoded whole, is found damaged or cut short, or stop is asked.
bool decodeInSteps(const uint8_t *bitstream, size_t size, WebPDecoderConfig &config, const StopRequest *stop)
{
    WebPIDecoder *decoder = WebPIDecode(nullptr, 0, &config);
    if (!decoder)
        return false;
    const auto deleteDecoder = qScopeGuard([decoder] { WebPIDelete(decoder); });
    for (size_t given = 0; given < size && !stopAsked(stop);) {
        given = std::min(size, given + kBytesPerStep);
        const VP8StatusCode status = WebPIUpdate(decoder, bitstream, given);
        if (status == VP8_STATUS_OK)
            return true;
        if (status != VP8_STATUS_SUSPENDED)
            return false;
    }
    return false;
}

// libwebp's byte order for Qt's 32-bit pixels, each a word 0xAARRGGBB:
// premultiplied for a picture with alpha, as finishThumbnail works on it.
WEBP_CSP_MODE qimageByteOrder(bool alpha)
{
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return alpha ? MODE_bgrA : MODE_BGRA;
    return alpha ? MODE_Argb : MODE_ARGB;
}

WebpHeader::Coding codingOf(int format)
{
    switch (format) {
    case 1:
        return WebpHeader::Coding::Lossy;
    case 2:
        return WebpHeader::Coding::Lossless;
    default:
        return WebpHeader::Coding::Unknown;
    }
}

}  // namespace

std::optional<WebpHeader> webpHeaderOfHead(QByteArrayView head)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(head.data()), size_t(head.size()), &features)
        != VP8_STATUS_OK)
        return std::nullopt;
    if (features.width <= 0 || features.height <= 0)
        return std::nullopt;
    WebpHeader header;
    header.size = QSize(features.width, features.height);
    header.hasAlpha = features.has_alpha != 0;
    header.animated = features.has_animation != 0;
    header.coding = header.animated ? WebpHeader::Coding::Unknown : codingOf(features.format);
    return header;
}

qint64 webpWorkingBytes(const WebpHeader &header)
{
    const qint64 pixels = qint64(header.size.width()) * header.size.height();
    const qint64 rows = qint64(header.size.width()) * kLossyBytesPerColumn;
    switch (header.coding) {
    case WebpHeader::Coding::Lossy:
        return rows + (header.hasAlpha ? pixels * kAlphaBytesPerPixel : 0);
    case WebpHeader::Coding::Lossless:
        return rows + pixels * kLosslessBytesPerPixel;
    case WebpHeader::Coding::Unknown:
        break;
    }
    // Either: the larger of the two.
    return rows + pixels * std::max(kAlphaBytesPerPixel, kLosslessBytesPerPixel);
}

WebpDecoder::WebpDecoder(const QByteArray &file) : m_file(file)
{
    const WebPData data{reinterpret_cast<const uint8_t *>(m_file.constData()), size_t(m_file.size())};
    // Whole files only, as Qt's reader takes them: one that ends before its
    // RIFF size says is cut short.
    m_demuxer = WebPDemux(&data);
}

WebpDecoder::~WebpDecoder()
{
    WebPDemuxDelete(m_demuxer);
}

QByteArray WebpDecoder::iccProfile() const
{
    if (!m_demuxer || !(WebPDemuxGetI(m_demuxer, WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG))
        return {};
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(m_demuxer, "ICCP", 1, &chunk))
        return {};
    const QByteArray profile(reinterpret_cast<const char *>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    return profile;
}

QImage WebpDecoder::decode(QSize size, bool alpha, const StopRequest *stop) const
{
    WebPIterator frame;
    if (!m_demuxer || !WebPDemuxGetFrame(m_demuxer, 1, &frame))
        return {};
    const auto releaseFrame = qScopeGuard([&frame] { WebPDemuxReleaseIterator(&frame); });
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return {};
    QImage picture(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    if (size != QSize(frame.width, frame.height)) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width();
        config.options.scaled_height = size.height();
    }
    // libwebp's own second thread (use_threads) would take the loop filter and
    // the output rows alone, a few percent of the work, while a batch keeps
    // every core busy with a photo each.
    config.output.colorspace = qimageByteOrder(alpha);
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = int(picture.bytesPerLine());
    config.output.u.RGBA.size = size_t(picture.sizeInBytes());
    const bool decoded = decodeInSteps(frame.fragment.bytes, frame.fragment.size, config, stop);
    WebPFreeDecBuffer(&config.output);
    return decoded ? picture : QImage();
}
