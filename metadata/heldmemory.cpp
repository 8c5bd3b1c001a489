/*
 * Replaces the program's global operator new and delete, so that a HeldMemoryLimit can cap what
 * its thread holds. The constructor puts the limit into a thread-local pointer, and lift() or the
 * destructor takes it out. In between, counted() asks the limit before allocating and adds the
 * block's size, and release() subtracts it again. Both measure with malloc_usable_size, so a block
 * counts the same coming and going.
 */
#include "metadata/heldmemory.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

// The limit in force on this thread, if any. A plain pointer, so that reading
// it in operator new needs no initialisation of its own.
thread_local HeldMemoryLimit *t_limit = nullptr;

// The standard library's allocation: malloc, the new handler while one is
// set, and std::bad_alloc when there is none.
void *allocate(std::size_t size, std::size_t alignment)
{
    // malloc(0) may return null, which would pass for a failure here, while operator new must give
    // a real pointer.
    if (size == 0)
        size = 1;
    for (;;) {
        void *block = nullptr;
        // malloc already aligns for std::max_align_t; only stricter alignments need
        // posix_memalign, whose blocks std::free takes as well.
        if (alignment <= alignof(std::max_align_t))
            block = std::malloc(size);
        else if (posix_memalign(&block, alignment, size) != 0)
            block = nullptr;
        if (block != nullptr)
            return block;
        // Fetched anew each round, since a handler may free memory, install another handler or
        // remove itself before the next try.
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void *counted(std::size_t size, std::size_t alignment)
{
    HeldMemoryLimit *limit = t_limit;
    if (limit != nullptr && !limit->allows(size)) {
        // The test uses the size asked for, but the size added is what malloc really gave. With
        // 900 of 1000 held, a request for 100 passes; if its block has 104 usable bytes, 1004 are
        // then held and further requests are refused.
        limit->refuse();
        throw std::bad_alloc();
    }
    void *block = allocate(size, alignment);
    if (limit != nullptr)
        limit->add(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

// Turns a refusal by the limit into null, just like a real shortage, as the nothrow forms must not
// throw.
void *countedOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return counted(size, alignment);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void release(void *block) noexcept
{
    if (block == nullptr)
        return;
    // The size has to be read before the block is freed. A block allocated before the limit began
    // is subtracted too, so the count can fall below zero; it is signed for that.
    if (HeldMemoryLimit *limit = t_limit)
        limit->add(-static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

HeldMemoryLimit::HeldMemoryLimit(std::size_t limit) : m_limit(static_cast<long long>(limit))
{
    t_limit = this;
}

HeldMemoryLimit::~HeldMemoryLimit()
{
    lift();
}

void HeldMemoryLimit::lift()
{
    // Clears the pointer only if it is this limit's own, so the destructor's call after an early
    // lift() changes nothing.
    if (t_limit == this)
        t_limit = nullptr;
}

// The replaceable global allocation functions, all through counted().
void *operator new(std::size_t size)
{
    return counted(size, kPlain);
}
void *operator new[](std::size_t size)
{
    return counted(size, kPlain);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return countedOrNull(size, kPlain);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return countedOrNull(size, kPlain);
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return counted(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return counted(size, std::size_t(alignment));
}
void *operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return countedOrNull(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return countedOrNull(size, std::size_t(alignment));
}

// Each form of delete ends in release(), which needs neither the size nor the alignment passed to
// it.
void operator delete(void *block) noexcept
{
    release(block);
}
void operator delete[](void *block) noexcept
{
    release(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    release(block);
}
// The nothrow forms of delete are called by the language when a constructor throws after a nothrow
// new.
void operator delete(void *block, const std::nothrow_t &) noexcept
{
    release(block);
}
void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    release(block);
}
void operator delete(void *block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void *block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void *block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void *block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void *block, std::align_val_t, const std::nothrow_t &) noexcept
{
    release(block);
}
void operator delete[](void *block, std::align_val_t, const std::nothrow_t &) noexcept
{
    release(block);
}
