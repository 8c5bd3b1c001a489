#include "photolist/listmerge.h"

#include "photolist/listfile.h"
#include "text/windows1252.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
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
    LineWriter(QByteArrayView lineEnd, bool utf8) : m_lineEnd(lineEnd.toByteArray()), m_utf8(utf8) {}

    // A block of CR LF lines, in the file's line end and encoding.
    void appendBlock(QByteArray &out, QStringView block) const
    {
        const bool inUtf8 = m_utf8 || firstNonWindows1252(block) >= 0;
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
    QByteArray m_lineEnd;
    bool m_utf8;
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

    const QSet<QString> inFolder(folderNames.cbegin(), folderNames.cend());
    ListMerge merge;
    std::vector<Block> blocks;
    blocks.reserve(entries.size());
    QSet<QString> inList;
    inList.reserve(qsizetype(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Block block;
        block.name = entries[k].ImageName;
        block.firstLine = lineAt(lineStarts, spans[k].start);
        block.endLine = lineAt(lineStarts, spans[k].end);
        block.startsLine = lineStarts[std::size_t(block.firstLine)] == spans[k].start;
        block.present = inFolder.contains(block.name);
        inList.insert(block.name);
        if (block.present) {
            ++merge.kept;
        } else if (settings.prune && block.startsLine) {
            block.removed = true;
            merge.pruned.append(block.name);
        } else {
            merge.missing.append(block.name);
        }
        blocks.push_back(std::move(block));
    }
    for (const QString &name : folderNames) {
        if (!inList.contains(name))
            merge.added.append(name);
    }
    if (!merge.changed()) {
        merge.bytes = fileBytes.toByteArray();
        return merge;
    }

    // The blocks that stay, by name in the listing's order, each with the
    // furthest place in the list of any block whose name comes before or is
    // its own: the block a new name goes after.
    std::vector<qsizetype> staying;
    for (qsizetype k = 0; k < qsizetype(blocks.size()); ++k) {
        if (!blocks[std::size_t(k)].removed)
            staying.push_back(k);
    }
    std::vector<qsizetype> byName = staying;
    std::sort(byName.begin(), byName.end(), [&](qsizetype a, qsizetype b) {
        return comesBeforeInListing(blocks[std::size_t(a)].name, blocks[std::size_t(b)].name);
    });
    std::vector<qsizetype> furthest(byName.size());
    for (std::size_t i = 0; i < byName.size(); ++i)
        furthest[i] = i > 0 ? qMax(furthest[i - 1], byName[i]) : byName[i];
    // The new names after each staying block, and those before the first.
    QHash<qsizetype, QStringList> after;
    QStringList beforeFirst;
    for (const QString &name : merge.added) {
        const auto past = std::lower_bound(byName.begin(), byName.end(), name, [&](qsizetype k, const QString &n) {
            return comesBeforeInListing(blocks[std::size_t(k)].name, n);
        });
        const std::size_t before = std::size_t(past - byName.begin());
        if (before == 0)
            beforeFirst.append(name);
        else
            after[furthest[before - 1]].append(name);
    }

    // The lines removed with each pruned block: its own and one empty line
    // beside it, the one before when there is one still there.
    std::vector<bool> removedLine(lines.size(), false);
    const auto isFreeEmptyLine = [&](qsizetype i) {
        return i >= 0 && i < qsizetype(lines.size()) && !removedLine[std::size_t(i)]
            && lines[std::size_t(i)].length == 0;
    };
    for (const Block &block : blocks) {
        if (!block.removed)
            continue;
        for (qsizetype i = block.firstLine; i < block.endLine; ++i)
            removedLine[std::size_t(i)] = true;
        if (isFreeEmptyLine(block.firstLine - 1))
            removedLine[std::size_t(block.firstLine - 1)] = true;
        else if (isFreeEmptyLine(block.endLine))
            removedLine[std::size_t(block.endLine)] = true;
    }

    const LineWriter writer(lineEndOf(body, lines), isUtf8(body));
    const auto blockOf = [&](const QString &name) {
        return photoBlock(name, settings.block, settings.parse.captionLines);
    };
    // Where no block stays, the new blocks stand before the end marker.
    const qsizetype endMarker = spans.empty() ? 0 : spans.back().end;
    const qsizetype firstStaying = staying.empty() ? lineAt(lineStarts, endMarker)
                                                   : blocks[std::size_t(staying.front())].firstLine;
    QHash<qsizetype, QStringList> afterLine;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        afterLine.insert(blocks[std::size_t(it.key())].endLine, it.value());

    QByteArray out;
    out.reserve(fileBytes.size() + merge.added.size() * 120);
    out.append(bom);
    for (qsizetype i = 0; i <= qsizetype(lines.size()); ++i) {
        if (const auto it = afterLine.constFind(i); it != afterLine.cend()) {
            for (const QString &name : *it) {
                writer.appendEmptyLine(out);
                writer.appendBlock(out, blockOf(name));
            }
        }
        if (i == firstStaying) {
            for (qsizetype k = 0; k < beforeFirst.size(); ++k) {
                writer.appendBlock(out, blockOf(beforeFirst.at(k)));
                if (!staying.empty() || k + 1 < beforeFirst.size())
                    writer.appendEmptyLine(out);
            }
        }
        if (i == qsizetype(lines.size()))
            break;
        const FileLine &line = lines[std::size_t(i)];
        if (!removedLine[std::size_t(i)])
            out.append(body.sliced(line.start, line.length + line.endLength));
    }
    merge.bytes = std::move(out);
    return merge;
}
