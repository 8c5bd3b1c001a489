/*
 * Words the messages for a photo list that cannot be read. The public functions build their
 * sentences from shared helpers: lineOfEntry names a line by its kind, entry, number and text, and
 * cannotRead puts the common opening in front. The helpers take the whole list text and an index
 * into it, which must lie between 0 and the text's size. Line numbers and quotes are worked out
 * from that index when the message is made, so a caller has no line count to keep.
 */
#include "photolist/photolistproblem.h"

namespace {

constexpr qsizetype longestQuote = 40;

// The switch has no default, so a compiler can warn of a Kind added without a case; such a kind
// would get the caption wording below.
QString lineName(ListLine what)
{
    switch (what.kind) {
    case ListLine::Image:
        return QStringLiteral("image line");
    case ListLine::Thumbnail:
        return QStringLiteral("thumbnail line");
    case ListLine::Alt:
        return QStringLiteral("alt line");
    case ListLine::Caption:
        break;
    }
    return QStringLiteral("caption line %1").arg(what.caption);
}

// Lines of the list are counted by their CRs, as the list is read.
qsizetype lineNumberAt(QStringView text, qsizetype at)
{
    return text.first(at).count(QLatin1Char('\r')) + 1;
}

// The line that begins at `at`, in double quotes, cut short with an ellipsis.
QString quotedLine(QStringView text, qsizetype at)
{
    // An index equal to the text's size is allowed and gives an empty pair of quotes.
    QStringView line = text.sliced(at);
    const qsizetype cr = line.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        line = line.first(cr);
    QString quoted(QLatin1Char('"'));
    // A line of 40 characters is quoted whole; one of 41 loses its last character to the ellipsis.
    quoted.append(line.first(qMin(line.size(), longestQuote)));
    if (line.size() > longestQuote)
        quoted.append(QChar(0x2026));
    quoted.append(QLatin1Char('"'));
    return quoted;
}

QString captionLinesPerEntry(qsizetype captionLines)
{
    // Both texts begin with a blank because they are appended to a finished sentence.
    return captionLines == 1 ? QStringLiteral(" Each entry is read with 1 caption line.")
                             : QStringLiteral(" Each entry is read with %1 caption lines.").arg(captionLines);
}

QString cannotRead(const QString &what)
{
    return QStringLiteral("The file list cannot be read: ") + what;
}

// "the alt line of entry 3 (line 14, "alt="Lake"")"
QString lineOfEntry(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry)
{
    // The text from the list goes in last. Each arg() fills the lowest %n in the result so far, so
    // a "%4" inside a line put in earlier would be taken for a place to fill.
    return QStringLiteral("the %1 of entry %2 (line %3, %4)")
        .arg(lineName(what))
        .arg(entry)
        .arg(lineNumberAt(text, lineAt))
        .arg(quotedLine(text, lineAt));
}

QString captionHint(ListLine what)
{
    // The empty string for the other kinds lets callers append the hint without asking first;
    // captionLines has a meaning only for a caption line.
    return what.kind == ListLine::Caption ? captionLinesPerEntry(what.captionLines) : QString();
}

} // namespace

QString emptyListProblem()
{
    return cannotRead(QStringLiteral("it is empty. Even a list without photos holds the end marker \"END\"."));
}

QString noEndMarkerProblem(QStringView text, qsizetype entryStart, qsizetype entriesRead,
                           qsizetype captionLines)
{
    // This case has to come first: with no entry read there is no entry number to tell, and the
    // first line is what to show.
    if (entriesRead == 0)
        return cannotRead(QStringLiteral("it holds no image line, and it does not begin with the end marker "
                                         "\"END\" (its first line is %1).")
                              .arg(quotedLine(text, 0)));
    // Nothing is left at entryStart, so there is no line to quote.
    if (entryStart == text.size())
        return cannotRead(QStringLiteral("it ends after entry %1 without the end marker \"END\".")
                              .arg(entriesRead));
    // The caption count is added because it decides where an entry ends: a list with two "<br>"
    // lines an entry, read with one, has a line left over after the entry.
    return cannotRead(QStringLiteral("no image line follows entry %1, and the end marker \"END\" does not "
                                     "stand directly after that entry (line %2 is %3).")
                          .arg(entriesRead)
                          .arg(lineNumberAt(text, entryStart))
                          .arg(quotedLine(text, entryStart)))
        + captionLinesPerEntry(captionLines);
}

QString runsIntoEndProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry)
{
    return cannotRead(lineOfEntry(text, lineAt, what, entry)
                      + QStringLiteral(" runs into the end of the list without a line end."))
        + captionHint(what);
}

QString shortLineProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry,
                         qsizetype needed)
{
    // The line must have its CR, since indexOf would give -1 without one. The length leaves the CR
    // out.
    const qsizetype length = text.sliced(lineAt).indexOf(QLatin1Char('\r'));
    return cannotRead(lineOfEntry(text, lineAt, what, entry)
                      + QStringLiteral(" is too short: it has %1 characters, and it needs at least %2.")
                            .arg(length)
                            .arg(needed));
}

QString unquotedImageNameProblem(QStringView text, qsizetype lineAt, qsizetype entry)
{
    return cannotRead(lineOfEntry(text, lineAt, ListLine{ListLine::Image}, entry)
                      + QStringLiteral(" does not hold the image name between two double quotes, as in "
                                       "image=\"IMG_0001.jpg\" (the name itself cannot hold one)."));
}

QString endsAfterLineProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry)
{
    return cannotRead(QStringLiteral("it ends after %1 without the end marker \"END\".")
                          .arg(lineOfEntry(text, lineAt, what, entry)))
        + captionHint(what);
}

// The name is shown uncut, so that the length told beside it matches what the reader sees.
QString shortImageNameProblem(QStringView text, qsizetype imageAt, const QString &imageName,
                              qsizetype entry, qsizetype suffixLength)
{
    // One pass of arg(): a name holding "%2" must not take the place of a number.
    return cannotRead(QStringLiteral("the image name \"%1\" of entry %2 (line %3) has %4 characters, too few "
                                     "to take an intermediate suffix of %5 characters out of it before its "
                                     "last four.")
                          .arg(imageName, QString::number(entry), QString::number(lineNumberAt(text, imageAt)),
                               QString::number(imageName.size()), QString::number(suffixLength)));
}
