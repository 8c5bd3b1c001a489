#include "cli/commandoutput.h"

#include "messages/commandlinemessages.h"
#include "messages/filemessages.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QByteArray utf8WithLf(const QString &piece)
{
    QByteArray bytes = piece.toUtf8();
    bytes.replace("\r\n", "\n");
    return bytes;
}

class StandardOutput : public CommandOutput
{
public:
    StandardOutput()
    {
        // Big blocks: a gallery's output is written in a few system calls.
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }
    void appendText(const QString &piece) override { write(utf8WithLf(piece)); }
    void appendLine(const QString &line) override { write(line.toUtf8().append('\n')); }
    QString finish(qsizetype) override
    {
        if (std::fflush(stdout) != 0)
            return cannotWriteFileMessage(QStringLiteral("(standard output)"), QStringLiteral("Write error"));
        return {};
    }

private:
    static void write(const QByteArray &bytes)
    {
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    }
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
    void appendText(const QString &piece) override { m_file.write(utf8WithLf(piece)); }
    void appendLine(const QString &line) override { m_file.write(line.toUtf8().append('\n')); }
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
        const MarkedPage marked = replaceBetweenMarkers(m_page, m_markers, lines);
        if (!marked.ok())
            return pageMarkersMessage(m_path, m_markers.begin, m_markers.end);
        const FileResult written = replaceFile(m_path, marked.bytes, Durability::Synced);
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

std::unique_ptr<CommandOutput> fileOutput(const QString &path, bool replaceExisting)
{
    return std::make_unique<FileOutput>(path, replaceExisting);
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
    if (!replaceBetweenMarkers(page, markers, {}).ok()) {
        problem = pageMarkersMessage(path, markers.begin, markers.end);
        return nullptr;
    }
    return std::make_unique<PageOutput>(path, std::move(page), markers);
}
