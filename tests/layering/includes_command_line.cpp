// Must not compile: the window knows no command line; only main/ sees both.
#include "cli/commandline.h"

int layeringProbe()
{
    return 0;
}
