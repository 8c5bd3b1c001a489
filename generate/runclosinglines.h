#pragma once

#include <QStringList>

// The two lines that close the output of the photo pages run and of the
// slideshow run: "End", then " Number Images = " and the count in its standard
// text form (a blank, then the digits). Any count of 0 or more.
QStringList runClosingLines(qsizetype entryCount);
