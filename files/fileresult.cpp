/*
 * Supplies one fixed reason text, which could fill FileResult's error.
 */
#include "files/fileresult.h"

QString notRegularFileReason()
{
    return QStringLiteral("It is not a regular file");
}
