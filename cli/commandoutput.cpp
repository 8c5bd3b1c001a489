#include "cli/commandoutput.h"

#include "files/outputfile.h"
#include "files/placefile.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <unistd.h>

QString pageMarkersText(const QString &path, const Fault &fault)
{
    PageFault atPath = std::get<PageFault>(fault);
    atPath.path = path;
    return faultText(atPath);
}

namespace {

QByteArray utf8WithLf(const QString &piece)
{
    QByteArray bytes = piece.toUtf8();
    bytes.replace("\r\n", "\n");
    return bytes;
}

// Lines gathered into one buffer and handed on in big blocks, so that a
// gallery's output costs a few system calls and no allocation per line.
class BlockOutput : public CommandOutput
{
public:
    BlockOutput() { m_buffer.reserve(blockSize + 4096); }
    void appendText(const QString &piece) override
    {
        m_buffer.append(utf8WithLf(piece));
        writeFullBlock();
    }
    void appendLine(const QString &line) override
    {
        // Encoded in place at the buffer's end.
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + m_encoder.requiredSpace(line.size()) + 1);
        char *end = m_encoder.appendToBuffer(m_buffer.data() + at, line);
        *end++ = '\n';
        m_buffer.resize(end - m_buffer.constData());
        writeFullBlock();
    }

protected:
    // On a terminal every line is shown as it comes, as a reader watching expects.
    void handOnEveryLine(bool on) { m_everyLine = on; }

    // Hands on what the buffer holds and empties it.
    void writeBlock()
    {
        if (!m_buffer.isEmpty())
            write(m_buffer);
        m_buffer.resize(0);
    }

private:
    static constexpr qsizetype blockSize = 1 << 16;

    // Writes a block where it goes, noting a failure for finish to tell.
    virtual void write(QByteArrayView block) = 0;

    void writeFullBlock()
    {
        if (m_everyLine || m_buffer.size() >= blockSize)
            writeBlock();
    }

    bool m_everyLine = false;
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

class StandardOutput : public BlockOutput
{
public:
    StandardOutput() { handOnEveryLine(showsOnTerminal()); }
    bool showsOnTerminal() const override { return m_onTerminal; }
    QString finish(qsizetype) override
    {
        writeBlock();
        errno = 0;
        if (std::fflush(stdout) != 0 && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        return m_error != 0 ? standardOutputNotWrittenMessage(m_error) : QString();
    }
    void abandon() override { finish(0); }

private:
    void write(QByteArrayView block) override
    {
        errno = 0;
        const bool written = std::fwrite(block.data(), 1, std::size_t(block.size()), stdout)
                == std::size_t(block.size())
            && std::fflush(stdout) == 0;
        if (!written && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
    }

    bool m_onTerminal = isatty(STDOUT_FILENO) == 1;
    int m_error = 0;  // the errno of the first write that failed
};

class FileOutput : public BlockOutput
{
public:
    FileOutput(const QString &path, OutputFile file) : m_path(path), m_file(std::move(file)) {}
    void abandon() override
    {
        // Into a device or a pipe, the whole lines so far go on, as on
        // standard output; a file is left as it was.
        if (m_file && m_file->isWrittenInPlace())
            writeBlock();
        m_file.reset();
    }
    QString finish(qsizetype) override
    {
        writeBlock();
        if (!m_written)
            return faultText(m_written.fault());
        if (!m_file)
            return {};
        const Result<Placed> placed = m_file->finish();
        if (!placed)
            return faultText(placed.fault());
        // A file that appeared during the run is kept.
        if (*placed == Placed::NameTaken)
            return listFileExistsMessage(m_path);
        return {};
    }

private:
    void write(QByteArrayView block) override
    {
        // After the first failure the file is given up; the rest goes nowhere.
        if (m_written && m_file)
            m_written = m_file->append(block);
    }

    QString m_path;
    std::optional<OutputFile> m_file;
    Done m_written;
};

class PageOutput : public CommandOutput
{
public:
    PageOutput(const QString &path, QByteArray page, const PageMarkers &markers)
        : m_path(path)
        , m_page(std::move(page))
        , m_markers(markers)
    {
    }
    void appendText(const QString &piece) override { m_lines.append(piece.split(QLatin1String("\r\n"))); }
    void appendLine(const QString &line) override { m_lines.append(line); }
    QString finish(qsizetype closingLines) override
    {
        const QStringList lines = m_lines.first(qMax<qsizetype>(0, m_lines.size() - closingLines));
        const Result<QByteArray> marked = replaceBetweenMarkers(m_page, m_markers, lines);
        if (!marked.ok())
            return pageMarkersText(m_path, marked.fault());
        // A page that would not change keeps its time, and rsync leaves it be.
        const Result<Placed> written = updateFile(m_path, *marked, Durability::Synced);
        if (!written)
            return faultText(written.fault());
        return {};
    }

private:
    QString m_path;
    QByteArray m_page;
    PageMarkers m_markers;
    QStringList m_lines;
};

// 0 when the user may write path; else the errno of the check.
int writeRefusedFor(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
}

}  // namespace

std::unique_ptr<CommandOutput> standardOutput()
{
    return std::make_unique<StandardOutput>();
}

Result<std::unique_ptr<CommandOutput>> fileOutput(const QString &path, bool replaceExisting)
{
    Result<OutputFile> file = OutputFile::begin(path, replaceExisting ? Placing::Replace : Placing::New);
    if (!file)
        return file.fault();
    return std::unique_ptr<CommandOutput>(std::make_unique<FileOutput>(path, std::move(file).value()));
}

Result<std::unique_ptr<CommandOutput>> pageOutput(const QString &path, QByteArray page, const PageMarkers &markers)
{
    // The page is replaced through a new file beside it: both must be possible.
    int refused = writeRefusedFor(path);
    if (refused == 0)
        refused = writeRefusedFor(QFileInfo(path).absolutePath());
    if (refused != 0)
        return FileFault{FileFault::What::CannotWrite, path, refused, {}};
    return std::unique_ptr<CommandOutput>(std::make_unique<PageOutput>(path, std::move(page), markers));
}
