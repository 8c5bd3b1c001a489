#pragma once

#include <QElapsedTimer>
#include <QList>

class QWidget;

// Lets the big boxes repaint a few dozen times a second during a run instead of
// after every line: their text stays current at every append, only the painting
// waits. Outside a run the boxes paint as usual.
class RepaintThrottle
{
public:
    explicit RepaintThrottle(QList<QWidget *> boxes);

    void startRun();
    // Called before the window handles its waiting events: lets the boxes paint
    // when the last painting is long enough ago.
    void beforeEvents();
    void afterEvents();
    void endRun();

private:
    void setPainting(bool on);

    QList<QWidget *> m_boxes;
    QElapsedTimer m_sincePaint;
    bool m_running = false;
    bool m_painting = true;
};
