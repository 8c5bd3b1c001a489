#include "app/form1.h"
#include "cli/commandline.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    // Past a file size limit a write fails, and its file is removed or left as
    // it was, instead of the system ending the program in the middle of a page.
    std::signal(SIGXFSZ, SIG_IGN);
    // With a command the program runs without a window, and needs no display.
    if (argc > 1)
        return runCommandLine(argc, argv);
    QApplication app(argc, argv);
    Form1 window;
    window.show();
    return app.exec();
}
