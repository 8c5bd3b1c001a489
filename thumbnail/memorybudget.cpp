#include "thumbnail/memorybudget.h"

#include <algorithm>

MemoryBudget::MemoryBudget(qint64 bytes)
    : m_total(std::max<qint64>(bytes, 1)), m_free(m_total)
{
}

qint64 MemoryBudget::take(qint64 bytes)
{
    const qint64 wanted = std::clamp<qint64>(bytes, 0, m_total);
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [&] { return m_free >= wanted; });
    m_free -= wanted;
    return wanted;
}

void MemoryBudget::give(qint64 bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_free += bytes;
    }
    m_freed.notify_all();
}
