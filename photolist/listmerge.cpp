#include "photolist/listmerge.h"

#include "photolist/listfile.h"
#include "text/windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr QChar CR = QLatin1Char('\r');
constexpr QChar LF = QLatin1Char('\n');

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// One block of the list, as the merge sees it. Lines are counted from 0 in
// the list's CR LF text, where each line of the file is one line.
struct Block {
    QString name;
    qsizetype firstLine = 0;
    qsizetype endLine = 0;     // the line after its last
    bool startsLine = true;    // false for a block that the reader found inside a line
    bool emptyBefore = false;  // the line before it is empty
    bool emptyAfter = false;   // the line after it is empty
    bool present = false;      // its photo is in the folder
    bool removed = false;
};

// The blocks of the entries, found where ParsePhotoList finds them (see its
// reading rules) in a text it has read without a fault; endMarkerLine is the
// line of the end marker.
std::vector<Block> blocksOf(QStringView text, const std::vector<PhotoEntry> &entries, qsizetype captionLines,
                            qsizetype &endMarkerLine)
{
    std::vector<Block> blocks(entries.size());
    qsizetype pos = 0;
    qsizetype line = 0;
    bool movedYet = false;
    const qsizetype linesPerEntry = 3 + captionLines;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        while (!text.sliced(pos).startsWith(u"image")) {
            if (movedYet) {
                line += text.at(pos) == LF ? 1 : 0;
                ++pos;
            } else {
                pos = text.indexOf(CR, pos) + 2;
                ++line;
            }
            movedYet = true;
        }
        Block &block = blocks[k];
        block.name = entries[k].ImageName;
        block.firstLine = line;
        block.startsLine = pos == 0 || text.at(pos - 1) == LF;
        block.emptyBefore = block.startsLine && line > 0 && (pos == 2 || text.at(pos - 3) == LF);
        for (qsizetype j = 0; j < linesPerEntry; ++j)
            pos = text.indexOf(CR, pos) + 2;
        line += linesPerEntry;
        movedYet = true;
        block.endLine = line;
        block.emptyAfter = pos < text.size() && text.at(pos) == CR;
    }
    endMarkerLine = line;
    return blocks;
}

