/*
 * Places bytes held whole by driving a PendingFile through its steps, with the Update comparison
 * in between.
 */
#include "files/placefile.h"

#include "files/pendingfile.h"

Result<Placed> placeFile(const QString &path, QByteArrayView bytes, Placing placing, Durability durability)
{
    PendingFile file(path, placing, durability);
    if (const Done looked = file.lookAtPath(); !looked)
        return looked.fault();
    // Compared before anything is opened: an unchanged page costs no write.
    if (placing == Placing::Update && file.oldFileHolds(bytes))
        return Placed::Unchanged;
    // When an Unsynced lookAtPath has already created a free name itself, this opens nothing more.
    if (const Done opened = file.openBeside(); !opened)
        return opened.fault();
    if (const Done written = file.append(bytes); !written)
        return written.fault();
    return file.finish();
}
