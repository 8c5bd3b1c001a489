// runs/: the four runs without a window (directory reading, the photo pages run,
// the slideshow list, the thumbnails) and what they tell their front end.
#pragma once

#include "runs/runmessage.h"

#include <QString>
#include <optional>

// The settings that a run takes anew for each photo, so that an edit made
// during a run counts from the next photo on.
struct LiveSettings {
    QString captionLines;  // the text of CaptionLines
    bool checkIntermediate = false;
    QString graphicsPath;  // the web paths of the pages and of the thumbnails
    QString thumbnailPath;
};

// The question whether to make a list's missing thumbnails, asked before
// anything is written.
struct ThumbnailsQuestion {
    qsizetype toMake = 0;     // thumbnails missing while their photo is there
    qsizetype photos = 0;     // the entries of the list
    QString thumbnailFolder;  // ThumbnailsPathInput as typed
    int longSide = 0;         // the side most of the gallery's thumbnails have, or the default
    // The @2x copies missing while their photo is there, counted only when the
    // front end offers them (offersDoubleSizeThumbnails) or the pages in use
    // name them; toMake +
    // doubleSizeToMake is at least 1.
    qsizetype doubleSizeToMake = 0;
};

// What the front end answers.
struct ThumbnailsAnswer {
    bool make = false;
    std::optional<int> longSide;  // nullopt: the question's
    int jobs = 0;                 // thumbnails made side by side; 0 for one per core
    // Each thumbnail also gets its copy at twice the long side for sharp
    // screens, under doubleSizeName(ThumbName), made where it is missing just
    // as the thumbnail itself is, whether or not the thumbnail is there.
    bool doubleSize = false;
};

// The pages run's file work on threads of its own: photos and thumbnails
// measured up to entries past the one shown, and with pagesToo the pages
// written there too, each with the check box as it was when the entry was
// handed over. Without pagesToo each page is written in turn, with the check
// box as it is then.
struct FileWorkAhead {
    int entries = 0;
    bool pagesToo = false;
};

// What only a front end knows or does during a run. A run calls it on the
// thread it runs on, in the order the run's steps happen.
class RunHost
{
public:
    virtual ~RunHost() = default;

    // The live settings as they are now.
    virtual LiveSettings liveSettings() = 0;
    // Between two photos the front end takes its turn: the window repaints and
    // handles input, the command line looks for a stop signal. False: the run
    // must stop here.
    virtual bool takeTurn() = 0;
    // The run takes imageName next, photo index + 1 of count; the empty name
    // with index == count when its photos are done. The front end shows it.
    virtual void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) = 0;
    // The photo list that directory reading writes: emptied once, then grown by
    // pieces whose lines end in CR LF.
    virtual void startList() = 0;
    virtual void appendToList(const QString &piece) = 0;
    // One line of the output (index code, slideshow lines, closing lines).
    virtual void appendOutputLine(const QString &line) = 0;
    // A fault or a warning, told when it happens.
    virtual void report(const RunMessage &message) = 0;
    // The answer to the thumbnails question when the front end gives the same
    // one for every run, whatever the list (the command line: as its command
    // and options say), so that it is never asked; nullopt when it is asked
    // each time (the window). No, for every run, unless a front end says so.
    virtual std::optional<ThumbnailsAnswer> thumbnailsAnswerForEveryRun() const { return ThumbnailsAnswer{}; }
    // Asked at most once a run, when there is no answer for every run and at
    // least one thumbnail (or an offered @2x copy) can be made into a folder
    // that joins names. No by default.
    virtual ThumbnailsAnswer askToMakeThumbnails(const ThumbnailsQuestion &) { return {}; }
    // When there is no answer for every run: whether the answer to the
    // question will carry doubleSize, so that the run looks for the missing
    // @2x copies before it asks, counts them into the question, and asks when
    // only they are missing. No by default.
    virtual bool offersDoubleSizeThumbnails() const { return false; }
    // How much of the pages run's file work may go ahead, on threads of its
    // own, of the entry the front end shows; none by default.
    virtual FileWorkAhead fileWorkAhead() const { return {}; }
};
