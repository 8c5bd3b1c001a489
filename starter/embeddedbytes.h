// A file that the build put into the program (generate/embedfile.cmake), as
// the bytes it holds.
#pragma once

#include <QByteArrayView>

#include <cstddef>

template<std::size_t size>
QByteArrayView embeddedBytes(const unsigned char (&bytes)[size])
{
    return QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size));
}
