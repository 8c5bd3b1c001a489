#pragma once

#include "cli/commandoutput.h"
#include "cli/progressline.h"
#include "runs/runhost.h"

// The command line as a run's host: the live settings never change, the list
// and the output go to one CommandOutput, messages go to standard error, the
// progress line shows the current photo, a caught SIGINT or SIGTERM stops
// the run at its next photo, and the thumbnails question has one answer for
// every run.
class TerminalHost : public RunHost
{
public:
    TerminalHost(const LiveSettings &settings, CommandOutput &output, ProgressLine &progress);

    LiveSettings liveSettings() override { return m_settings; }
    bool takeTurn() override;
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override;
    void startList() override {}
    void appendToList(const QString &piece) override;
    void appendOutputLine(const QString &line) override;
    void report(const RunMessage &message) override;
    std::optional<ThumbnailsAnswer> thumbnailsAnswerForEveryRun() const override { return m_thumbnails; }
    // Pages are independent files: they are measured and written on other
    // threads, this far ahead of the output.
    FileWorkAhead fileWorkAhead() const override { return {64, true}; }

    // Makes the missing thumbnails, as answer says; none unless told.
    void answerThumbnailsQuestion(const ThumbnailsAnswer &answer) { m_thumbnails = answer; }
    // Whether thumbnails it was told to make were left unmade, their folder
    // not ending in "/" (told as ThumbnailFolderWithoutSlash).
    bool thumbnailsLeftUnmade() const { return m_thumbnailsLeftUnmade; }

private:
    void clearProgressBeforeOutput();

    ThumbnailsAnswer m_thumbnails;
    bool m_thumbnailsLeftUnmade = false;
    LiveSettings m_settings;
    CommandOutput &m_output;
    ProgressLine &m_progress;
};

// "folvane: ", text and a line end, in UTF-8, with every control character of
// text but its line feeds shown by its code ("\x1b").
QByteArray messageLineBytes(const QString &text);

// Writes messageLineBytes(text) to standard error.
void printMessage(const QString &text);
