#include "photolist/listmerge.h"

#include "photolist/listfile.h"
#include "text/windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr QChar CR = QLatin1Char('\r');

// One line of the file: where its bytes and its line end are.
struct FileLine {
    qsizetype start = 0;
    qsizetype length = 0;     // without the line end
    qsizetype endLength = 0;  // 2 for CR LF, 1 for LF or CR, 0 for a last line without one
};

// The lines of bytes, broken where photoListOfFileBytes breaks them: at CR LF,
// LF and CR. A file ending in a line end has no empty line after it.
std::vector<FileLine> fileLinesOf(QByteArrayView bytes)
{
    std::vector<FileLine> lines;
    lines.reserve(std::size_t(bytes.size() / 32 + 1));
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        qsizetype endLength = 0;
        if (end < bytes.size())
            endLength = bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n' ? 2 : 1;
        lines.push_back({start, end - start, endLength});
        start = end + endLength;
    }
    return lines;
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

// Where an entry the list's reader reads lies in its CR LF text.
struct EntrySpan {
    qsizetype start = 0;
    qsizetype end = 0;  // just after the CR LF of its last line
};

// The entries' places, found as ParsePhotoList finds them (see its reading
// rules) in a text it has read without a fault.
std::vector<EntrySpan> entrySpansOf(QStringView text, qsizetype entryCount, qsizetype captionLines)
{
    std::vector<EntrySpan> spans;
    spans.reserve(std::size_t(entryCount));
    qsizetype pos = 0;
    bool movedYet = false;
    const qsizetype linesPerEntry = 3 + captionLines;
    while (qsizetype(spans.size()) < entryCount) {
        while (!text.sliced(pos).startsWith(u"image")) {
            pos = movedYet ? pos + 1 : text.indexOf(CR, pos) + 2;
            movedYet = true;
        }
        EntrySpan span{pos, pos};
        for (qsizetype j = 0; j < linesPerEntry; ++j)
            pos = text.indexOf(CR, pos) + 2;
        movedYet = true;
        span.end = pos;
        spans.push_back(span);
    }
    return spans;
}

// The index of the line of the CR LF text that holds offset, given each line's
// first offset.
qsizetype lineAt(const std::vector<qsizetype> &lineStarts, qsizetype offset)
{
    return qsizetype(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin()) - 1;
}

// Each line's first offset in the CR LF text.
std::vector<qsizetype> lineStartsOf(QStringView text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype cr = text.indexOf(CR); cr >= 0; cr = text.indexOf(CR, cr + 2))
        starts.push_back(cr + 2);
    return starts;
}

// One block of the list, as the merge sees it.
struct Block {
    QString name;
    qsizetype firstLine = 0;
    qsizetype endLine = 0;  // the line after its last
    bool startsLine = true;
    bool present = false;
    bool removed = false;
};

// New lines as the file writes them.
class LineWriter
{
public:
    LineWriter(QByteArrayView lineEnd, QByteArrayView file) : m_lineEnd(lineEnd.toByteArray()), m_file(file) {}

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
    static bool isAscii(QStringView text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    }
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

QByteArray lineEndOf(QByteArrayView bytes, const std::vector<FileLine> &lines)
{
    for (const FileLine &line : lines) {
        if (line.endLength > 0)
            return bytes.sliced(line.start + line.length, line.endLength).toByteArray();
    }
    return QByteArrayLiteral("\n");
}

}  // namespace

