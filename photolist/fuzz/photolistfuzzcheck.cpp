/*
 * Turns fuzzer bytes into a list text with settings and checks what ParsePhotoList makes of them.
 * photoListFault parses up to three times: the text alone, the text followed by itself, and the
 * entries written out afresh by cleanListOf. The first result goes through photoListParseFault
 * and, entry by entry, entryFault; the other two are compared with the first by firstDifference. A
 * fault comes back as a text, and an empty text means that none was found.
 */
#include "photolist/fuzz/photolistfuzzcheck.h"

#include "text/windows1252.h"

#include <QByteArrayView>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace {

constexpr QChar CR = QLatin1Char('\r');

// A byte below 240 gives a small count; the sixteen above it the awkward ones.
constexpr std::array<int, 16> oddCaptionLines{
    -1,    -2,    -7,    -32768, std::numeric_limits<int>::min(), 8, 9, 16, 100, 1000, 32765,
    32766, 32767, 32768, 65535,  std::numeric_limits<int>::max()};
// The shifts by 40 and 60 need a 64-bit qsizetype; with a 32-bit one this constant would not
// compile.
constexpr std::array<qsizetype, 16> oddSuffixLengths{16,
                                                     20,
                                                     31,
                                                     32,
                                                     33,
                                                     64,
                                                     100,
                                                     255,
                                                     1000,
                                                     32767,
                                                     32768,
                                                     65535,
                                                     qsizetype(1) << 20,
                                                     std::numeric_limits<int>::max(),
                                                     qsizetype(1) << 40,
                                                     qsizetype(1) << 60};

int captionLinesOf(std::uint8_t byte)
{
    // Byte 239 gives 239 % 8 = 7, byte 240 the table's first value, -1, and byte 255 its last. The
    // table must keep 16 values for the index to stay inside it.
    return byte < 240 ? byte % 8 : oddCaptionLines[byte - 240];
}

qsizetype suffixLengthOf(std::uint8_t byte)
{
    // The remainder covers 0 to 15, and the table goes on from 16: byte 20 gives 4, byte 240 gives
    // 16.
    return byte < 240 ? byte % 16 : oddSuffixLengths[byte - 240];
}

// Any UTF-16 units, lone surrogates and noncharacters included; an odd last byte is dropped.
QString utf16LittleEndian(QByteArrayView bytes)
{
    // The characters start out uninitialized, so the loop has to set each one.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    // The low byte comes first: 0x41 0x00 gives U+0041. The casts to uint8_t keep a byte above 127
    // from being sign-extended, which would set the bits of the high byte.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
    return text;
}

QString decodedText(std::uint8_t how, QByteArrayView bytes)
{
    // Only the two lowest bits count here; photoListFuzzInput reads the next one as
    // checkIntermediate. A first byte of 6 thus means UTF-16 with the intermediate check on.
    switch (how & 3) {
    case 1:
        return QString::fromUtf8(bytes);
    case 2:
        return utf16LittleEndian(bytes);
    case 3:
        // An LF that already follows a CR gets another one, so CR LF becomes CR CR LF.
        return fromWindows1252(bytes).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    default:
        return fromWindows1252(bytes);
    }
}

bool sameEntry(const PhotoEntry &a, const PhotoEntry &b)
{
    return a.ImageName == b.ImageName && a.ThumbName == b.ThumbName && a.AltText == b.AltText
        && a.Captions == b.Captions && a.hasFullSizeName == b.hasFullSizeName && a.FullSizeName == b.FullSizeName;
}

// The first entry in which two lists differ, or -1 when they hold the same entries.
qsizetype firstDifference(const PhotoList &a, const PhotoList &b)
{
    const qsizetype common = qMin(a.EntryCount(), b.EntryCount());
    for (qsizetype k = 0; k < common; ++k) {
        if (!sameEntry(a.entries[k], b.entries[k]))
            return k;
    }
    // Lists that agree as far as the shorter one reaches differ where it ends: 2 entries against 3
    // give index 2.
    return a.EntryCount() == b.EntryCount() ? -1 : common;
}

// The entries as directory reading lays a list out: keywords and quotes around
// each value, an empty line between two blocks, "END" at the end.
QString cleanListOf(const std::vector<PhotoEntry> &entries)
{
    QString list;
    for (const PhotoEntry &entry : entries) {
        // The empty line goes before each block but the first, so "END" follows the last block
        // directly.
        if (!list.isEmpty())
            list.append(u"\r\n");
        // The full-size name is not written, as it is derived from the image name on reading.
        // sameEntry still compares it, so a wrong derivation shows up.
        list += QStringLiteral("image=\"") + entry.ImageName + QStringLiteral("\"\r\nthumb=\"") + entry.ThumbName
            + QStringLiteral("\"\r\nalt=\"") + entry.AltText + QStringLiteral("\"\r\n");
        for (const QString &caption : entry.Captions)
            list += caption + QStringLiteral("\r\n");
    }
    list.append(u"END");
    return list;
}

