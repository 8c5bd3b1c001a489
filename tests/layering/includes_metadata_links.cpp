// Compiles: the metadata reader sees its own headers and those of the image
// size reader it links.
#include "imagesize/imagefile.h"
#include "metadata/photometadata.h"

int layeringProbe()
{
    return 0;
}
