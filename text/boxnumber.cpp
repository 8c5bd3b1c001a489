#include "text/boxnumber.h"

namespace {

bool isSkipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Larger than any value a box can round to; the integer part stops growing here
// so that a long run of digits cannot overflow.
constexpr long long magnitudeCap = 1'000'000;

}  // namespace

std::optional<int> BoxNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isSkipped(text.at(i)))
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
        skipBlanks();
    }

    long long whole = 0;
    for (; i < n && isDigit(text.at(i)); skipBlanks()) {
        whole = std::min(whole * 10 + text.at(i).digitValue(), magnitudeCap);
        ++i;
    }

    // The fraction matters only as below, at or above one half.
    int firstFractionDigit = 0;
    bool moreAfterFirst = false;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        skipBlanks();
        for (bool first = true; i < n && isDigit(text.at(i)); skipBlanks(), first = false) {
            const int digit = text.at(i).digitValue();
            if (first)
                firstFractionDigit = digit;
            else if (digit != 0)
                moreAfterFirst = true;
            ++i;
        }
    }

    const bool aboveHalf = firstFractionDigit > 5 || (firstFractionDigit == 5 && moreAfterFirst);
    const bool exactlyHalf = firstFractionDigit == 5 && !moreAfterFirst;
    long long rounded = whole;
    if (aboveHalf || (exactlyHalf && whole % 2 == 1))
        ++rounded;
    if (negative)
        rounded = -rounded;

    if (rounded < BoxNumberMin || rounded > BoxNumberMax)
        return std::nullopt;
    return int(rounded);
}
