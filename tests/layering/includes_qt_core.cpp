// Must not compile: the metadata reader is plain C++ and links no Qt at all.
#include <QString>

int layeringProbe()
{
    return 0;
}
