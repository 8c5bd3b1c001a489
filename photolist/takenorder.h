#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The order of photos by when they were taken: the date their metadata gives,
// else the date their file name holds, else none; photos without a date come
// after the others, and photos of one date keep the listing's order.

// A clock reading: a calendar date and a time of day, as a camera wrote it.
struct ClockReading {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const ClockReading &, const ClockReading &) = default;
};

// The date and time a file name holds in one of the forms cameras and phones
// name their photos: IMG_20240512_123456, VID_…, PXL_20240512_123456789,
// MVIMG_…, PANO_…, 20240512_123456, IMG-20240512-WA0001 (the date only),
// Screenshot_2024-05-12-12-34-56, Screenshot_20240512-123456 and
// signal-2024-05-12-123456. Only a real calendar date between 1970 and 2099
// with a real time of day counts; any other name gives none.
std::optional<ClockReading> clockReadingInName(QStringView name);

// When a photo was taken, as one number that orders photos: seconds since
// 1970-01-01 00:00 UTC. A reading with its UTC offset is that instant; one
// without is taken in this computer's time zone.
qint64 takenSecondsOf(const ClockReading &reading, std::optional<int> utcOffsetMinutes);

// What a photo is ordered by: when it was taken, if that is known.
struct TakenKey {
    std::optional<qint64> seconds;
};

// The key of a photo whose metadata gives metadataSeconds (or none): that,
// else the date its name holds, else none.
TakenKey takenKeyOf(const QString &name, std::optional<qint64> metadataSeconds);

// Whether photo a comes before photo b by when they were taken: the earlier
// first; a photo without a date after every photo with one; the same date or
// none, by the listing's order of their names (comesBeforeInListing).
bool takenBefore(const QString &a, const TakenKey &keyA, const QString &b, const TakenKey &keyB);

// names (in the listing's order) ordered by their keys (keys[k] for names[k]):
// the positions in names, the first photo taken first.
std::vector<qsizetype> takenOrderOf(const QStringList &names, const std::vector<TakenKey> &keys);
