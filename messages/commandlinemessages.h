#pragma once

#include <QByteArray>
#include <QString>

// The messages that only the command line has.

// A list file that is there already is never replaced without --force.
QString listFileExistsMessage(const QString &path);
// -o or --into names the list file that the command reads.
QString outputIsTheListMessage(const QString &path);
// The hint after a usage error.
QString usageHint();
// Standard output could not take the command's output; error is the errno.
QString standardOutputNotWrittenMessage(int error);
