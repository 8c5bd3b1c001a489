/*
 * Turns a photo's metadata date, or the date in its file name, into one number of seconds and
 * sorts photos by it. A name goes through the patterns to a checked clock reading and then to
 * seconds; takenKeyOf skips that path when metadata already gives the seconds. takenOrderOf
 * compares through takenBefore and returns positions, so names and keys stay where they are and
 * must run in step.
 */
#include "photolist/takenorder.h"

#include "photolist/listmerge.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The names' forms, each at the start of a name, with the year, month, day
// and, but for a date-only form, hour, minute and second as groups. A name
// that only looks alike (IMG_1234, DSC_20240512) matches none.
const std::array<QRegularExpression, 6> &nameForms()
{
    static const std::array<QRegularExpression, 6> forms{
        // IMG_20240512_123456, PXL_20240512_123456789, VID_, MVIMG_, PANO_
        QRegularExpression(QStringLiteral("^(?:IMG|VID|PXL|MVIMG|PANO)_(\\d{4})(\\d{2})(\\d{2})_(\\d{2})(\\d{2})(\\d{2})")),
        // 20240512_123456 (many phones), not a longer run of digits
        QRegularExpression(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})_(\\d{2})(\\d{2})(\\d{2})(?!\\d)")),
        // Screenshot_2024-05-12-12-34-56
        QRegularExpression(QStringLiteral("^Screenshot_(\\d{4})-(\\d{2})-(\\d{2})-(\\d{2})-(\\d{2})-(\\d{2})")),
        // Screenshot_20240512-123456
        QRegularExpression(QStringLiteral("^Screenshot_(\\d{4})(\\d{2})(\\d{2})-(\\d{2})(\\d{2})(\\d{2})")),
        // signal-2024-05-12-123456, signal-2024-05-12-12-34-56
        QRegularExpression(QStringLiteral("^signal-(\\d{4})-(\\d{2})-(\\d{2})-(\\d{2})-?(\\d{2})-?(\\d{2})")),
        // IMG-20240512-WA0001: the date only
        QRegularExpression(QStringLiteral("^(?:IMG|VID)-(\\d{4})(\\d{2})(\\d{2})-WA\\d")),
    };
    return forms;
}

constexpr int earliestYear = 1970;
constexpr int latestYear = 2099;

std::optional<ClockReading> readingOfMatch(const QRegularExpressionMatch &match)
{
    // The date-only form has three groups, so groups 4 to 6 lie past the last captured index and
    // read as 0: IMG-20240512-WA0001 becomes midnight on 12 May 2024.
    const auto number = [&](int group) { return group <= match.lastCapturedIndex() ? match.capturedView(group).toInt() : 0; };
    const ClockReading reading{number(1), number(2), number(3), number(4), number(5), number(6)};
    // The patterns check only the digits' layout, so 20240231_250000 gets this far and is refused
    // here for its day and its hour.
    if (reading.year < earliestYear || reading.year > latestYear
        || !QDate::isValid(reading.year, reading.month, reading.day)
        || !QTime::isValid(reading.hour, reading.minute, reading.second))
        return std::nullopt;
    return reading;
}

}  // namespace

std::optional<ClockReading> clockReadingInName(QStringView name)
{
    for (const QRegularExpression &form : nameForms()) {
        const QRegularExpressionMatch match = form.match(name);
        // The first matching form decides: if its date is impossible, the name gives none and no
        // later form is tried.
        if (match.hasMatch())
            return readingOfMatch(match);
    }
    return std::nullopt;
}

qint64 takenSecondsOf(const ClockReading &reading, std::optional<int> utcOffsetMinutes)
{
    const QDate date(reading.year, reading.month, reading.day);
    const QTime time(reading.hour, reading.minute, reading.second);
    if (!utcOffsetMinutes)
        return QDateTime(date, time).toSecsSinceEpoch();
    constexpr qint64 julianDayOf1970 = 2440588;
    const qint64 clockSeconds = (date.toJulianDay() - julianDayOf1970) * 86400 + time.msecsSinceStartOfDay() / 1000;
    // An offset ahead of UTC is positive, so it is taken off: 12:00 at +120 minutes is 10:00 UTC,
    // 7200 seconds less.
    return clockSeconds - qint64(*utcOffsetMinutes) * 60;
}

TakenKey takenKeyOf(const QString &name, std::optional<qint64> metadataSeconds)
{
    if (metadataSeconds)
        return {metadataSeconds};
    if (const std::optional<ClockReading> reading = clockReadingInName(name))
        return {takenSecondsOf(*reading, std::nullopt)};
    return {};
}

bool takenBefore(const QString &a, const TakenKey &keyA, const QString &b, const TakenKey &keyB)
{
    if (keyA.seconds.has_value() != keyB.seconds.has_value())
        return keyA.seconds.has_value();
    // Past the test above, both keys have seconds or neither does, so checking keyA is enough
    // before reading keyB.
    if (keyA.seconds && *keyA.seconds != *keyB.seconds)
        return *keyA.seconds < *keyB.seconds;
    return comesBeforeInListing(a, b);
}

std::vector<qsizetype> takenOrderOf(const QStringList &names, const std::vector<TakenKey> &keys)
{
    std::vector<qsizetype> order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // keys is indexed without a bounds check, so it needs at least one key per name.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return takenBefore(names.at(a), keys[std::size_t(a)], names.at(b), keys[std::size_t(b)]);
    });
    return order;
}
