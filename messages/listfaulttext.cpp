/*
 * Words a ListFault: why a photo list cannot be read, turned into pages or updated. listFaultText
 * sorts the kinds into groups and hands the fault to the helper of its group, which may pick the
 * sentence by fault.what again. In several helpers the text after the switch or the if belongs to
 * the group's remaining kind, so a kind added to such a group without a case of its own there
 * would get that other kind's sentence.
 */
#include "messages/faulttext.h"

#include "messages/controlsshown.h"

namespace {

using What = ListFault::What;

QString lineName(const ListLine &line)
{
    switch (line.kind) {
    case ListLine::Image:
        return QStringLiteral("image line");
    case ListLine::Thumbnail:
        return QStringLiteral("thumbnail line");
    case ListLine::Alt:
        return QStringLiteral("alt line");
    case ListLine::Caption:
        break;
    }
    return QStringLiteral("caption line %1").arg(line.caption);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString captionLinesPerEntry(qsizetype captionLines)
{
    // Zero takes the plural too. The text begins with a blank because callers append it to a
    // finished sentence.
    return captionLines == 1 ? QStringLiteral(" Each entry is read with 1 caption line.")
                             : QStringLiteral(" Each entry is read with %1 caption lines.").arg(captionLines);
}

// Only a caption line's fault says how many caption lines an entry is read with.
QString captionHint(const ListFault &fault)
{
    return fault.line.kind == ListLine::Caption ? captionLinesPerEntry(fault.captionLines) : QString();
}

QString cannotRead(const QString &what)
{
    // what goes on after the colon, so callers start it in lower case and bring its full stop.
    return QStringLiteral("The file list cannot be read: ") + what;
}

// "the alt line of entry 3 (line 14, "alt="Lake"")"
QString lineOfEntry(const ListFault &fault)
{
    // The line's text goes in last: each arg() fills the lowest marker left, so a "%4" in text
    // from the list would disturb the later calls if it were inserted earlier.
    return QStringLiteral("the %1 of entry %2 (line %3, %4)")
        .arg(lineName(fault.line))
        .arg(fault.entry)
        .arg(fault.lineNumber)
        .arg(quoted(fault.lineText));
}

// An entry as a page-name message names it: its number and its image name.
QString entryText(qsizetype entry, const QString &imageName)
{
    // The name goes in after the number, for the same reason as the line's text in lineOfEntry.
    return QStringLiteral("entry %1 (\"%2\")").arg(entry).arg(imageName);
}

QString endOfListText(const ListFault &fault)
{
    switch (fault.what) {
    case What::NoImageLine:
        return cannotRead(QStringLiteral("it holds no image line, and it does not begin with the end marker "
                                         "\"END\" (its first line is %1).")
                              .arg(quoted(fault.lineText)));
    case What::EndsAfterEntry:
        return cannotRead(QStringLiteral("it ends after entry %1 without the end marker \"END\".").arg(fault.entry));
    default:
        break;
    }
    // The text of NoEndMarker. The caption count is added because a wrong one leads here: if
    // entries are read with 1 caption line and the list has 2, the extra line stands where the
    // next image line or "END" is expected.
    return cannotRead(QStringLiteral("no image line follows entry %1, and the end marker \"END\" does not "
                                     "stand directly after that entry (line %2 is %3).")
                          .arg(fault.entry)
                          .arg(fault.lineNumber)
                          .arg(quoted(fault.lineText)))
        + captionLinesPerEntry(fault.captionLines);
}

QString lineText(const ListFault &fault)
{
    switch (fault.what) {
    case What::RunsIntoEnd:
        return cannotRead(lineOfEntry(fault) + QStringLiteral(" runs into the end of the list without a line end."))
            + captionHint(fault);
    case What::ShortLine:
        // arg() works on the literal alone, before it is joined to lineOfEntry, so a "%1" in the
        // quoted line stays. Here needed is the least length of the line.
        return cannotRead(lineOfEntry(fault)
                          + QStringLiteral(" is too short: it has %1 characters, and it needs at least %2.")
                                .arg(fault.length)
                                .arg(fault.needed));
    case What::UnquotedImageName:
        return cannotRead(lineOfEntry(fault)
                          + QStringLiteral(" does not hold the image name between two double quotes, as in "
                                           "image=\"IMG_0001.jpg\" (the name itself cannot hold one)."));
    default:
        break;
    }
    // The text of EndsAfterLine, the kind of this group that has no case above.
    return cannotRead(QStringLiteral("it ends after %1 without the end marker \"END\".").arg(lineOfEntry(fault)))
        + captionHint(fault);
}

// The two faults of a name that is no file inside its folder. The quoted line
// shows its control characters by their codes: a NUL would end the message.
QString nameText(const ListFault &fault)
{
    // A copy, since fault is const and lineOfEntry takes the line's text from the fault it is
    // given.
    ListFault shown = fault;
    shown.lineText = withControlsShown(fault.lineText);
    if (fault.what == What::ControlCharacterInName) {
        // Four hexadecimal digits, filled up with zeros: character 27 gives "001b" and then
        // "001B". toUpper() changes the code alone, as the sentence is built afterwards.
        const QString code = QStringLiteral("%1").arg(uint(fault.character), 4, 16, QLatin1Char('0')).toUpper();
        return cannotRead(lineOfEntry(shown)
                          + QStringLiteral(" holds the control character U+%1 in its name: a name in the list "
                                           "cannot hold one.")
                                .arg(code));
    }
    return cannotRead(lineOfEntry(shown)
                      + QStringLiteral(" does not name a file inside its folder: a name in the list cannot hold "
                                       "\"/\", nor be \".\" or \"..\"."));
}

// Here needed is the length of the suffix, not the least length of the name: with a suffix of 2 a
// name needs 2 + 4 = 6 characters, so one of 5 is too short.
QString shortImageNameText(const ListFault &fault)
{
    // One pass of arg(): a name holding "%2" must not take the place of a number.
    return cannotRead(QStringLiteral("the image name \"%1\" of entry %2 (line %3) has %4 characters, too few "
                                     "to take an intermediate suffix of %5 characters out of it before its "
                                     "last four.")
                          .arg(fault.imageName, QString::number(fault.entry), QString::number(fault.lineNumber),
                               QString::number(fault.length), QString::number(fault.needed)));
}

QString pageNameText(const ListFault &fault)
{
    switch (fault.what) {
    case What::NameTooShort:
        return QStringLiteral("The image name of %1 is shorter than three characters, so it has no page name. "
                              "No page was written.")
            .arg(entryText(fault.entry, fault.imageName));
    // length and needed count bytes here, and needed is the upper limit, where for a short line it
    // is the lower one.
    case What::PageNameTooLong:
        return QStringLiteral("The page of %1 would be named \"%2\", %3 bytes long: a file name can have at most "
                              "%4 bytes. No page was written.")
            .arg(entryText(fault.entry, fault.imageName), fault.pageName, QString::number(fault.length),
                 QString::number(fault.needed));
    case What::SharedPage:
        return QStringLiteral("The pages of %1 and %2 would both be \"%3\": one would overwrite the other. "
                              "No page was written.")
            .arg(entryText(fault.otherEntry, fault.otherImageName), entryText(fault.entry, fault.imageName),
                 fault.pageName);
    default:
        break;
    }
    // The text of PageNamedLikePhoto. otherEntry is the entry whose page would do the damage and
    // entry the one whose photo would be lost, so whoever fills the fault must keep the two apart.
    return QStringLiteral("The page of %1 would be \"%2\", the photo of %3, and replace it. No page was written.")
        .arg(entryText(fault.otherEntry, fault.otherImageName), fault.pageName,
             entryText(fault.entry, fault.imageName));
}

// Only the list file of `list --update` and `build` can be other than UTF-8:
// the window's box always is.
QString newBlockText(const ListFault &fault)
{
    return QStringLiteral("The photo \"%1\" cannot be added to the file list: the list is not UTF-8, so its block "
                          "would be written in windows-1252, and those bytes read back as other characters. Save "
                          "the list as UTF-8, then update it again. The list was not changed.")
        .arg(fault.imageName);
}

QString keptLinesText()
{
    return QStringLiteral("The file list cannot be updated: without the blocks of the photos that are gone, the "
                          "list would be read in another encoding, and lines it keeps would read as other "
                          "characters. Save the list as UTF-8, then update it again. The list was not changed.");
}

}  // namespace

QString listFaultText(const ListFault &fault)
{
    // There is no default: a kind without a case ends in the empty text below. A new kind needs a
    // case here and, in a shared helper, a sentence of its own.
    switch (fault.what) {
    case What::EmptyList:
        return cannotRead(QStringLiteral("it is empty. Even a list without photos holds the end marker \"END\"."));
    case What::NoImageLine:
    case What::EndsAfterEntry:
    case What::NoEndMarker:
        return endOfListText(fault);
    case What::RunsIntoEnd:
    case What::ShortLine:
    case What::UnquotedImageName:
    case What::EndsAfterLine:
        return lineText(fault);
    case What::ControlCharacterInName:
    case What::NameLeavesFolder:
        return nameText(fault);
    case What::ShortImageName:
        return shortImageNameText(fault);
    case What::NameTooShort:
    case What::PageNameTooLong:
    case What::SharedPage:
    case What::PageNamedLikePhoto:
        return pageNameText(fault);
    case What::NewBlockReadsBackChanged:
        return newBlockText(fault);
    case What::KeptLinesReadChanged:
        return keptLinesText();
    }
    return {};
}