bool comesBeforeInListing(const QString &a, const QString &b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

Result<ListMerge> mergePhotoList(QByteArrayView fileBytes, const QStringList &folderNames,
                                 const ListMergeSettings &settings)
{
    const QString text = photoListOfFileBytes(fileBytes);
    Result<PhotoList> parsed = ParsePhotoList(text, settings.parse);
    if (!parsed)
        return parsed.fault();
    const std::vector<PhotoEntry> &entries = parsed->entries;

    const QByteArrayView bom = fileBytes.startsWith("\xEF\xBB\xBF") ? fileBytes.first(3) : QByteArrayView();
    const QByteArrayView body = fileBytes.sliced(bom.size());
    const std::vector<FileLine> lines = fileLinesOf(body);
    const std::vector<qsizetype> lineStarts = lineStartsOf(text);
    const std::vector<EntrySpan> spans = entrySpansOf(text, qsizetype(entries.size()),
                                                      qMax(settings.parse.captionLines, 0));

    ListMerge merge;
    std::vector<Block> blocks(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Block &block = blocks[k];
        block.name = entries[k].ImageName;
        block.firstLine = lineAt(lineStarts, spans[k].start);
        block.endLine = lineAt(lineStarts, spans[k].end);
        block.startsLine = lineStarts[std::size_t(block.firstLine)] == spans[k].start;
    }

    // The blocks by name in the listing's order (a list kept sorted is so
    // already), walked beside the folder's names, which are in that order too.
    std::vector<qsizetype> byName(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k)
        byName[k] = qsizetype(k);
    const auto nameBefore = [&](qsizetype a, qsizetype b) {
        return comesBeforeInListing(blocks[std::size_t(a)].name, blocks[std::size_t(b)].name);
    };
    if (!std::is_sorted(byName.begin(), byName.end(), nameBefore))
        std::stable_sort(byName.begin(), byName.end(), nameBefore);
    std::vector<bool> folderNameListed(std::size_t(folderNames.size()), false);
    for (qsizetype i = 0, j = 0; i < qsizetype(byName.size()) && j < folderNames.size();) {
        Block &block = blocks[std::size_t(byName[std::size_t(i)])];
        const QString &name = folderNames.at(j);
        if (block.name == name) {
            block.present = true;
            folderNameListed[std::size_t(j)] = true;
            ++i;
        } else if (comesBeforeInListing(block.name, name)) {
            ++i;
        } else {
            ++j;
        }
    }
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
    for (qsizetype j = 0; j < folderNames.size(); ++j) {
        if (!folderNameListed[std::size_t(j)])
            merge.added.append(folderNames.at(j));
    }
    if (!merge.changed()) {
        merge.bytes = fileBytes.toByteArray();
        return merge;
    }

    // Each new name goes after the block furthest on in the list among the
    // staying blocks whose names come before it, or before the first staying
    // block when none does.
    std::vector<qsizetype> staying;  // by name
    for (const qsizetype k : byName) {
        if (!blocks[std::size_t(k)].removed)
            staying.push_back(k);
    }
    std::vector<QStringList> afterBlock(blocks.size());
    QStringList beforeFirst;
    qsizetype furthest = -1;
    for (std::size_t p = 0; const QString &name : merge.added) {
        for (; p < staying.size() && comesBeforeInListing(blocks[std::size_t(staying[p])].name, name); ++p)
            furthest = qMax(furthest, staying[p]);
        (furthest < 0 ? beforeFirst : afterBlock[std::size_t(furthest)]).append(name);
    }

    // The lines removed with each pruned block: its own and one empty line
    // beside it, the one before when there is one still there.
    std::vector<bool> removedLine(lines.size(), false);
    std::vector<qsizetype> removedLines;
    const auto isFreeEmptyLine = [&](qsizetype i) {
        return i >= 0 && i < qsizetype(lines.size()) && !removedLine[std::size_t(i)]
            && lines[std::size_t(i)].length == 0;
    };
    const auto remove = [&](qsizetype i) {
        removedLine[std::size_t(i)] = true;
        removedLines.push_back(i);
    };
    for (const Block &block : blocks) {
        if (!block.removed)
            continue;
        for (qsizetype i = block.firstLine; i < block.endLine; ++i)
            remove(i);
        if (isFreeEmptyLine(block.firstLine - 1))
            remove(block.firstLine - 1);
        else if (isFreeEmptyLine(block.endLine))
            remove(block.endLine);
    }
    std::sort(removedLines.begin(), removedLines.end());

    // The new blocks by the line they go before, in the list's order.
    struct Insertion {
        qsizetype line = 0;
        const QStringList *names = nullptr;
        bool beforeFirst = false;
    };
    std::vector<Insertion> insertions;
    // Where no block stays, the new blocks stand before the end marker.
    const qsizetype endMarker = spans.empty() ? 0 : spans.back().end;
    const bool noneStays = staying.empty();
    if (!beforeFirst.isEmpty()) {
        qsizetype line = lineAt(lineStarts, endMarker);
        for (const Block &block : blocks) {
            if (!block.removed) {
                line = block.firstLine;
                break;
            }
        }
        insertions.push_back({line, &beforeFirst, true});
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!afterBlock[k].isEmpty())
            insertions.push_back({blocks[k].endLine, &afterBlock[k], false});
    }

    const LineWriter writer(lineEndOf(body, lines), body);
    const auto writeInsertion = [&](QByteArray &out, const Insertion &insertion) {
        const QStringList &names = *insertion.names;
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!insertion.beforeFirst)
                writer.appendEmptyLine(out);
            writer.appendBlock(out, photoBlock(names.at(k), settings.block, settings.parse.captionLines));
            if (insertion.beforeFirst && (!noneStays || k + 1 < names.size()))
                writer.appendEmptyLine(out);
        }
    };

    QByteArray out;
    out.reserve(fileBytes.size() + merge.added.size() * 120);
    out.append(bom);
    qsizetype copied = 0;  // the bytes of body in out so far
    const auto copyTo = [&](qsizetype line) {
        const qsizetype at = line < qsizetype(lines.size()) ? lines[std::size_t(line)].start : body.size();
        out.append(body.sliced(copied, at - copied));
        copied = at;
    };
    std::size_t ii = 0, ri = 0;
    while (ii < insertions.size() || ri < removedLines.size()) {
        const qsizetype line = qMin(ii < insertions.size() ? insertions[ii].line : lines.size(),
                                    ri < removedLines.size() ? removedLines[ri] : lines.size());
        copyTo(line);
        if (ii < insertions.size() && insertions[ii].line == line)
            writeInsertion(out, insertions[ii++]);
        if (ri < removedLines.size() && removedLines[ri] == line) {
            const FileLine &removed = lines[std::size_t(line)];
            copied = removed.start + removed.length + removed.endLength;
            ++ri;
        }
    }
    copyTo(qsizetype(lines.size()));
    merge.bytes = std::move(out);
    return merge;
}
