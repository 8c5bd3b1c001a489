#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>

// Bytes that tasks running side by side may hold together while they decode,
// so that many large photos at once do not add up past what the machine has.
class MemoryBudget
{
public:
    explicit MemoryBudget(qint64 bytes);

    // Waits until bytes are free and takes them. A request larger than the whole
    // budget takes all of it, so it runs alone but still runs. Returns what was
    // taken, for give().
    qint64 take(qint64 bytes);
    void give(qint64 bytes);

private:
    const qint64 m_total;
    qint64 m_free;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

// Holds bytes of a budget (when there is one) for as long as it lives.
class BudgetHold
{
public:
    BudgetHold(MemoryBudget *budget, qint64 bytes) : m_budget(budget), m_bytes(budget ? budget->take(bytes) : 0) {}
    ~BudgetHold();
    BudgetHold(const BudgetHold &) = delete;
    BudgetHold &operator=(const BudgetHold &) = delete;

private:
    MemoryBudget *m_budget;
    qint64 m_bytes;
};
