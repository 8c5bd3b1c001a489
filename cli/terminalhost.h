#pragma once

#include "cli/commandoutput.h"
#include "cli/progressline.h"
#include "cli/terminalthumbnails.h"
#include "runs/runhost.h"

#include <optional>

// The command line as a run's host: the live settings never change, the list
// and the output go to one CommandOutput, messages go to standard error, the
// progress line shows the current photo, and a caught SIGINT or SIGTERM stops
// the run at its next photo.
class TerminalHost : public RunHost
{
public:
    TerminalHost(const LiveSettings &settings, CommandOutput &output, ProgressLine &progress);

    LiveSettings liveSettings() override { return m_settings; }
    bool takeTurn() override;
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override;
    void startList() override {}
    void appendToList(const QString &piece) override { m_output.appendText(piece); }
    void appendOutputLine(const QString &line) override { m_output.appendLine(line); }
    void report(const RunMessage &message) override;
    bool entriesChecked(const CheckedEntries &checked) override;
    // Pages are independent files: they are measured and written on other
    // threads, this far ahead of the output.
    FileWorkAhead fileWorkAhead() const override { return {64, true}; }

    // Makes the missing thumbnails before the pages are written, as choice says.
    void makeThumbnailsFirst(const ThumbnailChoice &choice) { m_thumbnails = choice; }

private:
    std::optional<ThumbnailChoice> m_thumbnails;
    LiveSettings m_settings;
    CommandOutput &m_output;
    ProgressLine &m_progress;
};

// Writes "folvane: " and text to standard error, on a line of its own.
void printMessage(const QString &text);
