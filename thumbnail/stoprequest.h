#pragma once

#include <atomic>

// A run's request that its decodes end: asked on the thread that runs a batch,
// read by the decoders between their steps, so that a long decode ends soon
// after a stop instead of being finished whole.
class StopRequest
{
public:
    // From now on asked() is true, on every thread.
    void ask() { m_asked.store(true, std::memory_order_relaxed); }
    bool asked() const { return m_asked.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_asked{false};
};

// Whether stop was asked; a null stop is a decode that nothing stops.
inline bool stopAsked(const StopRequest *stop)
{
    return stop && stop->asked();
}
