#pragma once

#include <QString>
#include <QStringView>

// A file name as it goes into a URL inside a double-quoted attribute (a src, an
// href, an option's value), so that the browser asks for that very file in its
// folder: "%", "#", "?" and "\" percent-encoded (else the browser would take an
// escape, a fragment, a query or a "/"), "&", "<", ">" and '"' written as
// character references (else "&copy.jpg" would read as "©.jpg"). Every other
// character stands as it is, so an ordinary name goes in unchanged. Returns name
// itself when nothing needs writing otherwise, else the name written into scratch.
QStringView urlNameInAttribute(QStringView name, QString &scratch);

// The same as a string: name itself, shared, when nothing needs writing otherwise.
QString urlNameInAttribute(const QString &name);
