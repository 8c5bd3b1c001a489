#include "cli/terminalhost.h"

#include "cli/stopsignals.h"
#include "messages/controlsshown.h"
#include "messages/runmessages.h"
#include "messages/thumbnailmessages.h"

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

void TerminalHost::appendToList(const QString &piece)
{
    clearProgressBeforeOutput();
    m_output.appendText(piece);
}

void TerminalHost::appendOutputLine(const QString &line)
{
    clearProgressBeforeOutput();
    m_output.appendLine(line);
}

void TerminalHost::clearProgressBeforeOutput()
{
    // Output that shows on the terminal takes the progress line's place; it
    // comes back at the next photo.
    if (m_output.showsOnTerminal())
        m_progress.clear();
}

void TerminalHost::report(const RunMessage &message)
{
    // The command line was given its templates, or finds them where the
    // configuration is: using them needs no word.
    if (std::holds_alternative<TemplatesUsed>(message))
        return;
    m_progress.clear();
    if (std::holds_alternative<ThumbnailFolderWithoutSlash>(message))
        m_thumbnailsLeftUnmade = true;
    QString text = commandLineMessageText(message);
    if (const auto *unmeasured = std::get_if<ImagesNotMeasured>(&message);
        unmeasured && unmeasured->thumbnailsToMake > 0)
        text += QLatin1Char('\n') + commandLineThumbnailsToMakeHint(unmeasured->thumbnailsToMake);
    printMessage(text);
}

QByteArray messageLineBytes(const QString &text)
{
    // A message may name a photo, and a photo's name may hold anything but "/"
    // and NUL; its lines stay lines.
    return QStringLiteral("folvane: %1\n").arg(withControlsShown(text, true)).toUtf8();
}

void printMessage(const QString &text)
{
    const QByteArray bytes = messageLineBytes(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
