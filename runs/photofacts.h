#pragma once

#include "photolist/listmerge.h"
#include "photolist/metadatatext.h"
#include "photolist/takenorder.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the blocks of new photos take from the photos' own metadata
// (metadata/photometadata.h), read only for the photos that get a block.

// The order that new blocks are written in or placed by.
enum class ListOrder {
    ByName,       // the listing's order, as always
    ByDateTaken,  // photolist/takenorder.h
};

// What a command asks of the new photos' blocks. Every command that makes new
// blocks fills them from the photos' texts unless told not to; the window's
// Read Graphics Directory writes only what it always wrote.
struct NewBlockChoices {
    bool metadataText = true;  // alt text and first caption line from the photo's own texts
    ListOrder order = ListOrder::ByName;
};

// The blocks as the file names alone make them, in the listing's order.
inline constexpr NewBlockChoices blocksOfNamesAlone{false, ListOrder::ByName};

// What one photo's metadata gives a new block; a photo whose metadata cannot
// be read (no such file, an unknown kind, a crafted file) gives nothing.
struct PhotoFacts {
    PhotoBlockTexts texts;
    std::optional<qint64> takenSeconds;  // when the metadata says it was taken (takenSecondsOf)
};

// The facts of each of names in folder (a folder path as GraphicsPathInput
// types it), in the order of names, read on all cores. Never fails: a photo
// that cannot be read has empty facts.
std::vector<PhotoFacts> readPhotoFacts(const QString &folder, const QStringList &names);

// The facts of one photo at path.
PhotoFacts readPhotoFactsOf(const QString &path);

// The taken keys of the photos of one folder, each read once: those handed to
// remember, and any other the first time it is asked for.
class TakenKeys
{
public:
    explicit TakenKeys(QString folder) : m_folder(std::move(folder)) {}

    void remember(const QString &name, std::optional<qint64> takenSeconds);
    TakenKey keyOf(const QString &name);
    // Whether photo a was taken before photo b (takenBefore).
    bool before(const QString &a, const QString &b) { return takenBefore(a, keyOf(a), b, keyOf(b)); }

private:
    QString m_folder;
    QHash<QString, TakenKey> m_keys;
};

// The blocks of a new list: its names in the order asked for, and their
// texts (none when not asked for).
struct NewBlocks {
    QStringList names;
    std::vector<PhotoBlockTexts> texts;
};

// The blocks of a new list of names (in the listing's order) in folder, as
// choices asks; the photos are read only when it asks for something of them.
NewBlocks newBlocksOf(const QString &folder, const QStringList &names, const NewBlockChoices &choices);

// Sets merge to fill and place the new photos' blocks as choices asks, the
// new photos read on all cores; keys, which must outlast the merge, holds the
// dates learnt, and the few blocks' photos read to place them by date.
void fillNewBlocksFromPhotos(ListMergeSettings &merge, const NewBlockChoices &choices, TakenKeys &keys,
                             const QString &folder);
