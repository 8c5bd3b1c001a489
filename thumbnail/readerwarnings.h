#pragma once

#include <QString>

// The warnings that Qt's image readers give while this thread reads through
// them, for as long as the object lives. Qt's JPEG reader hands back the
// picture that libjpeg fills in past damaged or missing data and says so only
// in a warning of the qt.gui.imageio.jpeg category; this catches that warning
// for the reading thread alone, whatever the logging rules say, and keeps it
// from the log, which other threads' warnings and other categories still reach.
// Relies on a message handler installed once, chained to the one before it; a
// handler installed later that does not chain to it would hide the warnings.
class ReaderWarnings
{
public:
    ReaderWarnings();
    ~ReaderWarnings();
    ReaderWarnings(const ReaderWarnings &) = delete;
    ReaderWarnings &operator=(const ReaderWarnings &) = delete;

    // The first warning that says the picture is damaged; empty when none came.
    QString damage() const;
};
