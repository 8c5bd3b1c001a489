#pragma once

#include <QString>

// A line of a list entry, as the list is read.
struct ListLine {
    enum Kind { Image, Thumbnail, Alt, Caption };
    Kind kind = Image;
    qsizetype caption = 0;  // for a caption line: its number, from 1
};

// A photo list that cannot be read, or whose entries cannot have a page each:
// what is wrong, and where.
struct ListFault {
    enum class What {
        // The list is empty: not even the end marker.
        EmptyList,
        // No image line and no end marker; lineText is the list's first line.
        NoImageLine,
        // The list ends after entry `entry` without the end marker.
        EndsAfterEntry,
        // After entry `entry`, neither an image line nor the end marker; the
        // line at lineNumber is where the end marker was looked for.
        NoEndMarker,
        // The line of entry `entry` has no line end before the list ends.
        RunsIntoEnd,
        // The line has `length` characters, fewer than the `needed` its keyword,
        // quotes or closing character take.
        ShortLine,
        // The image line does not hold its name between its two double quotes.
        UnquotedImageName,
        // The line's CR is the last character of the list.
        EndsAfterLine,
        // The name on the image or thumbnail line of entry `entry` holds the
        // control character `character`.
        ControlCharacterInName,
        // The name on the image or thumbnail line of entry `entry` is not a file
        // inside its folder: it holds a "/", or it is "." or "..".
        NameLeavesFolder,
        // imageName, `length` characters long, is too short to take an
        // intermediate suffix of `needed` characters out of it.
        ShortImageName,
        // imageName of entry `entry` has fewer than three characters: no page name.
        NameTooShort,
        // The page pageName of entry `entry` (imageName) would be `length` bytes
        // long as the file system stores it, more than `needed` (NAME_MAX).
        PageNameTooLong,
        // Entries `otherEntry` (otherImageName) and `entry` (imageName) would both
        // write the page pageName.
        SharedPage,
        // The page of entry `otherEntry` (otherImageName) would be pageName, the
        // photo of entry `entry` (imageName), and replace it.
        PageNamedLikePhoto,
        // The new block of the folder's photo imageName, written in the
        // windows-1252 of a list that is not UTF-8, would read back as other
        // text, so its name would never match its photo: windows-1252 cannot
        // hold the name, or its bytes also form UTF-8 (as "Ã©" does) and
        // would have the updated list read as UTF-8.
        NewBlockReadsBackChanged,
        // Without the blocks it removes, the list would be read in the other
        // encoding, and lines it keeps would read as other text.
        KeptLinesReadChanged,
    };
    What what = What::EmptyList;
    qsizetype entry = 0;         // the entry's number, from 1; for the end faults, the entries before
    ListLine line;               // which line of the entry
    qsizetype lineNumber = 0;    // the line's number in the list, from 1, counted by its CRs
    QString lineText;            // the line without its CR, cut to 40 characters and "…" when longer
    qsizetype length = 0;        // characters the line or the image name has
    qsizetype needed = 0;        // characters the line needs, or the intermediate suffix's length
    qsizetype captionLines = 0;  // the caption lines the list was read with per entry
    char16_t character = 0;      // with ControlCharacterInName
    QString imageName;
    qsizetype otherEntry = 0;
    QString otherImageName;
    QString pageName;
};
