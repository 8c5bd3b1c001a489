#pragma once

#include "files/placefile.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// A file written in pieces that takes its place at its path only when
// finished, as placeFile places one written at once (it is placeFile's own
// way; Update, which needs the whole bytes to compare, replaces as Replace
// does here). Until then the path is untouched; a PendingFile destroyed
// unfinished leaves nothing behind.
class PendingFile
{
public:
    // Looks at what stands at path and opens the file that is to take its
    // place. On failure nothing is left; the fault is placeFile's.
    static Result<PendingFile> begin(const QString &path, Placing placing, Durability durability);

    PendingFile(PendingFile &&other) noexcept;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile();

    // Writes bytes after those written so far. On failure the file is given up:
    // it is removed, and finish fails too.
    Done append(QByteArrayView bytes);

    // Puts the file in its place: Written, or for New NameTaken when a file of
    // that name appeared (which wins). On failure nothing is left, the old file
    // as it was. Only once.
    Result<Placed> finish();

private:
    PendingFile(const QString &path, Placing placing, Durability durability);
    friend Result<Placed> placeFile(const QString &, QByteArrayView, Placing, Durability);

    Done lookAtPath();
    bool oldFileHolds(QByteArrayView bytes) const;
    // Unsynced, a Replace or Update after one whose name was free takes its
    // free name at once: Placed, written whole at the path; or Waiting, the
    // bytes written but the name taken (or no unnamed files here), to be
    // placed after lookAtPath by finish. On failure nothing is left.
    enum class AtOnce { Placed, Waiting };
    bool takesFreeNameAtOnce() const;
    Result<AtOnce> writeAndTakeFreeName(QByteArrayView bytes);
    Done openBeside();
    Done openUnnamed();
    Done openHidden();
    int takePlace();
    int renameUnnamedIntoPlace();
    void giveUp();
    FileFault cannotWrite(int error) const;

    QString m_path;
    QByteArray m_target;     // the encoded path the file takes
    QByteArray m_temporary;  // the hidden name it is written under, or empty
    int m_fd = -1;
    Placing m_placing;
    Durability m_durability;
    bool m_unnamed = false;  // an O_TMPFILE file, linked when finished
    bool m_oldExists = false;
    struct stat m_old {
    };
};
