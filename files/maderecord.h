#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The record of the photo pages and thumbnails that `folvane build` made in a
// site: each file by its path, with the photo it was made for and a digest of
// the bytes it held when Folvane wrote them (or found them to be the very
// bytes it would write). A file is Folvane's own only while it still holds
// those bytes, so that a file the user put under the same name is never taken
// for one Folvane made. The record is one small hidden file of the site's
// folder, replaced whole; without it, no file is known to be Folvane's.

// The record's name in the site's folder.
inline constexpr char madeRecordName[] = ".folvane-made";

// What the record holds of one file.
struct MadeFile {
    QString photo;      // the image name of the photo it was made for
    QByteArray digest;  // SHA-256 of its bytes
    bool operator==(const MadeFile &) const = default;
};

class MadeRecord
{
public:
    // The record in the file at path. A record that is not there, cannot be
    // read, is too large or is not one gives an empty record; a line that is
    // not one of the record's is left out.
    static MadeRecord read(const QString &path);

    // Notes the file at path as made for photo, with the digest of the bytes
    // it holds now; a path that is not a regular file (a link, a folder), or
    // that cannot be read, is forgotten instead.
    void noteMade(const QString &path, const QString &photo);
    void forget(const QString &path);
    // Forgets every file whose name no longer leads to anything.
    void forgetGone();

    // Whether the file at path is one Folvane made for photo and that still
    // holds the bytes it made: a regular file, not a link, recorded for photo.
    bool provesMade(const QString &path, const QString &photo) const;
    // Whether the record holds the file at path with the digest of bytes,
    // whatever photo it was made for: bytes as they were read from it.
    bool holdsBytes(const QString &path, QByteArrayView bytes) const;
    // The recorded files by path (as cleanPath writes it).
    const QMap<QString, MadeFile> &files() const { return m_files; }

    // The record's bytes: a first line that names the format, then a line a
    // file, sorted by path, so that an unchanged record has unchanged bytes.
    QByteArray bytes() const;

    // Writes the record whole at path (placeFile, Update), and nothing when
    // it is empty and no record is there. A link or anything but a regular
    // file at path is never written through: NotRegularFileToReplace, as is
    // a failed write's FileFault.
    Done save(const QString &path) const;

private:
    QMap<QString, MadeFile> m_files;
};

// Whether the file at path can be the record, read and replaced whole: done
// when nothing is there or a regular file is; NotRegularFileToReplace for a
// link, folder, pipe or anything else, which save would refuse.
Done madeRecordUsable(const QString &path);

// Removes the file at path when record proves it made for photo, looking
// again just before the removal that the name still leads to the file whose
// bytes were proved. True when it was removed; false when it is left as it is
// (not proved, or it could not be removed).
bool removeMadeFile(const MadeRecord &record, const QString &path, const QString &photo);
