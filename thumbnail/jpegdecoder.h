#pragma once

#include "faults/thumbnailfault.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

// What a JPEG's header says, as libjpeg reads it.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool cmyk = false;          // four channels, stored as CMYK or YCCK
    bool invertedCmyk = false;  // Adobe's convention: 0 means full ink
    bool ycc = false;           // three components stored as YCbCr, as libjpeg reads the JFIF and Adobe markers
    bool rgb = false;           // three components stored as R, G and B
    bool progressive = false;
    bool multipleScans = false;   // progressive, or sequential with a scan per component
    qint64 coefficientBytes = 0;  // what a decode keeps for a whole multi-scan picture
    int orientation = 1;          // the EXIF Orientation, 1 to 8
    bool warned = false;          // libjpeg warned while it read the markers: the decode will fail
    QByteArray iccProfile;        // empty when the file embeds none
};

struct JpegDecodeState;
class StopRequest;

// libjpeg on one file, for what Qt's reader does not hand over: the header's
// details, and the raw samples of a CMYK picture.
class JpegDecoder
{
public:
    // Reads the photo at path, open at descriptor (which stays the caller's),
    // from its first byte on; the descriptor's offset moves as it reads. Once
    // stop (when not null) is asked, a decode under way fails at its next row
    // with the cause Stopped.
    JpegDecoder(const QString &path, int descriptor, const StopRequest *stop = nullptr);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder &) = delete;
    JpegDecoder &operator=(const JpegDecoder &) = delete;

    // Reads the markers up to the first scan. On success header() holds what
    // they say; on failure (no such file, not a JPEG, damaged) fault() says why.
    bool readHeader();
    const JpegHeader &header() const { return m_header; }

    // After readHeader: the most that libjpeg may take for its whole-picture
    // buffers in the decode to come; a picture that needs more fails the
    // decode instead of being held.
    void limitMemory(qint64 bytes);

    // After readHeader of a CMYK file: decodes it at scaleNumerator/8 of its size
    // (libjpeg's DCT scaling, 1 to 8) into samples, four bytes a pixel in the
    // order C, M, Y, K as stored, rows of width * 4 bytes. On failure, and when
    // libjpeg warns that the data is damaged or cut short, fault() says why.
    bool decodeCmyk(int scaleNumerator, std::vector<unsigned char> &samples, int &width, int &height);

    // After readHeader of a progressive JPEG that is not CMYK: decodes it at 1/8
    // of its size from its first scans only, those that carry every
    // component's DC coefficient to within its last bit; at 1/8 each pixel is
    // one block's DC, so the AC scans, most of the file, are never read. Gives
    // Format_RGB32 or, for one component, Format_Grayscale8. A null image and
    // fault() on failure, when libjpeg warns that the data is damaged, and
    // when the file ends before its End Of Image marker.
    QImage decodeEighthFromDc();

    // Why the last step failed: PhotoUnreadable, naming the photo, with the
    // errno of opening it, libjpeg's own text, or a cause of its own (Stopped
    // among them).
    const ThumbnailFault &fault() const { return m_fault; }

private:
    void failWithLibraryText();

    std::unique_ptr<JpegDecodeState> m_state;
    JpegHeader m_header;
    ThumbnailFault m_fault;
};
