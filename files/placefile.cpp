/*
 * Drives one PendingFile through a whole write: it takes a free name at once, or looks at the
 * path, compares for Update, then opens, fills and finishes.
 */
#include "files/placefile.h"

#include "files/pendingfile.h"

Result<Placed> placeFile(const QString &path, QByteArrayView bytes, Placing placing, Durability durability)
{
    // An early return leaves an unfinished file to the destructor, which removes it, also for
    // Unchanged.
    PendingFile file(path, placing, durability);
    bool written = false;
    if (file.takesFreeNameAtOnce()) {
        const Result<PendingFile::AtOnce> atOnce = file.writeAndTakeFreeName(bytes);
        if (!atOnce)
            return atOnce.fault();
        if (*atOnce == PendingFile::AtOnce::Placed)
            return Placed::Written;
        // The bytes are in already, but lookAtPath must still run: finish copies the old file's
        // permissions from it.
        written = true;
    }
    if (const Done looked = file.lookAtPath(); !looked)
        return looked.fault();
    // Compared before anything is opened: an unchanged page costs no write.
    if (placing == Placing::Update && file.oldFileHolds(bytes))
        return Placed::Unchanged;
    if (!written) {
        if (const Done opened = file.openBeside(); !opened)
            return opened.fault();
        if (const Done appended = file.append(bytes); !appended)
            return appended.fault();
    }
    return file.finish();
}
