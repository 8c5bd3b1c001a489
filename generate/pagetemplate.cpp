#include "generate/pagetemplate.h"

#include "text/windows1252.h"

#include <algorithm>
#include <optional>

namespace {

constexpr QLatin1String tagOpen("{{");
constexpr QLatin1String tagClose("}}");

// The index of the entry whose name is name, or none.
template<typename Entries, typename NameOf>
std::optional<int> indexOfName(const Entries &entries, QStringView name, NameOf nameOf)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (name == nameOf(entries[i]))
            return int(i);
    }
    return std::nullopt;
}

}  // namespace

// Reads a template from its start to its end once, writing the runs and the
// steps of the page as it goes.
class TemplateCompiler
{
public:
    TemplateCompiler(QStringView text, const TemplateNames &names, TemplateEncoding encoding)
        : m_text(text)
        , m_names(names)
    {
        m_page.m_encoding = encoding;
    }

    Result<PageTemplate> compile()
    {
        qsizetype pos = 0;
        while (!m_fault && pos < m_text.size()) {
            const qsizetype open = m_text.indexOf(tagOpen, pos);
            if (open < 0) {
                addFixed(m_text.sliced(pos));
                break;
            }
            addFixed(m_text.sliced(pos, open - pos));
            pos = readTag(open);
        }
        if (!m_fault && !m_open.empty())
            fail(m_open.back().at, PageFault::What::IfWithoutEnd);
        if (m_fault)
            return *m_fault;
        return std::move(m_page);
    }

private:
    using Step = PageTemplate::Step;

    // An if whose end has not come yet.
    struct OpenIf {
        int condition;
        std::size_t unless;               // its Unless step
        std::optional<std::size_t> jump;  // the Jump step of its else, once there is one
        qsizetype at;                     // where it stands in the text
    };

    // Reads the tag that opens at open; returns where the text goes on.
    qsizetype readTag(qsizetype open)
    {
        const qsizetype close = m_text.indexOf(tagClose, open + tagOpen.size());
        if (close < 0) {
            fail(open, PageFault::What::UnclosedTag);
            return m_text.size();
        }
        const QStringView tag = m_text.sliced(open + tagOpen.size(), close - open - tagOpen.size()).trimmed();
        const qsizetype next = close + tagClose.size();
        // A note says nothing to the page.
        if (tag.startsWith(QLatin1Char('!')))
            return pastLineOf(open, next);
        // Text after any other tag follows another step or is jumped to: it
        // starts a run of its own.
        m_textJoinsLastRun = false;
        if (tag.startsWith(QLatin1String("if "))) {
            openIf(tag.sliced(3).trimmed(), open);
        } else if (tag == QLatin1String("else")) {
            readElse(open);
        } else if (tag == QLatin1String("end")) {
            readEnd(open);
        } else {
            addSlot(tag, open);
            return next;
        }
        return pastLineOf(open, next);
    }

    // Where the text goes on after a tag that is not a slot: a line of nothing
    // but the tag leaves no line behind, whether it ends in LF or CR LF.
    qsizetype pastLineOf(qsizetype open, qsizetype next) const
    {
        const bool startsLine = open == 0 || m_text.at(open - 1) == QLatin1Char('\n');
        if (!startsLine)
            return next;
        const QStringView rest = m_text.sliced(next);
        if (rest.startsWith(QLatin1Char('\n')))
            return next + 1;
        if (rest.startsWith(QLatin1String("\r\n")))
            return next + 2;
        return next;
    }

    void openIf(QStringView name, qsizetype at)
    {
        const std::optional<int> condition = indexOfName(m_names.conditionNames, name,
                                                         [](QLatin1String condition) { return condition; });
        if (!condition) {
            fail(at, PageFault::What::UnknownCondition, name);
            return;
        }
        m_open.push_back({*condition, m_page.m_steps.size(), std::nullopt, at});
        m_page.m_steps.push_back({.kind = Step::Kind::Unless, .index = *condition});
    }

    void readElse(qsizetype at)
    {
        if (m_open.empty() || m_open.back().jump) {
            fail(at, PageFault::What::ElseWithoutIf);
            return;
        }
        OpenIf &open = m_open.back();
        open.jump = m_page.m_steps.size();
        m_page.m_steps.push_back({.kind = Step::Kind::Jump});
        m_page.m_steps[open.unless].target = m_page.m_steps.size();
    }

    void readEnd(qsizetype at)
    {
        if (m_open.empty()) {
            fail(at, PageFault::What::EndWithoutIf);
            return;
        }
        const OpenIf &open = m_open.back();
        m_page.m_steps[open.jump ? *open.jump : open.unless].target = m_page.m_steps.size();
        m_open.pop_back();
    }

    void addSlot(QStringView name, qsizetype at)
    {
        const std::optional<int> slot = indexOfName(m_names.slotNames, name,
                                                    [](const TemplateSlot &slot) { return slot.name; });
        if (!slot) {
            fail(at, PageFault::What::UnknownSlot, name);
            return;
        }
        // A user's template fills its slots on every page: so many that a
        // page would grow without bound from the list's texts are refused.
        if (m_page.m_encoding == TemplateEncoding::Utf8AsWritten && m_slotCount == mostUserTemplateSlots) {
            fail(at, PageFault::What::TooManySlots);
            return;
        }
        ++m_slotCount;
        const int needed = m_names.slotNames[std::size_t(*slot)].condition;
        if (needed >= 0 && !holds(needed)) {
            fail(at, PageFault::What::SlotOutsideCondition, name, m_names.conditionNames[std::size_t(needed)]);
            return;
        }
        m_page.m_steps.push_back({.kind = Step::Kind::Slot, .index = *slot});
    }

