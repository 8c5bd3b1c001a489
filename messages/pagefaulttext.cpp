/*
 * Words the faults of markers in a page and of tags in a template. pageFaultText deals with the
 * marker kinds first, and what is left is a template's fault, told with its line by
 * templateFaultText. Whether the fault has a path then decides between a full sentence naming the
 * template and a bare "line N: ..." text. The marker sentences say that the page was not changed,
 * the sentence about a named template that no page was written.
 */
#include "messages/faulttext.h"

#include "generate/pagetemplate.h"

#include <QDir>

namespace {

using What = PageFault::What;

// What is wrong at the template's line, after "line N: ".
QString templateFaultText(const PageFault &fault)
{
    // The marker kinds are listed at the end instead of a default, so that a compiler can warn
    // when a new kind has no case. pageFaultText words those kinds before it gets here, so their
    // empty text is not shown.
    switch (fault.what) {
    case What::UnclosedTag:
        return QStringLiteral("a tag opened with {{ is not closed with }}");
    case What::UnknownCondition:
        return QStringLiteral("there is no condition \"%1\"").arg(fault.name);
    case What::UnknownSlot:
        return QStringLiteral("there is no slot \"%1\"").arg(fault.name);
    case What::SlotOutsideCondition:
        return QStringLiteral("\"%1\" stands only inside \"if %2\"").arg(fault.name, fault.condition);
    case What::ElseWithoutIf:
        return QStringLiteral("this else belongs to no if");
    case What::EndWithoutIf:
        return QStringLiteral("this end belongs to no if");
    case What::IfWithoutEnd:
        return QStringLiteral("this if has no end");
    case What::NotUtf8:
        return QStringLiteral("this line is not UTF-8 text");
    case What::TooManySlots:
        return QStringLiteral("a template holds at most %1 slots, and this one is past them")
            .arg(mostUserTemplateSlots);
    case What::MarkersMissing:
    case What::MarkersOutOfOrder:
    case What::StrayEndMarker:
    case What::NestedMarkers:
    case What::MarkersTwice:
    case What::CrOnlyLineEnds:
        break;
    }
    return {};
}

// How the markers stand in the page, when they stand wrongly in some way
// other than missing or out of order.
QString markerPlaceText(const PageFault &fault)
{
    // Markers and line numbers are all turned into strings, so that one arg() call can fill the
    // four places.
    const QString begin = QString::fromLatin1(fault.beginMarker);
    const QString end = QString::fromLatin1(fault.endMarker);
    const QString line = QString::number(fault.line);
    const QString otherLine = QString::number(fault.otherLine);
    switch (fault.what) {
    case What::StrayEndMarker:
        return QStringLiteral("holds %1 on line %2, before the pair that %3 on line %4 begins: remove that stray "
                              "end marker.")
            .arg(end, line, begin, otherLine);
    case What::NestedMarkers:
        return QStringLiteral("holds %1 again on line %2, inside the pair that begins on line %3: pairs of markers "
                              "cannot stand inside each other.")
            .arg(begin, line, otherLine);
    case What::MarkersTwice:
        return QStringLiteral("holds the pair %1 and %2 more than once (the first begins on line %3, and a marker "
                              "stands again on line %4): it is not clear which one to fill.")
            .arg(begin, end, otherLine, line);
    default:
        break;
    }
    // CrOnlyLineEnds comes here; it names the two markers and no line numbers.
    return QStringLiteral("ends its lines in CR alone: the lines %1 and %2 must end in LF or CR LF.").arg(begin, end);
}

}  // namespace

QString pageFaultText(const PageFault &fault)
{
    // Worded apart from the other marker faults, since its sentence tells what the page lacks
    // instead of what it holds.
    if (fault.what == What::MarkersMissing || fault.what == What::MarkersOutOfOrder)
        return QStringLiteral("The page %1 does not hold the line %2 and, on a later line, %3. The page was not "
                              "changed.")
            .arg(QDir::toNativeSeparators(fault.path), QString::fromLatin1(fault.beginMarker),
                 QString::fromLatin1(fault.endMarker));
    // These kinds must return before the path is looked at: they name a page by its path too, and
    // would otherwise be told as a fault of a template.
    switch (fault.what) {
    case What::StrayEndMarker:
    case What::NestedMarkers:
    case What::MarkersTwice:
    case What::CrOnlyLineEnds:
        return QStringLiteral("The page %1 %2 The page was not changed.")
            .arg(QDir::toNativeSeparators(fault.path), markerPlaceText(fault));
    default:
        break;
    }
    // A user's template file is named; the built-in page's template is not.
    if (!fault.path.isEmpty())
        return QStringLiteral("The template %1, line %2: %3. No page was written.")
            .arg(QDir::toNativeSeparators(fault.path))
            .arg(fault.line)
            .arg(templateFaultText(fault));
    return QStringLiteral("line %1: %2").arg(fault.line).arg(templateFaultText(fault));
}
