#include "app/repaintthrottle.h"

#include "app/multilinebox.h"

namespace {
// About 25 paints a second: as often as anyone can follow a growing list.
constexpr qint64 paintIntervalMs = 40;
} // namespace

RepaintThrottle::RepaintThrottle(QList<MultiLineBox *> bigBoxes, QList<QWidget *> smallBoxes)
    : m_bigBoxes(std::move(bigBoxes))
    , m_smallBoxes(std::move(smallBoxes))
{
}

void RepaintThrottle::startRun()
{
    m_running = true;
    // The first yield of a run paints at once: the user sees the run start.
    m_sincePaint.invalidate();
    for (MultiLineBox *box : m_bigBoxes)
        box->setHoldingBack(true);
    setSmallBoxesPainting(false);
}

void RepaintThrottle::beforeEvents()
{
    if (!m_running || (m_sincePaint.isValid() && m_sincePaint.elapsed() < paintIntervalMs))
        return;
    for (MultiLineBox *box : m_bigBoxes)
        box->writeHeldBack();
    setSmallBoxesPainting(true);
    m_sincePaint.start();
}

void RepaintThrottle::afterEvents()
{
    if (m_running)
        setSmallBoxesPainting(false);
}

void RepaintThrottle::endRun()
{
    m_running = false;
    for (MultiLineBox *box : m_bigBoxes)
        box->setHoldingBack(false);
    setSmallBoxesPainting(true);
}

void RepaintThrottle::setSmallBoxesPainting(bool on)
{
    if (m_smallBoxesPainting == on)
        return;
    m_smallBoxesPainting = on;
    for (QWidget *box : m_smallBoxes)
        box->setUpdatesEnabled(on);
}
