#include "messages/faulttext.h"

#include <QDir>

namespace {

using What = PageFault::What;

// What is wrong at the template's line, after "line N: ".
QString templateFaultText(const PageFault &fault)
{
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
    case What::MarkersMissing:
    case What::MarkersOutOfOrder:
        break;
    }
    return {};
}

}  // namespace

QString pageFaultText(const PageFault &fault)
{
    if (fault.what == What::MarkersMissing || fault.what == What::MarkersOutOfOrder)
        return QStringLiteral("The page %1 does not hold the line %2 and, on a later line, %3. The page was not "
                              "changed.")
            .arg(QDir::toNativeSeparators(fault.path), QString::fromLatin1(fault.beginMarker),
                 QString::fromLatin1(fault.endMarker));
    return QStringLiteral("line %1: %2").arg(fault.line).arg(templateFaultText(fault));
}
