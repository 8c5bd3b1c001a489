/*
 * Keeps one status line on stderr by going back to its start and erasing what is left over. show
 * draws it, clear wipes it, and m_shown tells both whether a line stands there now.
 */
#include "cli/progressline.h"

#include "messages/controlsshown.h"

#include <QLocale>

#include <cstdio>

namespace {

constexpr qint64 shortestIntervalMs = 100;

void writeToTerminal(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

QByteArray progressLineBytes(const QString &label, qsizetype index, qsizetype count, const QString &name)
{
    const QLocale numbers(QLocale::English);
    // One arg call fills all four places, so a "%1" inside a name stays as it is.
    const QString text = QStringLiteral("%1 %2 / %3  %4")
                             .arg(label, numbers.toString(qint64(index + 1)), numbers.toString(qint64(count)),
                                  withControlsShown(name));
    // Back to the line's start, the text, and the rest of the old line erased.
    return "\r" + text.toUtf8() + "\x1b[K";
}

ProgressLine::ProgressLine(const QString &label, bool on) : m_label(label), m_on(on)
{
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(qsizetype index, qsizetype count, const QString &name)
{
    // The timer is read only while a line is shown, when it has surely been started. After clear,
    // the next call draws at once.
    if (!m_on || (m_shown && m_sinceShown.elapsed() < shortestIntervalMs))
        return;
    writeToTerminal(progressLineBytes(m_label, index, count, name));
    m_shown = true;
    m_sinceShown.start();
}

void ProgressLine::clear()
{
    if (!m_shown)
        return;
    writeToTerminal("\r\x1b[K");
    m_shown = false;
}
