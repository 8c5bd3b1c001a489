#pragma once

#include <QIODevice>

class StopRequest;

// A photo's file as one of Qt's readers reads it, ending once stop is asked:
// every read after that gives nothing, as at the end of the file, so that the
// reader finishes its decode at once, with what it had, on a picture that the
// caller throws away. Qt's readers offer no other way to end a decode.
class StoppableReading : public QIODevice
{
public:
    // Reads file, open and at its start, which must outlive this device; stop
    // may be null (nothing ends the reading early). Open at once, read only.
    StoppableReading(QIODevice &file, const StopRequest *stop);

    bool isSequential() const override;
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice &m_file;
    const StopRequest *m_stop;
};
