#include "app/form1.h"
#include "cli/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // With a command the program runs without a window, and needs no display.
    if (argc > 1)
        return runCommandLine(argc, argv);
    QApplication app(argc, argv);
    Form1 window;
    window.show();
    return app.exec();
}
