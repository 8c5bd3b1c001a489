#pragma once

#include <QString>
#include <cstring>

// The system's text for an errno value, safe to call from any thread.
inline QString systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r, which may return a static text instead of filling buffer.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}
