#pragma once

// The photo list benchmarks that run through the real window.
#include "app/form1.h"
#include "fakedialogs.h"
#include "photolist_benchgallery.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

// The window benchmarks run under the offscreen platform unless told otherwise.
inline void useOffscreenWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Clicks button of a shown window prepared by prepare and checks the outcome with
// check (which gets the messages shown); gives the nanoseconds of the click.
inline qint64 timeWindowRun(const std::function<void(Form1 &)> &prepare, QPushButton *Form1::*button,
                            const std::function<bool(Form1 &, const QStringList &)> &check)
{
    FakeDialogs::Record dialogs;
    Form1 form(std::make_unique<FakeDialogs>(&dialogs));
    form.show();
    prepare(form);
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form.*button, Qt::LeftButton);
    const qint64 elapsed = timer.nsecsElapsed();
    if (!check(form, dialogs.messages))
        failBenchmark("the run did not list everything");
    return elapsed;
}
