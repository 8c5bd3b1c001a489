#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a new photo's block takes from the texts its photographer gave it.

// The texts a new block is written with, each ready for the list: on one
// line, its markup characters written as character references. An empty one
// leaves the block as the file name makes it.
struct PhotoBlockTexts {
    QString altText;  // for alt="…": "&", "<", ">" and '"' as references; empty: the file-name rule
    QString caption;  // the first caption line: "&", "<" and ">" as references; empty: "<br>"
    bool empty() const { return altText.isEmpty() && caption.isEmpty(); }
    friend bool operator==(const PhotoBlockTexts &, const PhotoBlockTexts &) = default;
};

// A photo's own texts as its metadata gives them, each as it stands there.
struct PhotoOwnTexts {
    std::optional<QString> altText;  // the accessibility alt text
    std::optional<QString> title;
    QStringList descriptions;  // most trusted first
};

// The texts of a new block: the alt text from the accessibility alt text,
// else the title; the caption from the first description. Each is made one
// line (control characters dropped, line breaks and runs of blanks one blank,
// blanks at either end gone) and cut to a length a list line holds well; one
// that is then camera boilerplate (isCameraBoilerplate) or empty is passed
// over for the next.
PhotoBlockTexts blockTextsOf(const PhotoOwnTexts &texts);

// Whether text (already on one line) is what a camera or its software writes
// into every photo rather than something a person wrote: blank, or one of the
// known defaults, letter case ignored.
bool isCameraBoilerplate(QStringView text);

// text on one line: control characters dropped, each run of blanks and line
// breaks made one blank, blanks at either end gone.
QString oneLineText(QStringView text);

// text with "&", "<" and ">" (and with quotes, also '"') as character
// references, so that a page shows it as text and never as markup.
QString htmlTextOf(QStringView text, bool quotes);

// text for a windows-1252 list: each character beyond ASCII written as its
// numeric character reference ("&#233;"), which reads back as written and
// shows as the character in a page.
QString asciiReferencesOf(QStringView text);
