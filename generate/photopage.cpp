/*
 * Builds the bytes of one photo's page by filling a template held in the program. The template is
 * compiled on first use, and building and the frame check share the result. To build, the page's
 * fields become an array of text views and an array of flags, both indexed by the enums that also
 * order the name tables, and the template appends its output to the caller's buffer. The views
 * borrow from the page, the scratch strings and the digit buffers, so these must outlive that
 * append.
 */
#include "generate/photopage.h"

#include "generate/pagetemplate.h"
#include "generate/urlname.h"
#include "generated/photopagehtml.h"
#include "text/textfile.h"

#include <array>

namespace {

// The slots and conditions of photopage.html, by their index in the tables below.
enum Slot { Title, IndexLink, ImageName, AltText, FullSizeName, Width, Height, PreviousPage, NextPage, SlotCount };
enum Condition { FullSize, Previous, Next, ConditionCount };

// Steps keep only indexes, so each name must stand at its enumerator's position: with two swapped,
// an if would test the other's flag.
constexpr std::array<QLatin1String, ConditionCount> photoPageConditions{
    QLatin1String("fullSize"), QLatin1String("previous"), QLatin1String("next")};

// The three slots with a condition are those filled from optionals; compile() refuses a template
// that names one outside its if.
constexpr std::array<TemplateSlot, SlotCount> photoPageSlots{
    TemplateSlot{QLatin1String("title")},
    TemplateSlot{QLatin1String("indexLink")},
    TemplateSlot{QLatin1String("imageName")},
    TemplateSlot{QLatin1String("altText")},
    TemplateSlot{QLatin1String("fullSizeName"), FullSize},
    TemplateSlot{QLatin1String("width")},
    TemplateSlot{QLatin1String("height")},
    TemplateSlot{QLatin1String("previousPage"), Previous},
    TemplateSlot{QLatin1String("nextPage"), Next},
};

// The template is part of the program: one that does not compile is a fault
// of the build, which the page tests show at once.
const PageTemplate &photoPageTemplate()
{
    static const PageTemplate page = [] {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(photoPageHtml), sizeof photoPageHtml);
        Result<PageTemplate> compiled = PageTemplate::compile(text, {photoPageSlots, photoPageConditions});
        if (!compiled.ok()) {
            const PageFault &fault = std::get<PageFault>(compiled.fault());
            qFatal("generate/photopage.html, line %lld: template fault %d \"%s\"", static_cast<long long>(fault.line),
                   int(fault.what), qPrintable(fault.name));
        }
        return std::move(compiled).value();
    }();
    return page;
}

// The decimal digits of n, as NumberText writes them, without making a string.
class Digits
{
public:
    explicit Digits(int n)
    {
        // Negating as unsigned keeps the lowest int from overflowing. Digits fill the buffer from
        // its end: -40 puts '0' at 11, '4' at 10 and '-' at 9, a view of three characters. The
        // longest int takes 11.
        unsigned magnitude = n < 0 ? 0u - unsigned(n) : unsigned(n);
        // The body runs once even for 0, which gives "0" and not an empty text.
        do {
            m_digits[--m_start] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (n < 0)
            m_digits[--m_start] = u'-';
    }
    QStringView view() const { return QStringView(m_digits.data() + m_start, m_digits.size() - m_start); }

private:
    std::array<char16_t, 12> m_digits{};
    std::size_t m_start = 12;
};

QStringView orEmpty(const std::optional<QString> &text)
{
    return text ? QStringView(*text) : QStringView();
}

}  // namespace

void buildPhotoPageBytes(const PhotoPage &page, QByteArray &out)
{
    const PageTemplate &pageTemplate = photoPageTemplate();
    const Digits width(page.width);
    const Digits height(page.height);
    // The file names stand in src and href attributes; an ordinary name needs
    // nothing written otherwise and takes no scratch text.
    QString imageScratch, fullSizeScratch, previousScratch, nextScratch;
    std::array<QStringView, SlotCount> values;
    values[Title] = page.title;
    values[IndexLink] = page.indexLink;
    values[ImageName] = urlNameInAttribute(page.imageName, imageScratch);
    values[AltText] = page.altText;
    values[FullSizeName] = urlNameInAttribute(orEmpty(page.fullSizeName), fullSizeScratch);
    values[Width] = width.view();
    values[Height] = height.view();
    values[PreviousPage] = urlNameInAttribute(orEmpty(page.previousPage), previousScratch);
    values[NextPage] = urlNameInAttribute(orEmpty(page.nextPage), nextScratch);
    std::array<bool, ConditionCount> conditions;
    // The flags come from the same optionals as the values, so the empty view of an absent name is
    // never written.
    conditions[FullSize] = page.fullSizeName.has_value();
    conditions[Previous] = page.previousPage.has_value();
    conditions[Next] = page.nextPage.has_value();

    out.truncate(0);
    // The 1024 is a first allowance for the slot texts, not a limit: longer ones make out grow.
    out.reserve(pageTemplate.fixedSize() + 1024);
    pageTemplate.append(out, values, conditions);
}

QByteArray photoPageBytes(const PhotoPage &page)
{
    QByteArray bytes;
    buildPhotoPageBytes(page, bytes);
    return bytes;
}

QStringList photoPageLines(const PhotoPage &page)
{
    return textFileLines(photoPageBytes(page));
}

bool framedAsPhotoPage(QByteArrayView bytes)
{
    return photoPageTemplate().framesPage(bytes);
}
