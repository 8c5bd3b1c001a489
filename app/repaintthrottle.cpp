#include "app/repaintthrottle.h"

#include "app/multilinebox.h"

#include <algorithm>

namespace {
// At most 25 paints a second: as often as anyone can follow a growing list.
constexpr qint64 shortestPaintIntervalNs = 40'000'000;
// Painting a long box takes milliseconds; it may take a twentieth of a run's time.
constexpr qint64 paintShareDivisor = 20;
// However slow painting gets, the window shows the run several times a second,
// so that it never looks frozen.
constexpr qint64 longestPaintIntervalNs = 150'000'000;
}  // namespace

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
    m_paintIntervalNs = shortestPaintIntervalNs;
    for (MultiLineBox *box : m_bigBoxes)
        box->setHoldingBack(true);
    setSmallBoxesPainting(false);
}

void RepaintThrottle::beforeEvents()
{
    if (!m_running || (m_sincePaint.isValid() && m_sincePaint.nsecsElapsed() < m_paintIntervalNs))
        return;
    m_sincePaint.start();
    m_painting = true;
    // Writing the held-back text is the appending itself, put off until now; only
    // the painting that follows counts towards the next interval.
    for (MultiLineBox *box : m_bigBoxes)
        box->writeHeldBack();
    m_paintCost.start();
    setSmallBoxesPainting(true);
}

void RepaintThrottle::afterEvents()
{
    if (!m_running)
        return;
    setSmallBoxesPainting(false);
    if (m_painting) {
        m_painting = false;
        m_paintIntervalNs = std::clamp(paintShareDivisor * m_paintCost.nsecsElapsed(), shortestPaintIntervalNs,
                                       longestPaintIntervalNs);
    }
}

void RepaintThrottle::showEverything()
{
    if (!m_running)
        return;
    for (MultiLineBox *box : m_bigBoxes)
        box->writeHeldBack();
    setSmallBoxesPainting(true);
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
