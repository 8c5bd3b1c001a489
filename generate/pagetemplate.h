#pragma once

#include <QStringList>

// The fixed lines of a photo page, in five runs between the lines that vary
// from page to page. Each is built once and shared.

// Lines 1 to 6: the document type and the head up to the title.
const QStringList &pageHeadLines();
// Lines 8 to 15: after the title, the style import and the start of the script.
const QStringList &pageStyleLines();
// Lines 18 to 30: after the photo's size, up to the available height.
const QStringList &pageScriptStartLines();
// Lines 32 to 136: the rest of the script and the body up to the photo.
const QStringList &pageScriptRestLines();
// Lines 143 to 152: after the navigation line, the toggle button and the end.
const QStringList &pageTailLines();
