#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

// The one line on a terminal's standard error that shows how far a run is
// ("Pages 12,345 / 30,000  IMG_12345.jpg"), rewritten at most ten times a
// second. Shows nothing when it is off.
class ProgressLine
{
public:
    ProgressLine(const QString &label, bool on);
    ~ProgressLine();

    void show(qsizetype index, qsizetype count, const QString &name);
    // Removes the line, before a message or at the end.
    void clear();

private:
    QString m_label;
    bool m_on;
    bool m_shown = false;
    QElapsedTimer m_sinceShown;
};

// The bytes that write the line for photo index + 1 of count: back to the
// line's start, the label, the count and the name, the rest of the old line
// erased. The name's control characters are shown by their codes ("\x1b"),
// so a name cannot move the cursor or retitle the terminal.
QByteArray progressLineBytes(const QString &label, qsizetype index, qsizetype count, const QString &name);
