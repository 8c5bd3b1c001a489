#pragma once

#include <QString>

// A fault of the configuration room; the room that raises it gives it its fields.
struct ConfigurationFault {
};
