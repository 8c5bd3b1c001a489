#pragma once

#include "faults/result.h"
#include "generate/pagetemplate.h"

#include <QByteArray>

// The most bytes of a user's template file that are read: a page's template
// is a few kilobytes, so a file larger than this is no template.
constexpr qsizetype templateFileLimit = qsizetype(1) << 20;

// A user's template file, as its bytes were read, compiled to pages in UTF-8
// with the template's own line breaks (a UTF-8 byte order mark is skipped).
// On failure a PageFault says what is wrong and on which line: bytes that are
// not UTF-8 (NotUtf8), or what PageTemplate::compile refuses. The fault's path
// is left for the caller, which knows the file.
Result<PageTemplate> compileTemplateFile(const QByteArray &bytes, const TemplateNames &names);
