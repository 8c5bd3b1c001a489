#pragma once

#include "runs/runhost.h"

class Form1;

// The window as a run's host: the live settings are the boxes' texts, a turn
// is YieldToWindow, the current photo goes into the Current Photo box, the
// list and the output go into their boxes, each message is one message box,
// and the thumbnails question is asked by a message box of its own each run.
class WindowRunHost : public RunHost
{
public:
    explicit WindowRunHost(Form1 &form) : m_form(form) {}

    LiveSettings liveSettings() override;
    bool takeTurn() override;
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override;
    void startList() override;
    void appendToList(const QString &piece) override;
    void appendOutputLine(const QString &line) override;
    void report(const RunMessage &message) override;
    std::optional<ThumbnailsAnswer> thumbnailsAnswerForEveryRun() const override { return std::nullopt; }
    ThumbnailsAnswer askToMakeThumbnails(const ThumbnailsQuestion &question) override;
    // Photos and thumbnails are measured on other threads while the window
    // paints; each page is still written in its turn.
    FileWorkAhead fileWorkAhead() const override { return {64, false}; }

private:
    Form1 &m_form;
};
