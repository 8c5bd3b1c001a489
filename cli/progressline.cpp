#include "cli/progressline.h"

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

ProgressLine::ProgressLine(const QString &label, bool on) : m_label(label), m_on(on)
{
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(qsizetype index, qsizetype count, const QString &name)
{
    if (!m_on || (m_shown && m_sinceShown.elapsed() < shortestIntervalMs))
        return;
    const QLocale numbers(QLocale::English);
    const QString text = QStringLiteral("%1 %2 / %3  %4")
                             .arg(m_label, numbers.toString(qint64(index + 1)), numbers.toString(qint64(count)), name);
    // Back to the line's start, the text, and the rest of the old line erased.
    writeToTerminal("\r" + text.toUtf8() + "\x1b[K");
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
