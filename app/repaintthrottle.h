#pragma once

#include <QElapsedTimer>
#include <QList>

class MultiLineBox;
class QWidget;

// Lets the window repaint a few dozen times a second during a run instead of at
// every yield, and less often (but still several times a second) when painting
// would take more than a twentieth of the run's time. The big boxes hold back
// appended text between two paints (their text is still current whenever
// anything reads it or the user acts on them), and the small boxes that change
// per photo paint only at those moments.
// Outside a run everything paints as usual.
class RepaintThrottle
{
public:
    RepaintThrottle(QList<MultiLineBox *> bigBoxes, QList<QWidget *> smallBoxes);

    void startRun();
    // Called before the window handles its waiting events: when the last paint
    // is long enough ago, the boxes show what they hold.
    void beforeEvents();
    void afterEvents();
    // Before a message box opens during a run: the window shows everything and
    // paints freely until the run's next yield.
    void showEverything();
    void endRun();

private:
    void setSmallBoxesPainting(bool on);

    QList<MultiLineBox *> m_bigBoxes;
    QList<QWidget *> m_smallBoxes;
    QElapsedTimer m_sincePaint;
    QElapsedTimer m_paintCost;     // the painting of the last painting yield
    qint64 m_paintIntervalNs = 0;  // grows when painting is slow
    bool m_running = false;
    bool m_painting = false;  // this yield paints
    bool m_smallBoxesPainting = true;
};
