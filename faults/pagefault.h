#pragma once

#include <QByteArray>
#include <QString>

// A page that cannot be made: a page template that does not compile, or a
// user's page without the marker lines that generated lines go between.
struct PageFault {
    enum class What {
        // Template faults, at `line` of the template:
        UnclosedTag,           // a tag opened with {{ is not closed with }}
        UnknownCondition,      // name is no condition
        UnknownSlot,           // name is no slot
        SlotOutsideCondition,  // slot `name` stands where `condition` does not hold
        ElseWithoutIf,
        EndWithoutIf,
        IfWithoutEnd,
        NotUtf8,       // a user's template file holds bytes that are not UTF-8 on `line`
        TooManySlots,  // a user's template holds more slots than mostUserTemplateSlots; `line` has the first past it
        // Marker faults of the page at path:
        MarkersMissing,     // beginMarker or endMarker is not in the page
        MarkersOutOfOrder,  // endMarker does not stand on a line after beginMarker's
        StrayEndMarker,  // endMarker on `line` stands before beginMarker on `otherLine`, which a later endMarker closes
        NestedMarkers,   // beginMarker again on `line` before endMarker closes the one on `otherLine`
        MarkersTwice,    // the pair stands more than once: the marker that repeats is again on `line`
        CrOnlyLineEnds,  // the page's lines end in CR alone, so no marker stands on a line of its own
    };
    What what = What::UnclosedTag;
    qsizetype line = 0;       // the template's line, from 1; for a marker fault, the page's line
    qsizetype otherLine = 0;  // for a marker fault, the other marker's line
    QString name;             // the slot or condition named
    QString condition;        // the condition a slot needs
    QByteArray beginMarker;
    QByteArray endMarker;
    QString path;  // the page, or a user's template file; set by the caller that read it
};
