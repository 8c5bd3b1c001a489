/*
 * Turns parsed entries into line ranges, line ranges into byte offsets, and new blocks into bytes.
 * blocksOf counts lines in the decoded CR LF text, and lineOffsetsOf finds the same line numbers
 * in the raw bytes, which works because both sides break at CR LF, LF and CR. LineWriter ends its
 * lines with what lineEndOf finds.
 */
#include "photolist/listlayout.h"

#include "text/windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QChar CR = QLatin1Char('\r');
constexpr QChar LF = QLatin1Char('\n');

}  // namespace

std::vector<ListBlock> blocksOf(QStringView text, const std::vector<PhotoEntry> &entries, qsizetype captionLines,
                                qsizetype &endMarkerLine)
{
    std::vector<ListBlock> blocks(entries.size());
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
        ListBlock &block = blocks[k];
        block.name = entries[k].ImageName;
        block.firstLine = line;
        block.startsLine = pos == 0 || text.at(pos - 1) == LF;
        // The line break before pos fills pos - 2 and pos - 1, so an LF at pos - 3 means an empty
        // line; at pos 2 that line is the text's first.
        block.emptyBefore = block.startsLine && line > 0 && (pos == 2 || text.at(pos - 3) == LF);
        // Needs the captionLines the text was parsed with: a CR not found would give -1 + 2 and
        // send pos back to 1.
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
        // A break found earlier is searched for again only once at has passed it, so a file
        // without CRs is scanned for one just once.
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

QByteArray LineWriter::blockBytes(QStringView block, ListEncoding encoding) const
{
    QByteArray out;
    for (qsizetype start = 0; start < block.size();) {
        // Each line, the last included, must end in CR LF, or cr is -1 and the slice length
        // negative.
        const qsizetype cr = block.indexOf(CR, start);
        const QStringView line = block.sliced(start, cr - start);
        if (encoding == ListEncoding::Utf8)
            out.append(line.toUtf8());
        else
            appendWindows1252(out, line, Unencodable::QuestionMark);
        out.append(m_lineEnd);
        start = cr + 2;
    }
    return out;
}