QString entryFault(const PhotoEntry &entry, const PhotoListSettings &settings, qsizetype captionLines)
{
    if (entry.Captions.size() != captionLines)
        return QStringLiteral("%1 caption lines, %2 expected").arg(entry.Captions.size()).arg(captionLines);
    const QStringList values = QStringList{entry.ImageName, entry.ThumbName, entry.AltText, entry.FullSizeName}
        + entry.Captions;
    for (const QString &value : values) {
        // A CR ends a line of the list, so a value holding one would have run past its own line.
        if (value.contains(CR))
            return QStringLiteral("a value holds a CR: \"%1\"").arg(value);
    }
    if (entry.hasFullSizeName != settings.checkIntermediate)
        return QStringLiteral("a full-size name %1").arg(entry.hasFullSizeName ? "not asked for" : "missing");
    if (!entry.hasFullSizeName)
        return entry.FullSizeName.isEmpty() ? QString() : QStringLiteral("a full-size name without the flag");
    // The full-size name is the image name with the suffix taken out before its last four
    // characters. With a suffix length of 4, "a_int.jpg" keeps 9 - 4 - 4 = 1 character in front
    // and gives "a.jpg".
    const qsizetype kept = entry.ImageName.size() - settings.intermediateSuffixLength - 4;
    // Has to come before first(kept) and last(4), which need a name long enough for them.
    if (kept < 0)
        return QStringLiteral("a full-size name from \"%1\", too short for the suffix").arg(entry.ImageName);
    if (entry.FullSizeName != entry.ImageName.first(kept) + entry.ImageName.last(4))
        return QStringLiteral("full-size name \"%1\" of \"%2\"").arg(entry.FullSizeName, entry.ImageName);
    return {};
}

// A fault in a few words, for the fuzzer's report: its kind and where it stands.
QString faultSummary(const Fault &fault)
{
    const ListFault *list = std::get_if<ListFault>(&fault);
    if (!list)
        return QStringLiteral("a fault that is no list fault");
    return QStringLiteral("list fault %1 at entry %2, line %3")
        .arg(int(list->what))
        .arg(list->entry)
        .arg(list->lineNumber);
}

// How a parse of the list again, or of more text, went differently from the first.
QString differenceOf(const PhotoList &first, const Result<PhotoList> &other)
{
    // Called only after a failed parse or a difference, so firstDifference is not -1 here; adding
    // 1 turns the index into an entry number that counts from 1.
    return other.ok() ? QStringLiteral("entry %1").arg(firstDifference(first, *other) + 1)
                      : faultSummary(other.fault());
}

}  // namespace

PhotoListFuzzInput photoListFuzzInput(const std::uint8_t *data, std::size_t size)
{
    const auto byte = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
    PhotoListFuzzInput input;
    input.settings.checkIntermediate = (byte(0) & 4) != 0;
    input.settings.captionLines = captionLinesOf(byte(1));
    input.settings.intermediateSuffixLength = suffixLengthOf(byte(2));
    // With three bytes or fewer there is nothing left for the text, which stays empty.
    if (size > 3)
        input.listText = decodedText(byte(0), QByteArrayView(data + 3, qsizetype(size - 3)));
    return input;
}

QString photoListParseFault(const QString &listText, const PhotoListSettings &settings, const Result<PhotoList> &parse)
{
    // Refusing a list is a right answer too, as long as the fault is a ListFault.
    if (!parse.ok())
        return std::holds_alternative<ListFault>(parse.fault()) ? QString()
                                                                : QStringLiteral("a fault that is no list fault");
    const PhotoList &list = *parse;
    if (!listText.contains(u"END"))
        return QStringLiteral("read without an end marker");
    // Every entry takes its image, thumbnail, alt and caption lines, each with a CR.
    const qsizetype captionLines = qMax(settings.captionLines, 0);
    // With 2 caption lines an entry takes 5 lines, so 4 entries need at least 20 CRs. A negative
    // caption count is taken as none.
    if (list.EntryCount() * (3 + captionLines) > listText.count(CR))
        return QStringLiteral("%1 entries from %2 lines").arg(list.EntryCount()).arg(listText.count(CR));
    for (qsizetype k = 0; k < list.EntryCount(); ++k) {
        const QString fault = entryFault(list.entries[k], settings, captionLines);
        if (!fault.isEmpty())
            return QStringLiteral("entry %1: %2").arg(k + 1).arg(fault);
    }
    return {};
}

QString photoListFault(const QString &listText, const PhotoListSettings &settings)
{
    // The text's own buffer may have room and a terminating zero behind it; a
    // copy of exactly its length has neither.
    const qsizetype length = listText.size();
    const std::unique_ptr<QChar[]> exact(new QChar[std::size_t(length)]);
    std::copy(listText.cbegin(), listText.cend(), exact.get());
    // fromRawData copies nothing, so the buffer must live as long as a string may point into it.
    // Declared before parse, it is destroyed after it.
    const Result<PhotoList> parse = ParsePhotoList(QString::fromRawData(exact.get(), length), settings);

    QString fault = photoListParseFault(listText, settings, parse);
    // An unreadable list stops here: it has no entries to compare, and text behind it might supply
    // what it lacks.
    if (!fault.isEmpty() || !parse.ok())
        return fault;

    // Nothing behind the end marker is read.
    const Result<PhotoList> longer = ParsePhotoList(listText + listText, settings);
    if (!longer.ok() || firstDifference(*parse, *longer) >= 0)
        return QStringLiteral("the list read differently with text behind it: %1").arg(differenceOf(*parse, longer));

    // The settings must be the same as before, or the caption lines would be split up differently.
    const Result<PhotoList> again = ParsePhotoList(cleanListOf(parse->entries), settings);
    if (!again.ok() || firstDifference(*parse, *again) >= 0)
        return QStringLiteral("the entries written out read back differently: %1").arg(differenceOf(*parse, again));
    return {};
}
