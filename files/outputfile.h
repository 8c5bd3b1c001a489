#pragma once

#include "files/descriptor.h"
#include "files/pendingfile.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The file that the user names for a command's output, written in pieces.
// A regular file, or a name that no file has, is a PendingFile (synced): it
// takes its place whole when finished, and nothing is left when given up.
// What no file may replace is written into directly, as the pieces come: a
// character device (a terminal, /dev/null), a FIFO, and an open descriptor
// named as one (descriptorNamed: /dev/stdout, the shell's >(...)), which is
// written through that very descriptor, wherever it leads and from where it
// stands, so that a shell's >> still appends. A folder, a socket or a block
// device is refused.
class OutputFile
{
public:
    // Looks at what stands at path and opens it, or the file that is to take
    // its place (placing is Replace or New, for a file only). A FIFO's open
    // waits for its reader, as the shell's > does. On failure nothing is
    // written: NotRegularFileToReplace for a folder, socket or block device,
    // CannotWrite with the errno otherwise (ELOOP for links that go round).
    static Result<OutputFile> begin(const QString &path, Placing placing);

    // Whether the pieces go straight into a device, a pipe or a descriptor.
    bool isWrittenInPlace() const { return m_stream.isOpen(); }

    // Writes bytes after those written so far: CannotWrite with the errno
    // (ENOSPC for a full disk or /dev/full). After a failure a pending file
    // is given up; what a stream took stays where it went.
    Done append(QByteArrayView bytes);

    // Puts a pending file in its place (PendingFile::finish), or closes the
    // stream, which may tell a failed write only then. Only once.
    Result<Placed> finish();

private:
    explicit OutputFile(const QString &path) : m_path(path) {}
    FileFault cannotWrite(int error) const;

    QString m_path;
    std::optional<PendingFile> m_pending;
    Descriptor m_stream;
};

// Whether output to path is written into what stands there (see OutputFile)
// rather than placed as a file: such a target holds nothing that output could
// replace, so it is never a file that exists already.
bool isWrittenInPlace(const QString &path);
