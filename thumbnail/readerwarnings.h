#pragma once

#include <QString>

// The warnings that Qt's image readers give while this thread reads through
// them, for as long as the object lives. Qt's JPEG reader hands back the
// picture that libjpeg fills in past damaged or missing data and says so only
// in a warning of the qt.gui.imageio.jpeg category; this catches that warning
// for the reading thread alone, whatever the logging rules say, and keeps it
// from the log, which other threads' warnings and other categories still reach.
// Every other message that this thread gives meanwhile (libpng's warnings come
// as info messages) reaches the log with the photo's name before it, so that a
// run of many photos says which one it is about.
// Relies on a message handler installed once, chained to the one before it; a
// handler installed later that does not chain to it would hide the warnings.
class ReaderWarnings
{
public:
    // Watches the reading of the photo at photoPath.
    explicit ReaderWarnings(const QString &photoPath);
    ~ReaderWarnings();
    ReaderWarnings(const ReaderWarnings &) = delete;
    ReaderWarnings &operator=(const ReaderWarnings &) = delete;

    // The first warning that says the picture is damaged; empty when none came.
    QString damage() const;
};
