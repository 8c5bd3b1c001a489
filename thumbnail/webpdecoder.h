#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <optional>

struct WebPDemuxer;
class StopRequest;

// What the start of a WebP file says about its picture, as libwebp reads it.
struct WebpHeader {
    enum class Coding {
        Unknown,   // the head ends before the bitstream's chunk, or an animation's frames may mix both
        Lossy,     // VP8, with or without an alpha chunk
        Lossless,  // VP8L
    };
    QSize size;  // the canvas: the picture as stored
    bool hasAlpha = false;
    bool animated = false;
    Coding coding = Coding::Unknown;
};

// The header of the WebP whose file begins with head (the whole file or its
// first bytes); nullopt when libwebp finds no WebP picture there.
std::optional<WebpHeader> webpHeaderOfHead(QByteArrayView head);

// The bytes that libwebp holds while it decodes the still picture of header,
// at its own size or scaled down, besides the file's bytes and the picture it
// writes into: for a lossy picture a few rows of macroblocks and, with an
// alpha chunk, the alpha plane and its decoder's buffers; for a lossless one
// every pixel in 32 bits with its transforms; for one whose coding the header
// does not tell, the larger of the two.
qint64 webpWorkingBytes(const WebpHeader &header);

// The still picture of a whole WebP file, through libwebp: its container
// read as Qt's reader reads it, every chunk whole and in its place, its
// colour profile, and its first frame decoded to any size.
class WebpDecoder
{
public:
    // Reads the container of file, whose bytes it shares for as long as it
    // lives.
    explicit WebpDecoder(const QByteArray &file);
    ~WebpDecoder();
    WebpDecoder(const WebpDecoder &) = delete;
    WebpDecoder &operator=(const WebpDecoder &) = delete;

    // Whether the container is whole and well formed; nothing else works when
    // it is not.
    bool isValid() const { return m_demuxer != nullptr; }

    // The ICCP chunk's profile when the container says it carries one; empty
    // otherwise.
    QByteArray iccProfile() const;

    // The first frame decoded straight to size by libwebp's own scaling (as
    // stored when size is the frame's own): Format_ARGB32_Premultiplied with
    // alpha, else Format_RGB32. A null image when the frame is damaged, cut short or
    // cannot be held, and when stop (if not null) is asked before it is done.
    QImage decode(QSize size, bool alpha, const StopRequest *stop = nullptr) const;

private:
    QByteArray m_file;
    WebPDemuxer *m_demuxer = nullptr;
};
