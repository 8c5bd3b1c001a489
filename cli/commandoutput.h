#pragma once

#include "faults/result.h"
#include "generate/pagemarkers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// Where a command's lines go: standard output, a file, or between the markers
// of a page. Text arrives with CR LF line breaks, as the window's boxes hold
// it, and leaves as UTF-8 with LF (or, into a page, as ASCII with the page's
// line ends).
class CommandOutput
{
public:
    virtual ~CommandOutput() = default;

    // A piece of text whose line breaks are CR LF.
    virtual void appendText(const QString &piece) = 0;
    // One line, ended by a line break.
    virtual void appendLine(const QString &line) = 0;
    // Makes the output whole once the run has finished: the empty text, or the
    // message that says why it could not be written. closingLines is how many
    // of the last lines are the run's closing lines.
    virtual QString finish(qsizetype closingLines) = 0;
    // The run stopped before its end: standard output gets the whole lines it
    // holds, as the window's box keeps them; a file or a page is left as it was.
    virtual void abandon() {}
    // Whether each line shows on the terminal as it comes, beside the progress line.
    virtual bool showsOnTerminal() const { return false; }
};

// Lines written to standard output as they come.
std::unique_ptr<CommandOutput> standardOutput();

// A file placed whole when the output is finished, and only then; nothing is
// left of it when the run stops or the file cannot be written. Without
// replaceExisting a file of that name is never replaced, not even one that
// appears during the run: finishing tells so then. A device, a FIFO or a
// named descriptor (/dev/stdout) is written into as the lines come instead
// (OutputFile). On failure, when the file cannot be written there, a
// FileFault: nothing is written then.
Result<std::unique_ptr<CommandOutput>> fileOutput(const QString &path, bool replaceExisting);

// The lines (less the closing lines) written between the markers of the page
// at path, which holds page (read by the caller, its markers found) and is
// replaced whole, or left untouched, its time kept, when it holds those very
// bytes already. On failure, when the page or its folder cannot be written, a
// FileFault with the errno of the check: nothing is written then.
Result<std::unique_ptr<CommandOutput>> pageOutput(const QString &path, QByteArray page, const PageMarkers &markers);

// The text of a marker fault (a PageFault) of the page at path, which the
// page's bytes alone do not know.
QString pageMarkersText(const QString &path, const Fault &fault);
