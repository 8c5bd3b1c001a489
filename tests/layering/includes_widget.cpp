// Must not compile: the core and the command line link no widgets.
#include <QWidget>

int layeringProbe()
{
    return 0;
}
