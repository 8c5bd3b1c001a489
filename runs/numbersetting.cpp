#include "runs/numbersetting.h"

#include "text/boxnumber.h"

std::optional<int> numberSetting(const QString &text, const char *key, RunHost &host)
{
    const std::optional<int> value = BoxNumber(text);
    if (!value)
        host.report(NumberOutOfRange{QLatin1String(key)});
    return value;
}