    // Whether text at this point is stored only when the condition holds.
    bool holds(int condition) const
    {
        for (const OpenIf &open : m_open) {
            if (open.condition == condition && !open.jump)
                return true;
        }
        return false;
    }

    // Stores text as the page stores it, joined to the run before it when no
    // slot or condition stands between them.
    void addFixed(QStringView text)
    {
        if (text.isEmpty())
            return;
        const qsizetype offset = m_page.m_fixed.size();
        if (m_page.m_encoding == TemplateEncoding::Utf8AsWritten)
            m_page.m_fixed.append(text.toUtf8());
        else
            appendWindows1252CrLf(text);
        std::vector<Step> &steps = m_page.m_steps;
        if (m_textJoinsLastRun) {
            steps.back().length = m_page.m_fixed.size() - steps.back().offset;
            return;
        }
        steps.push_back({.kind = Step::Kind::Fixed, .offset = offset, .length = m_page.m_fixed.size() - offset});
        m_textJoinsLastRun = true;
    }

    // The built-in page's text: windows-1252, every line break CR LF.
    void appendWindows1252CrLf(QStringView text)
    {
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = text.size();
            appendWindows1252(m_page.m_fixed, text.sliced(start, end - start), Unencodable::CharacterReference);
            if (end < text.size())
                m_page.m_fixed.append("\r\n", 2);
            start = end + 1;
        }
    }

    // Keeps the first fault, with the line it stands on and the names it is about.
    void fail(qsizetype at, PageFault::What what, QStringView name = {}, QLatin1String condition = {})
    {
        if (m_fault)
            return;
        PageFault fault;
        fault.what = what;
        fault.line = m_text.first(at).count(QLatin1Char('\n')) + 1;
        fault.name = name.toString();
        fault.condition = condition;
        m_fault = std::move(fault);
    }

    QStringView m_text;
    const TemplateNames &m_names;
    PageTemplate m_page;
    std::vector<OpenIf> m_open;
    bool m_textJoinsLastRun = false;  // the last step is a run that text may grow
    qsizetype m_slotCount = 0;
    std::optional<PageFault> m_fault;
};

Result<PageTemplate> PageTemplate::compile(QStringView text, const TemplateNames &names, TemplateEncoding encoding)
{
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    if (encoding == TemplateEncoding::Utf8AsWritten) {
        Result<PageTemplate> compiled = TemplateCompiler(text, names, encoding).compile();
        if (compiled.ok()) {
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
            compiled->m_crLf = lineEnd > 0 && text.at(lineEnd - 1) == QLatin1Char('\r');
        }
        return compiled;
    }
    // The file may have been saved with CR LF; the page has its own line breaks.
    QString plain = text.toString();
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return TemplateCompiler(plain, names, encoding).compile();
}

bool PageTemplate::namesSlot(int slot) const
{
    return std::any_of(m_steps.cbegin(), m_steps.cend(),
                       [slot](const Step &step) { return step.kind == Step::Kind::Slot && step.index == slot; });
}

bool PageTemplate::framesPage(QByteArrayView page) const
{
    // The head runs up to the first step that is not fixed text; the tail
    // starts past the last such step and past every step a jump lands on,
    // so that no page skips a byte of either.
    std::size_t headEnd = 0;
    while (headEnd < m_steps.size() && m_steps[headEnd].kind == Step::Kind::Fixed)
        ++headEnd;
    std::size_t tailStart = headEnd;
    for (std::size_t i = headEnd; i < m_steps.size(); ++i) {
        const Step &step = m_steps[i];
        if (step.kind != Step::Kind::Fixed)
            tailStart = std::max(tailStart, i + 1);
        if (step.kind == Step::Kind::Unless || step.kind == Step::Kind::Jump)
            tailStart = std::max(tailStart, step.target);
    }
    QByteArray head;
    QByteArray tail;
    for (std::size_t i = 0; i < headEnd; ++i)
        head.append(m_fixed.constData() + m_steps[i].offset, m_steps[i].length);
    for (std::size_t i = std::min(tailStart, m_steps.size()); i < m_steps.size(); ++i)
        tail.append(m_fixed.constData() + m_steps[i].offset, m_steps[i].length);
    if (headEnd == m_steps.size())
        return page == QByteArrayView(head) && !head.isEmpty();
    if (head.isEmpty() && tail.isEmpty())
        return false;
    return page.size() >= head.size() + tail.size() && page.startsWith(head) && page.endsWith(tail);
}

void PageTemplate::append(QByteArray &out, std::span<const QStringView> values, std::span<const bool> conditions) const
{
    for (std::size_t i = 0; i < m_steps.size();) {
        const Step &step = m_steps[i];
        switch (step.kind) {
        case Step::Kind::Fixed:
            out.append(m_fixed.constData() + step.offset, step.length);
            ++i;
            break;
        case Step::Kind::Slot:
            if (m_encoding == TemplateEncoding::Utf8AsWritten)
                out.append(values[std::size_t(step.index)].toUtf8());
            else
                appendWindows1252(out, values[std::size_t(step.index)], Unencodable::CharacterReference);
            ++i;
            break;
        case Step::Kind::Unless:
            i = conditions[std::size_t(step.index)] ? i + 1 : step.target;
            break;
        case Step::Kind::Jump:
            i = step.target;
            break;
        }
    }
}
