#pragma once

#include <QString>
#include <QStringList>

// The option line of one photo for a slideshow page's select list: the indent,
// <option value=", the web path and the image name, ">, the alt text, </option>.
// Names and texts go in unchanged, without any escaping.
QString slideshowOptionLine(const QString &indent, const QString &graphicsPath, const QString &imageName,
                            const QString &altText);

// The two lines that close a run's output: "End", then " Number Images = " and the
// count in its standard text form (a blank, then the digits). Any count of 0 or more.
QStringList runClosingLines(qsizetype entryCount);
