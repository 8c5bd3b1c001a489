#include "generate/runclosinglines.h"

#include "text/numbertext.h"

QStringList runClosingLines(qsizetype entryCount)
{
    // The count keeps the standard form's leading blank, so two blanks follow "=".
    return {QStringLiteral("End"), QStringLiteral(" Number Images = ") + CountText(int(entryCount))};
}