// The byte offsets in bytes at which the lines (sorted, each once) begin, the
// lines broken at CR LF, LF and CR as photoListOfFileBytes breaks them; the
// size of bytes for a line past the last.
std::vector<qsizetype> lineOffsetsOf(QByteArrayView bytes, const std::vector<qsizetype> &lines)
{
    std::vector<qsizetype> offsets;
    offsets.reserve(lines.size());
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *at = begin;
    const char *nextCr = nullptr;
    const char *nextLf = nullptr;
    const auto find = [&](const char *&next, char c) {
        if (next == nullptr || next < at) {
            next = static_cast<const char *>(std::memchr(at, c, std::size_t(end - at)));
            if (next == nullptr)
                next = end;
        }
    };
    qsizetype line = 0;
    for (const qsizetype wanted : lines) {
        while (line < wanted && at < end) {
            find(nextCr, '\r');
            find(nextLf, '\n');
            const char *lineEnd = std::min(nextCr, nextLf);
            at = lineEnd == end ? end
                                : lineEnd + (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n' ? 2 : 1);
            ++line;
        }
        offsets.push_back(line == wanted ? at - begin : bytes.size());
    }
    return offsets;
}

// The file's line end: its first one, or LF in a file that has none.
QByteArray lineEndOf(QByteArrayView bytes)
{
    const qsizetype at = std::min(bytes.indexOf('\r') < 0 ? bytes.size() : bytes.indexOf('\r'),
                                  bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (at == bytes.size())
        return QByteArrayLiteral("\n");
    return bytes.at(at) == '\r' && at + 1 < bytes.size() && bytes.at(at + 1) == '\n'
        ? QByteArrayLiteral("\r\n")
        : bytes.sliced(at, 1).toByteArray();
}

// New lines as the file writes them.
class LineWriter
{
public:
    LineWriter(QByteArrayView file) : m_lineEnd(lineEndOf(file)), m_file(file) {}

    // A block of CR LF lines, in the file's line end and encoding.
    void appendBlock(QByteArray &out, QStringView block) const
    {
        const bool inUtf8 = isAscii(block) || firstNonWindows1252(block) >= 0 || fileIsUtf8();
        for (qsizetype start = 0; start < block.size();) {
            const qsizetype cr = block.indexOf(CR, start);
            const QStringView line = block.sliced(start, cr - start);
            if (inUtf8)
                out.append(line.toUtf8());
            else
                appendWindows1252(out, line, Unencodable::QuestionMark);
            out.append(m_lineEnd);
            start = cr + 2;
        }
    }
    void appendEmptyLine(QByteArray &out) const { out.append(m_lineEnd); }

private:
    // Looked at only for a block that is not ASCII, once.
    bool fileIsUtf8() const
    {
        if (!m_fileIsUtf8)
            m_fileIsUtf8 = isUtf8(m_file);
        return *m_fileIsUtf8;
    }

    QByteArray m_lineEnd;
    QByteArrayView m_file;
    mutable std::optional<bool> m_fileIsUtf8;
};

// Finds which blocks have their photo in the folder (folderNames, in the
// listing's order) and gives the blocks in that order too, with the folder's
// names that no block has.
std::vector<qsizetype> matchWithFolder(std::vector<Block> &blocks, const QStringList &folderNames,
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
            Block &block = blocks[std::size_t(byName[std::size_t(i)])];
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
    const QStringList *names = nullptr;
    bool beforeFirst = false;  // before the first block that stays (or the end marker), not after a block
};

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
    const QString text = photoListOfFileBytes(fileBytes);
    const Result<PhotoList> parsed = ParsePhotoList(text, settings.parse);
    if (!parsed)
        return parsed.fault();
    const QByteArrayView bom = fileBytes.startsWith("\xEF\xBB\xBF") ? fileBytes.first(3) : QByteArrayView();
    const QByteArrayView body = fileBytes.sliced(bom.size());
    qsizetype endMarkerLine = 0;
    std::vector<Block> blocks = blocksOf(text, parsed->entries, qMax(settings.parse.captionLines, 0), endMarkerLine);

    ListMerge merge;
    const std::vector<qsizetype> byName = matchWithFolder(blocks, folderNames, merge.added);
    for (Block &block : blocks) {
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

    // Each new name goes after the block furthest on in the list among the
    // staying blocks whose names come before it, or before the first staying
    // block when none does.
    std::vector<qsizetype> furthest(byName.size());  // over the blocks by name up to each
    for (std::size_t k = 0; k < byName.size(); ++k) {
        const qsizetype place = blocks[std::size_t(byName[k])].removed ? -1 : byName[k];
        furthest[k] = qMax(k > 0 ? furthest[k - 1] : -1, place);
    }
    std::vector<QStringList> afterBlock(blocks.size());
    QStringList beforeFirst;
    for (const QString &name : std::as_const(merge.added)) {
        const auto past = std::partition_point(byName.cbegin(), byName.cend(), [&](qsizetype k) {
            return comesBeforeInListing(blocks[std::size_t(k)].name, name);
        });
        const qsizetype after = past == byName.cbegin() ? -1 : furthest[std::size_t(past - byName.cbegin()) - 1];
        (after < 0 ? beforeFirst : afterBlock[std::size_t(after)]).append(name);
    }
    std::vector<Insertion> insertions;
    const auto firstStaying = std::find_if(blocks.cbegin(), blocks.cend(), [](const Block &b) { return !b.removed; });
    const bool noneStays = firstStaying == blocks.cend();
    if (!beforeFirst.isEmpty())
        insertions.push_back({noneStays ? endMarkerLine : firstStaying->firstLine, &beforeFirst, true});
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!afterBlock[k].isEmpty())
            insertions.push_back({blocks[k].endLine, &afterBlock[k], false});
    }

    // The lines removed with each pruned block, in order: its own and one
    // empty line beside it, the one before when it is not gone already.
    std::vector<qsizetype> removedLines;
    for (const Block &block : blocks) {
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

    const LineWriter writer(body);
    QByteArray out;
    out.reserve(fileBytes.size() + merge.added.size() * 120);
    out.append(bom);
    const auto writeInsertion = [&](const Insertion &insertion) {
        const QStringList &names = *insertion.names;
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!insertion.beforeFirst)
                writer.appendEmptyLine(out);
            writer.appendBlock(out, photoBlock(names.at(k), settings.block, settings.parse.captionLines));
            if (insertion.beforeFirst && (!noneStays || k + 1 < names.size()))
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
        if (ii < insertions.size() && insertions[ii].line == line)
            writeInsertion(insertions[ii++]);
        if (ri < removedLines.size() && removedLines[ri] == line) {
            copied = offsetOf(line + 1);
            ++ri;
        }
    }
    copyTo(body.size());
    merge.bytes = std::move(out);
    return merge;
}
