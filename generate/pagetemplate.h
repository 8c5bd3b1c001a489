#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <span>
#include <vector>

// A page written as it is stored, with named slots and conditional text:
//   {{name}}                      a slot, filled in for every page
//   {{if name}} ... {{end}}       text stored only when the condition holds
//   {{if name}} ... {{else}} ... {{end}}
//   {{! note }}                   a note for the reader, never stored
// A line that holds nothing but an if, an else, an end or a note is not stored,
// its line break (LF or CR LF) included. How the rest is stored is the
// template's TemplateEncoding.

// A slot a template may name. A slot with a condition may stand only where that
// condition holds, so that a page never asks for a value that it does not have.
struct TemplateSlot {
    QLatin1String name;
    int condition = -1;  // index into TemplateNames::conditionNames, or -1
};

// The slots and conditions a template may name; a page fills them in by index.
struct TemplateNames {
    std::span<const TemplateSlot> slotNames;
    std::span<const QLatin1String> conditionNames;
};

// The most slots a user's template may hold: a page the size of a few
// hundred captions or alt texts, however long the list's texts are.
constexpr qsizetype mostUserTemplateSlots = 1000;

// How a template's text and the texts filled into its slots are stored.
enum class TemplateEncoding {
    // The built-in page: windows-1252, a character reference for what the code
    // page cannot hold, and every line break CR LF (a file saved with CR LF
    // reads the same as one saved with LF).
    Windows1252CrLf,
    // A user's template: UTF-8, every line break as the template has it, the
    // filled texts as they stand.
    Utf8AsWritten,
};

// A template turned once into runs of stored bytes and the slots and
// conditions between them, so that a page is mostly copied.
class PageTemplate
{
public:
    // Turns text into runs (a byte order mark at its start is skipped). On
    // failure a PageFault names the line and what is wrong there (an unknown
    // name, an if without end, a slot outside its condition, an unclosed tag;
    // for Utf8AsWritten, a slot past mostUserTemplateSlots), and there is no
    // template.
    static Result<PageTemplate> compile(QStringView text, const TemplateNames &names,
                                        TemplateEncoding encoding = TemplateEncoding::Windows1252CrLf);

    // Appends the page to out: the runs, each slot's text from values in the
    // template's encoding, and only the text whose conditions hold. values and
    // conditions are indexed as the names the template was compiled with.
    void append(QByteArray &out, std::span<const QStringView> values, std::span<const bool> conditions) const;

    // The bytes of every run, whichever conditions hold: room enough for a page
    // but for its slots.
    qsizetype fixedSize() const { return m_fixed.size(); }

    // Whether the template names the slot of that index anywhere, whether or
    // not its condition holds on a page.
    bool namesSlot(int slot) const;

    // Whether page begins with the bytes every page of the template begins
    // with (the fixed text before its first slot or condition) and ends with
    // the bytes every page ends with (the fixed text after its last). A
    // template whose pages share no such bytes frames no page.
    bool framesPage(QByteArrayView page) const;

    // The line break the page stores: CR LF for Windows1252CrLf; for
    // Utf8AsWritten the template's first one, LF when it has none.
    QLatin1String lineBreak() const { return m_crLf ? QLatin1String("\r\n") : QLatin1String("\n"); }

private:
    struct Step {
        enum class Kind { Fixed, Slot, Unless, Jump } kind;
        qsizetype offset = 0;    // Fixed: where its bytes start in m_fixed
        qsizetype length = 0;    // Fixed: how many
        int index = 0;           // Slot: the slot; Unless: the condition
        std::size_t target = 0;  // Unless, Jump: the step to go on at
    };
    friend class TemplateCompiler;

    QByteArray m_fixed;
    std::vector<Step> m_steps;
    TemplateEncoding m_encoding = TemplateEncoding::Windows1252CrLf;
    bool m_crLf = true;
};
