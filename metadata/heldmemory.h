// metadata/heldmemory.h: a cap on the memory one thread holds while it reads
// a photo's metadata. Plain C++.
#pragma once

#include <cstddef>

// While a HeldMemoryLimit lives on a thread, the program's operator new on
// that thread (heldmemory.cpp replaces the global one) counts the bytes it
// hands out, less those given back, and throws std::bad_alloc instead of going
// past limit. Other threads, and this one before and after, allocate as the
// standard library does. Memory taken by malloc itself is not counted. One
// limit at a time on a thread; never shared between threads.
class HeldMemoryLimit
{
public:
    explicit HeldMemoryLimit(std::size_t limit);
    ~HeldMemoryLimit();
    HeldMemoryLimit(const HeldMemoryLimit &) = delete;
    HeldMemoryLimit &operator=(const HeldMemoryLimit &) = delete;

    // Whether an allocation was refused for the limit.
    bool refused() const { return m_refused; }
    // Ends the counting early, so that a fault can be told with what
    // allocations it needs.
    void lift();

    // For operator new and delete only.
    bool allows(std::size_t size) const { return m_held + static_cast<long long>(size) <= m_limit; }
    void refuse() { m_refused = true; }
    void add(long long bytes) { m_held += bytes; }

private:
    long long m_limit;
    long long m_held = 0;
    bool m_refused = false;
};
