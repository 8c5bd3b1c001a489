#pragma once

#include "faults/thumbnailfault.h"
#include "thumbnail/boxaverager.h"

#include <QColorSpace>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class StopRequest;

// What a PNG's chunks before its image data say, and the rows its decode hands over.
struct PngHeader {
    int width = 0;
    int height = 0;
    bool interlaced = false;  // Adam7: no row is whole before the last pass
    // The rows as handed over, eight bits a sample whatever the file stores:
    // grey for grey pictures that Qt's reader keeps grey (eight or sixteen
    // bits, no transparent shade), colour otherwise, with alpha where the
    // file has transparency of any kind.
    RowSamples samples = RowSamples::Rgb;
    QColorSpace colourSpace;  // from iCCP, sRGB, gAMA and cHRM; invalid means sRGB
};

struct PngDecodeState;

// libpng on one PNG, read row by row, for thumbnails that never hold the
// whole picture. Its errors and warnings are libpng's own, as Qt's reader
// meets them: every chunk's CRC and the image data's Adler-32 are checked, so
// that a damaged file is refused rather than drawn wrong. Text, EXIF and the
// other chunks that libpng would hold whole, none of which the thumbnail
// needs, are skipped unread whatever their length says, as is every chunk
// libpng does not know; a colour profile of more than a few MB is dropped.
class PngDecoder
{
public:
    // Reads the photo from device, open at its first byte; path names it in
    // faults. Once stop (when not null) is asked, a decode under way fails
    // with the cause Stopped: at its next row, or, for an interlaced picture
    // that libpng reads whole, at its next read when device gives nothing from
    // then on (as StoppableReading does).
    PngDecoder(QIODevice &device, const QString &path, const StopRequest *stop = nullptr);
    ~PngDecoder();
    PngDecoder(const PngDecoder &) = delete;
    PngDecoder &operator=(const PngDecoder &) = delete;

    // Reads the chunks up to the image data. On success header() holds what
    // they say; on failure (not a PNG, damaged, cut short) fault() says why.
    bool readHeader();
    const PngHeader &header() const { return m_header; }

    // After readHeader: the bytes that decodeRows holds (libpng's rows and the
    // one handed over, or for an interlaced picture the whole of it, and the
    // colour profile).
    qint64 bytesHeld() const;

    // After readHeader: decodes the rows top to bottom, handing each to addRow
    // as header().width pixels of header().samples, then reads on to the
    // file's end chunk. False, with fault(), when the data is damaged or cut
    // short anywhere, even after the last row was handed over.
    bool decodeRows(const std::function<void(const uchar *)> &addRow);

    // Why the last step failed: PhotoUnreadable, naming the photo, with the
    // cause Stopped when the stop ended it.
    const ThumbnailFault &fault() const { return m_fault; }

private:
    bool decodeWhole(const std::function<void(const uchar *)> &addRow);
    bool decodeRowByRow(const std::function<void(const uchar *)> &addRow);
    const uchar *mappedThroughTable(const uchar *indices);
    bool fail();

    std::unique_ptr<PngDecodeState> m_state;
    const StopRequest *m_stop;
    PngHeader m_header;
    ThumbnailFault m_fault;
};
