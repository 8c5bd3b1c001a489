#include "thumbnail/memorybudget.h"

#include <algorithm>
#include <malloc.h>

namespace {

// Above this, a decode's blocks would stay with its thread's malloc arena
// after they are freed, for every thread in turn, and the process would keep
// the largest decodes of all threads at once.
constexpr qint64 kReturnedToTheSystem = qint64(16) << 20;

}  // namespace

MemoryBudget::MemoryBudget(qint64 bytes) : m_total(std::max<qint64>(bytes, 1)), m_free(m_total)
{
}

bool MemoryBudget::take(qint64 bytes)
{
    const qint64 wanted = std::max<qint64>(bytes, 0);
    if (wanted > m_total)
        return false;
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [&] { return m_free >= wanted; });
    m_free -= wanted;
    return true;
}

void MemoryBudget::give(qint64 bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_free += bytes;
    }
    m_freed.notify_all();
}

BudgetHold::BudgetHold(MemoryBudget &budget, qint64 bytes)
    : m_budget(budget)
    , m_bytes(std::max<qint64>(bytes, 0))
    , m_held(budget.take(m_bytes))
{
}

BudgetHold::~BudgetHold()
{
    if (!m_held)
        return;
    if (m_bytes > kReturnedToTheSystem)
        malloc_trim(0);
    m_budget.give(m_bytes);
}
