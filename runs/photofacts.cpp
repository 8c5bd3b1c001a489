/*
 * Reads texts and taken times from the metadata of photos, on several threads, and uses them to
 * fill and order new list blocks. newBlocksOf does this at once for the names it gets;
 * fillNewBlocksFromPhotos instead puts callbacks into a merge, which share one TakenKeys so that a
 * photo read for its texts need not be read again to compare dates.
 */
#include "runs/photofacts.h"

#include "files/folderpath.h"
#include "metadata/photometadata.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

std::optional<QString> textOf(const std::optional<std::string> &utf8)
{
    if (!utf8)
        return std::nullopt;
    return QString::fromStdString(*utf8);
}

PhotoOwnTexts ownTextsOf(const MetadataTexts &texts)
{
    PhotoOwnTexts own{textOf(texts.altText), textOf(texts.title()), {}};
    for (const std::string &description : texts.descriptions())
        own.descriptions.append(QString::fromStdString(description));
    return own;
}

std::optional<qint64> takenSecondsOfDate(const std::optional<DateTaken> &date)
{
    if (!date)
        return std::nullopt;
    const ClockReading reading{date->year, date->month, date->day, date->hour, date->minute, date->second};
    return takenSecondsOf(reading, date->utcOffsetMinutes);
}

}  // namespace

// A photo whose metadata cannot be read gives empty facts and no error, so the photos after it are
// still read.
PhotoFacts readPhotoFactsOf(const QString &path)
{
    const MetadataResult read = readPhotoMetadataFile(QFile::encodeName(path).toStdString());
    const auto *metadata = std::get_if<PhotoMetadata>(&read);
    if (!metadata)
        return {};
    return {blockTextsOf(ownTextsOf(metadata->texts)), takenSecondsOfDate(metadata->dateTaken)};
}

std::vector<PhotoFacts> readPhotoFacts(const QString &folder, const QStringList &names)
{
    // Sized before a thread starts: each thread writes only the slot of the index it took, so the
    // vector needs no lock, and facts[k] belongs to names[k] in whatever order the photos finish.
    std::vector<PhotoFacts> facts(std::size_t(names.size()));
    const FolderPath directory(folder);
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        // fetch_add gives each index to one thread: with 3 names the counter hands out 0, 1 and 2,
        // and a thread that gets 3 or more ends.
        for (qsizetype k; (k = next.fetch_add(1)) < names.size();)
            facts[std::size_t(k)] = readPhotoFactsOf(directory.join(names.at(k)));
    };
    // Each photo is read on its own, and most of the time goes to waiting on
    // the disk and to exiv2: one thread per core takes the next photo there is.
    const qsizetype threads = std::min<qsizetype>(names.size(), qMax(1u, std::thread::hardware_concurrency()));
    // The calling thread is one of the count, so the loop starts at 1: a count of 4 starts 3
    // workers, and an empty list starts none.
    std::vector<std::thread> workers;
    try {
        for (qsizetype t = 1; t < threads; ++t)
            workers.emplace_back(work);
    } catch (const std::system_error &) {
        // No more threads to be had: those there are read the rest.
    }
    work();
    // The workers hold references to this function's locals, so they must all end before it
    // returns.
    for (std::thread &worker : workers)
        worker.join();
    return facts;
}

void TakenKeys::remember(const QString &name, std::optional<qint64> takenSeconds)
{
    m_keys.insert(name, takenKeyOf(name, takenSeconds));
}

TakenKey TakenKeys::keyOf(const QString &name)
{
    // The photo is read only for a name without a key yet, and the key is kept for later
    // comparisons.
    auto found = m_keys.find(name);
    if (found == m_keys.end())
        found = m_keys.insert(name, takenKeyOf(name, readPhotoFactsOf(FolderPath(m_folder).join(name)).takenSeconds));
    return *found;
}

NewBlocks newBlocksOf(const QString &folder, const QStringList &names, const NewBlockChoices &choices)
{
    NewBlocks blocks{names, {}};
    const bool byDate = choices.order == ListOrder::ByDateTaken;
    if (!choices.metadataText && !byDate)
        return blocks;
    const std::vector<PhotoFacts> facts = readPhotoFacts(folder, names);
    std::vector<qsizetype> order(std::size_t(names.size()));
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = qsizetype(k);
    if (byDate) {
        std::vector<TakenKey> keys;
        keys.reserve(facts.size());
        for (qsizetype k = 0; k < names.size(); ++k)
            keys.push_back(takenKeyOf(names.at(k), facts[std::size_t(k)].takenSeconds));
        // Holds indexes into names: for a, b, c an order of 2, 0, 1 gives c, a, b. The texts are
        // taken by the same indexes, so each stays with its name.
        order = takenOrderOf(names, keys);
        blocks.names.clear();
        for (const qsizetype k : order)
            blocks.names.append(names.at(k));
    }
    if (choices.metadataText) {
        blocks.texts.reserve(facts.size());
        for (const qsizetype k : order)
            blocks.texts.push_back(facts[std::size_t(k)].texts);
    }
    return blocks;
}

void fillNewBlocksFromPhotos(ListMergeSettings &merge, const NewBlockChoices &choices, TakenKeys &keys,
                             const QString &folder)
{
    const bool byDate = choices.order == ListOrder::ByDateTaken;
    if (!choices.metadataText && !byDate)
        return;
    const bool metadataText = choices.metadataText;
    // Holds keys by reference, so keys must outlive the callbacks in merge, while folder is
    // copied. The times are remembered even without metadataText, when the texts given back stay
    // empty.
    merge.newBlockTexts = [&keys, folder, metadataText](const QStringList &added) {
        const std::vector<PhotoFacts> facts = readPhotoFacts(folder, added);
        std::vector<PhotoBlockTexts> texts;
        for (qsizetype k = 0; k < added.size(); ++k) {
            keys.remember(added.at(k), facts[std::size_t(k)].takenSeconds);
            if (metadataText)
                texts.push_back(facts[std::size_t(k)].texts);
        }
        return texts;
    };
    if (byDate)
        merge.takenBefore = [&keys](const QString &a, const QString &b) { return keys.before(a, b); };
}
