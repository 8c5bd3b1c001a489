#pragma once

// Runs one set of bytes through both faces of the image size reader: the
// byte-buffer reader and the file reader on the same bytes written to a file.

#include "imagesize/imagesize.h"
#include "imagesize_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets QCOMPARE print sizes.
inline char *toString(const ImageSize &size)
{
    return QTest::toString(QByteArray::number(size.width) + " x " + QByteArray::number(size.height));
}

inline bool writeBytesFile(const QString &path, const Bytes &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto length = static_cast<qint64>(content.size());
    return file.write(reinterpret_cast<const char *>(content.data()), length) == length;
}

struct BothReaders {
    ImageSize fromBytes;
    ImageSize fromFile;
    bool written = false;
};

inline BothReaders sizeWithBothReaders(const Bytes &content)
{
    BothReaders sizes;
    sizes.fromBytes = imageSizeOfBytes(content.data(), content.size());
    QTemporaryDir dir;
    const QString path = dir.filePath("image");
    sizes.written = dir.isValid() && writeBytesFile(path, content);
    if (sizes.written)
        sizes.fromFile = imageSizeOfFile(QFile::encodeName(path).toStdString());
    return sizes;
}

// Compares both readers' answers with the expected size (inside a test function).
#define COMPARE_BOTH_READERS(content, expected)                                                                        \
    do {                                                                                                               \
        const BothReaders sizes_ = sizeWithBothReaders(content);                                                       \
        QVERIFY2(sizes_.written, "cannot write the image file");                                                       \
        QCOMPARE(sizes_.fromBytes, (expected));                                                                        \
        QCOMPARE(sizes_.fromFile, (expected));                                                                         \
    } while (false)
