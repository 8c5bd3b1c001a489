// Compiles: a library of the core sees the headers of the folders it links.
#include "generate/photopage.h"
#include "photolist/photoentry.h"
#include "text/textfile.h"

int layeringProbe()
{
    return 0;
}
