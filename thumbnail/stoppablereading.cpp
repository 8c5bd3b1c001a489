#include "thumbnail/stoppablereading.h"

#include "thumbnail/stoprequest.h"

StoppableReading::StoppableReading(QIODevice &file, const StopRequest *stop) : m_file(file), m_stop(stop)
{
    // Unbuffered: each read of the reader is one read of the file, so that a
    // stop is seen at the reader's next read, not after a buffer's worth.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool StoppableReading::isSequential() const
{
    return m_file.isSequential();
}

qint64 StoppableReading::size() const
{
    return m_file.size();
}

bool StoppableReading::seek(qint64 pos)
{
    return m_file.seek(pos) && QIODevice::seek(pos);
}

qint64 StoppableReading::readData(char *data, qint64 maxSize)
{
    if (stopAsked(m_stop))
        return 0;
    return m_file.read(data, maxSize);
}

qint64 StoppableReading::writeData(const char *, qint64)
{
    return -1;
}
