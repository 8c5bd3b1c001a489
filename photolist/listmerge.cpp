#include "photolist/listmerge.h"

#include "faults/listfault.h"
#include "photolist/listfile.h"
#include "photolist/listlayout.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Finds which blocks have their photo in the folder (folderNames, in the
// listing's order) and gives the blocks in that order too, with the folder's
// names that no block has.
std::vector<qsizetype> matchWithFolder(std::vector<ListBlock> &blocks, const QStringList &folderNames,
                                       QStringList &unlisted)
{
    std::vector<qsizetype> byName(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k)
        byName[k] = qsizetype(k);
    const auto nameBefore = [&](qsizetype a, qsizetype b) {
        return comesBeforeInListing(blocks[std::size_t(a)].name, blocks[std::size_t(b)].name);
    };
    // A list kept sorted is so already.
    if (!std::is_sorted(byName.begin(), byName.end(), nameBefore))
        std::stable_sort(byName.begin(), byName.end(), nameBefore);
    // Most names are the next block's: that takes one comparison of equal texts.
    qsizetype i = 0;
    for (const QString &name : folderNames) {
        bool listed = false;
        for (; i < qsizetype(byName.size()); ++i) {
            ListBlock &block = blocks[std::size_t(byName[std::size_t(i)])];
            if (block.name == name) {
                block.present = true;
                listed = true;
            } else if (listed || !comesBeforeInListing(block.name, name)) {
                break;
            }
        }
        if (!listed)
            unlisted.append(name);
    }
    return byName;
}

// The new blocks that go in before a line of the file.
struct Insertion {
    qsizetype line = 0;
    const std::vector<qsizetype> *added = nullptr;  // the blocks' places in ListMerge::added
    bool beforeFirst = false;  // before the first block that stays (or the end marker), not after a block
};

// A new photo's block: its CR LF lines and their bytes as the file writes them.
struct NewBlock {
    QString text;
    QByteArray bytes;
};

// The blocks of the new photos, in the order of added, in encoding; texts
// holds each one's texts, or is empty.
std::vector<NewBlock> newBlocksOf(const QStringList &added, const std::vector<PhotoBlockTexts> &texts,
                                  const LineWriter &writer, ListEncoding encoding, const ListMergeSettings &settings)
{
    std::vector<NewBlock> blocks;
    blocks.reserve(std::size_t(added.size()));
    for (qsizetype k = 0; k < added.size(); ++k) {
        const QString &name = added.at(k);
        PhotoBlockTexts own = std::size_t(k) < texts.size() ? texts[std::size_t(k)] : PhotoBlockTexts{};
        // A windows-1252 line cannot hold every character a photo's text may
        // have; its reference reads back as written, and shows the same.
        if (encoding == ListEncoding::Windows1252)
            own = {asciiReferencesOf(own.altText), asciiReferencesOf(own.caption)};
        QString text = photoBlock(name, settings.block, settings.parse.captionLines, own);
        QByteArray bytes = writer.blockBytes(text, encoding);
        blocks.push_back({std::move(text), std::move(bytes)});
    }
    return blocks;
}

// added, with its texts when there are any, in the order the photos were taken.
void putInTakenOrder(QStringList &added, std::vector<PhotoBlockTexts> &texts,
                     const std::function<bool(const QString &, const QString &)> &takenBefore)
{
    std::vector<qsizetype> order(std::size_t(added.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return takenBefore(added.at(a), added.at(b)); });
    QStringList names;
    std::vector<PhotoBlockTexts> textsInOrder;
    for (const qsizetype k : order) {
        names.append(added.at(k));
        if (std::size_t(k) < texts.size())
            textsInOrder.push_back(std::move(texts[std::size_t(k)]));
    }
    added = std::move(names);
    texts = std::move(textsInOrder);
}

ListFault faultOf(ListFault::What what, const QString &imageName = {})
{
    ListFault fault;
    fault.what = what;
    fault.imageName = imageName;
    return fault;
}

// Why the merged file would not read as it should, if it would not. Its lines
// are read in its own encoding, which its new lines or the lines gone may
// change from the old file's (before): the first new block that would read
// back as other text, and so never match its photo, is named; then the kept
// lines, all the old file's lines but those removed, must read as before.
std::optional<ListFault> readingFault(QByteArrayView merged, ListEncoding before, QByteArrayView keptLines,
                                      const QStringList &added, const std::vector<NewBlock> &newBlocks)
{
    const ListEncoding after = listEncodingOf(merged);
    for (std::size_t k = 0; k < newBlocks.size(); ++k) {
        if (photoListOfLines(newBlocks[k].bytes, after) != newBlocks[k].text)
            return faultOf(ListFault::What::NewBlockReadsBackChanged, added.at(qsizetype(k)));
    }
    // A line reads alike in both unless it is valid UTF-8 and not ASCII.
    if (after != before
        && photoListOfLines(keptLines, ListEncoding::Utf8) != photoListOfLines(keptLines, ListEncoding::Windows1252))
        return faultOf(ListFault::What::KeptLinesReadChanged);
    return std::nullopt;
}

}  // namespace

