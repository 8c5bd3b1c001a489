/*
 * Builds the ListFault that tells why a list could not be read and where. The public methods start
 * from fault(), directly or through atLine, and add the entry, line and lengths that their kind of
 * fault calls for. The text is held as a view, so it must outlive the object.
 */
#include "photolist/listfaults.h"

namespace {

// The longest part of a line that a message quotes.
constexpr qsizetype longestQuote = 40;

QStringView lineFrom(QStringView text, qsizetype at)
{
    // `at` may equal the text's size, which gives an empty line, but must not lie beyond it.
    const QStringView line = text.sliced(at);
    const qsizetype cr = line.indexOf(QLatin1Char('\r'));
    return cr >= 0 ? line.first(cr) : line;
}

}  // namespace

ListFault ListFaults::fault(ListFault::What what) const
{
    ListFault fault;
    fault.what = what;
    fault.captionLines = m_captionLines;
    return fault;
}

qsizetype ListFaults::lineNumberAt(qsizetype at) const
{
    return m_text.first(at).count(QLatin1Char('\r')) + 1;
}

QString ListFaults::lineTextAt(qsizetype at) const
{
    const QStringView line = lineFrom(m_text, at);
    // A line of 40 characters is shown whole; one of 41 shows 40 and the ellipsis.
    QString shown = line.first(qMin(line.size(), longestQuote)).toString();
    if (line.size() > longestQuote)
        shown.append(QChar(0x2026));
    return shown;
}

ListFault ListFaults::emptyList() const
{
    return fault(ListFault::What::EmptyList);
}

ListFault ListFaults::noEndMarker(qsizetype entryStart, qsizetype entriesRead) const
{
    // With no entry read, the fault is put on the first line, whatever entryStart is.
    if (entriesRead == 0) {
        ListFault noImage = fault(ListFault::What::NoImageLine);
        noImage.lineNumber = 1;
        noImage.lineText = lineTextAt(0);
        return noImage;
    }
    // When entryStart is the text's end, nothing follows the last entry, so there is no line to
    // number or quote.
    ListFault noEnd = fault(entryStart == m_text.size() ? ListFault::What::EndsAfterEntry
                                                        : ListFault::What::NoEndMarker);
    noEnd.entry = entriesRead;
    if (noEnd.what == ListFault::What::NoEndMarker) {
        noEnd.lineNumber = lineNumberAt(entryStart);
        noEnd.lineText = lineTextAt(entryStart);
    }
    return noEnd;
}

ListFault ListFaults::atLine(ListFault::What what, qsizetype lineAt, ListLine line, qsizetype entry) const
{
    ListFault atLine = fault(what);
    atLine.entry = entry;
    atLine.line = line;
    atLine.lineNumber = lineNumberAt(lineAt);
    atLine.lineText = lineTextAt(lineAt);
    return atLine;
}

ListFault ListFaults::shortLine(qsizetype lineAt, ListLine line, qsizetype entry, qsizetype needed) const
{
    ListFault tooShort = atLine(ListFault::What::ShortLine, lineAt, line, entry);
    // Measured on the whole line, as lineText may have been cut.
    tooShort.length = lineFrom(m_text, lineAt).size();
    tooShort.needed = needed;
    return tooShort;
}

ListFault ListFaults::controlCharacter(qsizetype lineAt, ListLine line, qsizetype entry, QChar character) const
{
    ListFault control = atLine(ListFault::What::ControlCharacterInName, lineAt, line, entry);
    control.character = character.unicode();
    return control;
}

ListFault ListFaults::shortImageName(qsizetype imageAt, const QString &imageName, qsizetype entry,
                                     qsizetype suffixLength) const
{
    // Starts from fault() and not atLine, because the full image name is given in place of the
    // line's text.
    ListFault tooShort = fault(ListFault::What::ShortImageName);
    tooShort.entry = entry;
    tooShort.lineNumber = lineNumberAt(imageAt);
    tooShort.imageName = imageName;
    tooShort.length = imageName.size();
    tooShort.needed = suffixLength;
    return tooShort;
}
