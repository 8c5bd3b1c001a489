// Must not compile: the core knows no window.
#include "app/form1.h"

int layeringProbe()
{
    return 0;
}
