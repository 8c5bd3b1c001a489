#pragma once

#include "faults/result.h"
#include "messages/faulttext.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdlib>

// The text of a result's fault, as both front ends word it; empty when it is
// no fault.
template<typename T>
QString reasonOf(const Result<T> &result)
{
    return result.ok() ? QString() : faultText(result.fault());
}

// The photos of tests/data/thumbnail/, made by scripts/make-thumbnail-fixtures.
inline QString thumbnailFixture(const QString &name)
{
    return QStringLiteral(FOLVANE_TEST_DATA "/thumbnail/") + name;
}

// Whether two colours differ by at most tolerance in each of red, green, blue
// and alpha.
inline bool colourNear(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

inline QByteArray colourText(QColor colour)
{
    return colour.name(QColor::HexArgb).toLatin1();
}

// The pixel at the centre of the cell (column, row) when the image is cut
// into columns x rows equal cells.
inline QColor cellCentre(const QImage &image, int column, int row, int columns, int rows)
{
    return image.pixelColor(image.width() * (2 * column + 1) / (2 * columns),
                            image.height() * (2 * row + 1) / (2 * rows));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Every name in a folder, hidden ones too.
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
