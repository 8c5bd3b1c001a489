/*
 * Reads metadata in parallel, the calling thread and its helpers drawing entry indexes from one
 * shared counter until none are left.
 */
#include "runs/checkmetadata.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

MetadataResult metadataOf(const FolderPath &photos, const QString &name)
{
    return readPhotoMetadataFile(QFile::encodeName(photos.join(name)).toStdString());
}

}  // namespace

std::vector<EntryMetadata> readEntriesMetadata(const std::vector<PhotoEntry> &entries, const FolderPath &photos)
{
    std::vector<EntryMetadata> read(entries.size());
    std::atomic<std::size_t> next{0};
    const auto readOn = [&] {
        for (std::size_t i = next.fetch_add(1); i < entries.size(); i = next.fetch_add(1)) {
            // Each index goes to one thread and read is never resized meanwhile, so the slots need
            // no lock.
            read[i].photo = metadataOf(photos, entries[i].ImageName);
            if (entries[i].hasFullSizeName)
                read[i].original = metadataOf(photos, entries[i].FullSizeName);
        }
    };
    // Three entries on eight cores use three threads; an empty list still gives one, the caller's.
    const std::size_t threads = std::clamp<std::size_t>(entries.size(), 1,
                                                        std::size_t(std::max(1, QThread::idealThreadCount())));
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < threads; ++k)
        helpers.emplace_back(readOn);
    readOn();
    // The helpers use this function's locals by reference, so they must end before it returns.
    for (std::thread &helper : helpers)
        helper.join();
    return read;
}
