#include "app/repaintthrottle.h"

#include <QWidget>

namespace {
// About 30 paints a second: as often as anyone can follow a growing list.
constexpr qint64 paintIntervalMs = 33;
} // namespace

RepaintThrottle::RepaintThrottle(QList<QWidget *> boxes)
    : m_boxes(std::move(boxes))
{
}

void RepaintThrottle::startRun()
{
    m_running = true;
    m_sincePaint.start();
    setPainting(false);
}

void RepaintThrottle::beforeEvents()
{
    if (m_running && m_sincePaint.elapsed() >= paintIntervalMs) {
        setPainting(true);
        m_sincePaint.restart();
    }
}

void RepaintThrottle::afterEvents()
{
    if (m_running)
        setPainting(false);
}

void RepaintThrottle::endRun()
{
    m_running = false;
    setPainting(true);
}

void RepaintThrottle::setPainting(bool on)
{
    if (m_painting == on)
        return;
    m_painting = on;
    for (QWidget *box : m_boxes)
        box->setUpdatesEnabled(on);
}
