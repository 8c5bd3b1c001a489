// The kinds of photo that Folvane reads, by their file-name extensions: the
// kinds that `folvane init` looks for and writes into FileType, and that the
// listing and `folvane check` name when FileType leaves one out.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

// The extensions of the photo kinds, lower case with their dot, in the order
// that decides a tie between two equally common ones: .jpg .jpeg .png .gif
// .bmp .webp.
const QStringList &photoExtensions();

// The kind of a file by its name: its extension in lower case with the dot
// (".png" of "IMG_1.PNG") when it is one of photoExtensions, else "".
QString photoKindOf(QStringView name);

// The file-name pattern that takes every photo of a kind: "*.png" of ".png".
QString patternOfKind(QStringView kind);

// The kinds of names with how many are of each, the most common first; a tie
// goes to the first of photoExtensions. Names of no photo kind do not count.
std::vector<std::pair<QString, qsizetype>> photoKindsByCount(const QStringList &names);
