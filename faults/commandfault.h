#pragma once

#include <QString>

// A fault of the command room; the room that raises it gives it its fields.
struct CommandFault {
};
