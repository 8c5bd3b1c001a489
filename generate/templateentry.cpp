/*
 * Turns one entry into the texts and conditions that a compiled template is filled with. The
 * enums, the two name tables and the arrays built for each entry share the same indexes, so a
 * template must have been compiled with the names given out here before it is filled or asked
 * about its slots. Filling goes in three steps: the texts are made, views of them are collected,
 * and both views and conditions go to the template, which appends to the output.
 */
#include "generate/templateentry.h"

#include "generate/doublesizename.h"
#include "generate/urlname.h"

#include <array>

namespace {

// The slots and conditions of a user's template, by their index in the tables below.
enum Slot {
    Title,
    IndexLink,
    Indent,
    ImageName,
    AltText,
    FullSizeName,
    Width,
    Height,
    ThumbName,
    ThumbWidth,
    ThumbHeight,
    Thumb2xName,
    Captions,
    PageName,
    PageLink,
    ThumbLink,
    Thumb2xLink,
    Number,
    Count,
    PreviousPage,
    NextPage,
    PreviousImage,
    NextImage,
    // Stays last, since it gives the size of the slot table and of the arrays filled for each
    // entry.
    SlotCount
};
enum Condition { FullSize, Previous, Next, HasCaptions, ConditionCount };

constexpr std::array<QLatin1String, ConditionCount> entryConditions{
    QLatin1String("fullSize"), QLatin1String("previous"), QLatin1String("next"), QLatin1String("captions")};

// In the order of Slot: a row out of place still compiles but puts one slot's text under another's
// name. The rows with a condition are those whose text comes from an optional field.
constexpr std::array<TemplateSlot, SlotCount> entrySlots{
    TemplateSlot{QLatin1String("title")},           TemplateSlot{QLatin1String("indexLink")},
    TemplateSlot{QLatin1String("indent")},          TemplateSlot{QLatin1String("imageName")},
    TemplateSlot{QLatin1String("altText")},         TemplateSlot{QLatin1String("fullSizeName"), FullSize},
    TemplateSlot{QLatin1String("width")},           TemplateSlot{QLatin1String("height")},
    TemplateSlot{QLatin1String("thumbName")},       TemplateSlot{QLatin1String("thumbWidth")},
    TemplateSlot{QLatin1String("thumbHeight")},     TemplateSlot{QLatin1String("thumb2xName")},
    TemplateSlot{QLatin1String("captions")},        TemplateSlot{QLatin1String("pageName")},
    TemplateSlot{QLatin1String("pageLink")},        TemplateSlot{QLatin1String("thumbLink")},
    TemplateSlot{QLatin1String("thumb2xLink")},     TemplateSlot{QLatin1String("number")},
    TemplateSlot{QLatin1String("count")},           TemplateSlot{QLatin1String("previousPage"), Previous},
    TemplateSlot{QLatin1String("nextPage"), Next},  TemplateSlot{QLatin1String("previousImage"), Previous},
    TemplateSlot{QLatin1String("nextImage"), Next},
};

// An absent name gives an empty text; the matching condition is what tells it from a present one.
QString fileName(const std::optional<QString> &name)
{
    return name ? urlNameInAttribute(*name) : QString();
}

}  // namespace

const TemplateNames &templateEntryNames()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const TemplateNames names{entrySlots, entryConditions};
    return names;
}

bool namesDoubleSizeThumbnail(const PageTemplate &compiled)
{
    // Both slots are filled from the same doubled name, so either one means that thumbnail is
    // used.
    return compiled.namesSlot(Thumb2xName) || compiled.namesSlot(Thumb2xLink);
}

void appendTemplateEntry(const PageTemplate &compiled, const TemplateEntry &entry, QByteArray &out)
{
    const QString thumb2xName = doubleSizeName(entry.thumbName);
    std::array<QString, SlotCount> texts;
    texts[Title] = entry.title;
    texts[IndexLink] = entry.indexLink;
    texts[Indent] = entry.indent;
    // Judged with no path in front, unlike the link slots below.
    texts[ImageName] = urlNameInAttribute(entry.imageName);
    texts[AltText] = entry.altText;
    texts[FullSizeName] = fileName(entry.fullSizeName);
    texts[Width] = QString::number(entry.width);
    texts[Height] = QString::number(entry.height);
    texts[ThumbName] = urlNameInAttribute(entry.thumbName);
    texts[ThumbWidth] = QString::number(entry.thumbWidth);
    texts[ThumbHeight] = QString::number(entry.thumbHeight);
    texts[Thumb2xName] = urlNameInAttribute(thumb2xName);
    texts[Captions] = entry.captions.join(compiled.lineBreak());
    texts[PageName] = urlNameInAttribute(entry.pageName);
    // The addresses the built-in index block writes: the web path as typed,
    // then the file name.
    texts[PageLink] = entry.graphicsPath + urlNameInAttributeAfter(entry.graphicsPath, entry.pageName);
    // For example, "thumbs/" and "a#1.jpg" give "thumbs/a%231.jpg".
    texts[ThumbLink] = entry.thumbnailPath + urlNameInAttributeAfter(entry.thumbnailPath, entry.thumbName);
    texts[Thumb2xLink] = entry.thumbnailPath + urlNameInAttributeAfter(entry.thumbnailPath, thumb2xName);
    texts[Number] = QString::number(entry.number);
    texts[Count] = QString::number(entry.count);
    texts[PreviousPage] = fileName(entry.previousPage);
    texts[NextPage] = fileName(entry.nextPage);
    texts[PreviousImage] = fileName(entry.previousImage);
    texts[NextImage] = fileName(entry.nextImage);

    // These are only views, so texts must stay alive and unchanged until append returns.
    std::array<QStringView, SlotCount> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = texts[i];
    // Starts without values, so each Condition needs its own assignment before append reads the
    // array.
    std::array<bool, ConditionCount> conditions;
    conditions[FullSize] = entry.fullSizeName.has_value();
    // The page alone decides: a previousImage without a previousPage leaves this false.
    conditions[Previous] = entry.previousPage.has_value();
    conditions[Next] = entry.nextPage.has_value();
    conditions[HasCaptions] = !entry.captions.isEmpty();
    compiled.append(out, values, conditions);
}