bool comesBeforeInListing(const QString &a, const QString &b)
{
    // ASCII letters are folded here, as the listing folds them; any other
    // character leaves the order to Qt's own comparison.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x >= 0x80 || y >= 0x80) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a < b;
        }
        const char16_t fx = x >= 'A' && x <= 'Z' ? char16_t(x + 32) : x;
        const char16_t fy = y >= 'A' && y <= 'Z' ? char16_t(y + 32) : y;
        if (fx != fy)
            return fx < fy;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

Result<ListMerge> mergePhotoList(QByteArrayView fileBytes, const QStringList &folderNames,
                                 const ListMergeSettings &settings)
{
    const QByteArrayView bom = fileBytes.startsWith("\xEF\xBB\xBF") ? fileBytes.first(3) : QByteArrayView();
    const QByteArrayView body = fileBytes.sliced(bom.size());
    const ListEncoding encoding = listEncodingOf(fileBytes);
    const QString text = photoListOfLines(body, encoding);  // as photoListOfFileBytes reads it
    const Result<PhotoList> parsed = ParsePhotoList(text, settings.parse);
    if (!parsed)
        return parsed.fault();
    qsizetype endMarkerLine = 0;
    std::vector<ListBlock> blocks = blocksOf(text, parsed->entries, qMax(settings.parse.captionLines, 0),
                                             endMarkerLine);

    ListMerge merge;
    const std::vector<qsizetype> byName = matchWithFolder(blocks, folderNames, merge.added);
    for (ListBlock &block : blocks) {
        if (block.present) {
            ++merge.kept;
        } else if (settings.prune && block.startsLine) {
            block.removed = true;
            merge.pruned.append(block.name);
        } else {
            merge.missing.append(block.name);
        }
    }
    if (!merge.changed()) {
        merge.bytes = fileBytes.toByteArray();
        return merge;
    }
    std::vector<PhotoBlockTexts> texts;
    if (settings.newBlockTexts && !merge.added.isEmpty())
        texts = settings.newBlockTexts(merge.added);
    if (settings.takenBefore)
        putInTakenOrder(merge.added, texts, settings.takenBefore);
    // Each new name goes after the block furthest on in the list among the
    // staying blocks whose names come before it, or before the first staying
    // block when none does.
    std::vector<qsizetype> furthest(byName.size());  // over the blocks by name up to each
    for (std::size_t k = 0; k < byName.size(); ++k) {
        const qsizetype place = blocks[std::size_t(byName[k])].removed ? -1 : byName[k];
        furthest[k] = qMax(k > 0 ? furthest[k - 1] : -1, place);
    }
    std::vector<std::vector<qsizetype>> afterBlock(blocks.size());
    std::vector<qsizetype> beforeFirst;
    // With takenBefore: the blocks that stay and whose photo is there, in the
    // list's order. A photo that is gone has no date to be ordered by, and
    // one among the others would mislead the search.
    std::vector<qsizetype> staying;
    if (settings.takenBefore) {
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            if (blocks[k].present)
                staying.push_back(qsizetype(k));
        }
    }
    for (qsizetype n = 0; n < merge.added.size(); ++n) {
        const QString &name = merge.added.at(n);
        qsizetype after = -1;
        if (settings.takenBefore) {
            // The list is taken to be in the order the photos were taken, so
            // a few of its photos are looked at, never all.
            const auto past = std::partition_point(staying.cbegin(), staying.cend(), [&](qsizetype k) {
                return settings.takenBefore(blocks[std::size_t(k)].name, name);
            });
            after = past == staying.cbegin() ? -1 : *(past - 1);
        } else {
            const auto past = std::partition_point(byName.cbegin(), byName.cend(), [&](qsizetype k) {
                return comesBeforeInListing(blocks[std::size_t(k)].name, name);
            });
            after = past == byName.cbegin() ? -1 : furthest[std::size_t(past - byName.cbegin()) - 1];
        }
        (after < 0 ? beforeFirst : afterBlock[std::size_t(after)]).push_back(n);
    }
    std::vector<Insertion> insertions;
    const auto firstStaying = std::find_if(blocks.cbegin(), blocks.cend(),
                                           [](const ListBlock &b) { return !b.removed; });
    const bool noneStays = firstStaying == blocks.cend();
    if (!beforeFirst.empty())
        insertions.push_back({noneStays ? endMarkerLine : firstStaying->firstLine, &beforeFirst, true});
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!afterBlock[k].empty())
            insertions.push_back({blocks[k].endLine, &afterBlock[k], false});
    }

    // The lines removed with each pruned block, in order: its own and one
    // empty line beside it, the one before when it is not gone already.
    std::vector<qsizetype> removedLines;
    for (const ListBlock &block : blocks) {
        if (!block.removed)
            continue;
        const bool beforeIsFree = removedLines.empty() || removedLines.back() != block.firstLine - 1;
        const bool takeBefore = block.emptyBefore && beforeIsFree;
        if (takeBefore)
            removedLines.push_back(block.firstLine - 1);
        for (qsizetype i = block.firstLine; i < block.endLine; ++i)
            removedLines.push_back(i);
        if (!takeBefore && block.emptyAfter)
            removedLines.push_back(block.endLine);
    }

    // The byte offsets of the lines where something changes.
    std::vector<qsizetype> changedLines;
    changedLines.reserve(insertions.size() + 2 * removedLines.size());
    for (const Insertion &insertion : insertions)
        changedLines.push_back(insertion.line);
    for (const qsizetype line : removedLines) {
        changedLines.push_back(line);
        changedLines.push_back(line + 1);
    }
    std::sort(changedLines.begin(), changedLines.end());
    changedLines.erase(std::unique(changedLines.begin(), changedLines.end()), changedLines.end());
    const std::vector<qsizetype> offsets = lineOffsetsOf(body, changedLines);
    const auto offsetOf = [&](qsizetype line) {
        return offsets[std::size_t(std::lower_bound(changedLines.begin(), changedLines.end(), line)
                                   - changedLines.begin())];
    };

    // The file with the removed lines gone and, unless newBlocks is nullptr,
    // the new blocks in.
    const LineWriter writer(body);
    const auto assembled = [&](const std::vector<NewBlock> *newBlocks) {
        QByteArray out;
        out.reserve(fileBytes.size() + merge.added.size() * 120);
        out.append(bom);
        const auto writeInsertion = [&](const Insertion &insertion) {
            const std::vector<qsizetype> &added = *insertion.added;
            for (std::size_t k = 0; k < added.size(); ++k) {
                if (!insertion.beforeFirst)
                    writer.appendEmptyLine(out);
                out.append((*newBlocks)[std::size_t(added[k])].bytes);
                if (insertion.beforeFirst && (!noneStays || k + 1 < added.size()))
                    writer.appendEmptyLine(out);
            }
        };
        qsizetype copied = 0;  // the bytes of body in out so far
        const auto copyTo = [&](qsizetype offset) {
            out.append(body.sliced(copied, offset - copied));
            copied = offset;
        };
        std::size_t ii = 0, ri = 0;
        while (ii < insertions.size() || ri < removedLines.size()) {
            const qsizetype line = std::min(ii < insertions.size() ? insertions[ii].line : removedLines[ri],
                                            ri < removedLines.size() ? removedLines[ri] : insertions[ii].line);
            copyTo(offsetOf(line));
            if (ii < insertions.size() && insertions[ii].line == line) {
                if (newBlocks != nullptr)
                    writeInsertion(insertions[ii]);
                ++ii;
            }
            if (ri < removedLines.size() && removedLines[ri] == line) {
                copied = offsetOf(line + 1);
                ++ri;
            }
        }
        copyTo(body.size());
        return out;
    };

    // The new blocks take the encoding of the lines that stay.
    const QByteArray keptOnly = merge.pruned.isEmpty() ? QByteArray() : assembled(nullptr);
    const QByteArrayView kept = merge.pruned.isEmpty() ? fileBytes : QByteArrayView(keptOnly);
    const ListEncoding keptEncoding = merge.pruned.isEmpty() ? encoding : listEncodingOf(kept);
    const std::vector<NewBlock> newBlocks = newBlocksOf(merge.added, texts, writer, keptEncoding, settings);
    QByteArray out = assembled(&newBlocks);
    if (const std::optional<ListFault> fault = readingFault(out, encoding, kept.sliced(bom.size()), merge.added,
                                                            newBlocks))
        return *fault;
    merge.bytes = std::move(out);
    return merge;
}
