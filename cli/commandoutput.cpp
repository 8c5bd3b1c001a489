#include "cli/commandoutput.h"

#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"
#include "messages/filemessages.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cstdio>

namespace {

// The text of a marker fault of the page at path, which the page's bytes alone do not know.
QString pageMarkersText(const QString &path, const Fault &fault)
{
    PageFault atPath = std::get<PageFault>(fault);
    atPath.path = path;
    return faultText(atPath);
}

QByteArray utf8WithLf(const QString &piece)
{
    QByteArray bytes = piece.toUtf8();
    bytes.replace("\r\n", "\n");
    return bytes;
}

// Lines gathered into one buffer and written to standard output in big blocks,
// so that a gallery's output costs a few system calls and no allocation per line.
class StandardOutput : public CommandOutput
{
public:
    StandardOutput() { m_buffer.reserve(blockSize + 4096); }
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
    QString finish(qsizetype) override
    {
        if (!write() || std::fflush(stdout) != 0)
            return cannotWriteFileMessage(QStringLiteral("(standard output)"), QStringLiteral("Write error"));
        return {};
    }
    void abandon() override { finish(0); }

private:
    static constexpr qsizetype blockSize = 1 << 16;

    void writeFullBlock()
    {
        if (m_buffer.size() >= blockSize)
            write();
    }
    bool write()
    {
        const std::size_t size = std::size_t(m_buffer.size());
        const bool written = std::fwrite(m_buffer.constData(), 1, size, stdout) == size;
        m_buffer.resize(0);
        return written;
    }

    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

class FileOutput : public CommandOutput
{
public:
    FileOutput(const QString &path, bool replaceExisting)
        : m_file(path)
        , m_replaceExisting(replaceExisting)
    {
        m_opened = m_file.open(QIODevice::WriteOnly);
    }
    bool opened() const { return m_opened; }
    QString openError() const { return m_file.errorString(); }
    void appendText(const QString &piece) override { m_file.write(utf8WithLf(piece)); }
    void appendLine(const QString &line) override { m_file.write(line.toUtf8().append('\n')); }
    void abandon() override { m_file.cancelWriting(); }
    QString finish(qsizetype) override
    {
        const QString path = m_file.fileName();
        if (!m_opened || m_file.error() != QFileDevice::NoError) {
            const QString reason = m_file.errorString();
            m_file.cancelWriting();
            return cannotWriteFileMessage(path, reason);
        }
        // A file that appeared during the run is kept.
        if (!m_replaceExisting && QFileInfo::exists(path)) {
            m_file.cancelWriting();
            return listFileExistsMessage(path);
        }
        if (!m_file.commit())
            return cannotWriteFileMessage(path, m_file.errorString());
        return {};
    }

private:
    QSaveFile m_file;
    bool m_replaceExisting;
    bool m_opened = false;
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
        const FileResult written = replaceFile(m_path, *marked, Durability::Synced);
        if (!written.ok())
            return cannotWriteFileMessage(m_path, written.error);
        return {};
    }

private:
    QString m_path;
    QByteArray m_page;
    PageMarkers m_markers;
    QStringList m_lines;
};

} // namespace

std::unique_ptr<CommandOutput> standardOutput()
{
    return std::make_unique<StandardOutput>();
}

std::unique_ptr<CommandOutput> fileOutput(const QString &path, bool replaceExisting, QString &problem)
{
    auto output = std::make_unique<FileOutput>(path, replaceExisting);
    if (!output->opened()) {
        problem = cannotWriteFileMessage(path, output->openError());
        return nullptr;
    }
    return output;
}

std::unique_ptr<CommandOutput> pageOutput(const QString &path, const PageMarkers &markers, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = cannotReadFileMessage(path, file.errorString());
        return nullptr;
    }
    QByteArray page = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem = cannotReadFileMessage(path, file.errorString());
        return nullptr;
    }
    if (const Result<QByteArray> marked = replaceBetweenMarkers(page, markers, {}); !marked.ok()) {
        problem = pageMarkersText(path, marked.fault());
        return nullptr;
    }
    // The page is replaced through a new file beside it: both must be possible.
    const QFileInfo info(path);
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
        problem = cannotWriteFileMessage(path, QStringLiteral("Permission denied"));
        return nullptr;
    }
    return std::make_unique<PageOutput>(path, std::move(page), markers);
}
