#pragma once

#include <QString>

// Whether two names lead to the same file, by links or other spellings (a
// hard link too); false when either does not exist.
bool sameFile(const QString &a, const QString &b);
