#pragma once

#include "generate/pagemarkers.h"

#include <QByteArray>
#include <QSaveFile>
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
};

// Lines written to standard output as they come.
std::unique_ptr<CommandOutput> standardOutput();

// A file replaced whole when the output is finished, and only then. Without
// replaceExisting an existing file is never replaced. Gives nullptr and a
// message in problem when the file cannot be written there: nothing is written
// then.
std::unique_ptr<CommandOutput> fileOutput(const QString &path, bool replaceExisting, QString &problem);

// The lines (less the closing lines) written between the markers of the page
// at path, which is replaced whole. Gives nullptr and a message in problem when
// the page cannot be read, lacks its markers or cannot be replaced: nothing is
// written then.
std::unique_ptr<CommandOutput> pageOutput(const QString &path, const PageMarkers &markers, QString &problem);
