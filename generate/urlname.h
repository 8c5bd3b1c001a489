#pragma once

#include <QString>
#include <QStringView>

// A file name as it goes into a URL inside a double-quoted attribute (a src, an
// href, an option's value), so that the browser asks for that very file in its
// folder: "%", "#", "?" and "\" percent-encoded (else the browser would take an
// escape, a fragment, a query or a "/"), "&", "<", ">" and '"' written as
// character references (else "&copy.jpg" would read as "©.jpg"). A name that
// the browser would read as beginning with a URL scheme of its own
// ("javascript:…", " JaVaScRiPt:…", "x:y.jpg") gets "./" in front, so that it
// can only be a path. Every other character stands as it is, so an ordinary
// name goes in unchanged. Returns name itself when nothing needs writing
// otherwise, else the name written into scratch.
QStringView urlNameInAttribute(QStringView name, QString &scratch);

// The same as a string: name itself, shared, when nothing needs writing otherwise.
QString urlNameInAttribute(const QString &name);

// The name as it is written after webPath, a web path the user typed (its
// folder settings), so that webPath followed by the result is the link: the
// name written as urlNameInAttribute writes it, but judged on the whole link.
// A webPath that begins with a scheme itself ("https://example.com/photos/")
// is the user's own address and the name only follows it. Otherwise a scheme
// that the name would complete ("java" then "script:x.html") is taken away:
// by "./" in front of the name when webPath holds nothing a browser reads
// (empty, blanks), else by its colon percent-encoded, which names the same
// file. Returns name itself when nothing needs writing otherwise, else the
// name written into scratch.
QStringView urlNameInAttributeAfter(QStringView webPath, QStringView name, QString &scratch);

// The same as a string: name itself, shared, when nothing needs writing otherwise.
QString urlNameInAttributeAfter(const QString &webPath, const QString &name);
