/*
 * Appends one option line per photo and then the closing lines, once both the indent and the
 * parsed list are there; lacking either, it returns before appending anything.
 */
#include "app/form1.h"

#include "app/multilinebox.h"
#include "generate/indent.h"
#include "generate/runclosinglines.h"
#include "generate/slideshowline.h"
#include "photolist/parsephotolist.h"

#include <QCheckBox>
#include <QLineEdit>

void Form1::SlideshowRun()
{
    const std::optional<int> indentValue = numberOfBox(TextIndentValue);
    if (!indentValue)
        return;
    const QString indent = Indent(*indentValue);

    const std::optional<PhotoListParse> parsed = parseFileList();
    if (!parsed)
        return;
    const PhotoListParse &parse = *parsed;

    for (const PhotoEntry &entry : parse.entries) {
        // False ends the run here: lines already appended stay, and the closing lines are left
        // out.
        if (!YieldToWindow())
            return;
        TextCurrentPhoto->setText(entry.ImageName);
        // The web path is taken anew for every line: an edit during the run counts.
        AppendOutputLine(slideshowOptionLine(indent, TextGraphicsPath->text(), entry.ImageName, entry.AltText));
    }
    // An empty list skips the loop but still comes here.
    for (const QString &line : runClosingLines(parse.EntryCount()))
        AppendOutputLine(line);
}
