#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>

// What the decodes of one batch may hold together unless told otherwise, and
// what a photo made on its own may hold.
inline constexpr qint64 kDefaultMemoryBudget = qint64(640) << 20;

// What a decode needs besides its pictures: a decoder's rows, the reader, slack.
inline constexpr qint64 kDecodeOverhead = 1 << 20;

// Bytes that tasks running side by side may hold together while they decode,
// so that many large photos at once do not add up past what the machine has.
class MemoryBudget
{
public:
    explicit MemoryBudget(qint64 bytes);

    // Waits until bytes are free and takes them. A request larger than the whole
    // budget takes nothing and fails at once: no photo may hold more than the
    // budget, whatever its header says.
    bool take(qint64 bytes);
    void give(qint64 bytes);

    qint64 total() const { return m_total; }

private:
    const qint64 m_total;
    qint64 m_free;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

// Holds bytes of a budget for as long as it lives, when the budget has them
// to give (held()).
class BudgetHold
{
public:
    BudgetHold(MemoryBudget &budget, qint64 bytes);
    ~BudgetHold();
    BudgetHold(const BudgetHold &) = delete;
    BudgetHold &operator=(const BudgetHold &) = delete;

    bool held() const { return m_held; }

private:
    MemoryBudget &m_budget;
    qint64 m_bytes;
    bool m_held;
};
