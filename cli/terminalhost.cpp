#include "cli/terminalhost.h"

#include "cli/stopsignals.h"
#include "messages/runmessages.h"
#include "messages/thumbnailmessages.h"
#include "thumbnail/thumbnailjobs.h"

#include <cstdio>

TerminalHost::TerminalHost(const LiveSettings &settings, CommandOutput &output, ProgressLine &progress)
    : m_settings(settings)
    , m_output(output)
    , m_progress(progress)
{
}

bool TerminalHost::takeTurn()
{
    return caughtStopSignal() == 0;
}

void TerminalHost::photoIsNext(const QString &imageName, qsizetype index, qsizetype count)
{
    if (!imageName.isEmpty())
        m_progress.show(index, count, imageName);
}

void TerminalHost::report(const RunMessage &message)
{
    m_progress.clear();
    printMessage(messageText(message));
}

bool TerminalHost::entriesChecked(const CheckedEntries &checked)
{
    if (!m_thumbnails)
        return true;
    const ThumbnailsMade made = makeMissingThumbnails(
        thumbnailJobsOf(checked.entries, checked.photoFolder, checked.thumbnailFolder), checked.thumbnailFolder,
        *m_thumbnails, m_progress, nullptr);
    if (made.tally.stopped || made.folderWithoutSlash)
        return false;
    if (!made.tally.failures.isEmpty())
        printMessage(thumbnailsNotMadeMessage(made.tally.failures));
    if (made.tally.made + made.tally.failed > 0)
        printMessage(QStringLiteral("Thumbnails: ") + thumbnailTallyText(made.tally.made, made.kept, made.tally.failed));
    return true;
}

void printMessage(const QString &text)
{
    const QByteArray bytes = QStringLiteral("folvane: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
