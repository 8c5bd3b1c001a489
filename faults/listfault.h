#pragma once

#include <QString>

// A fault of the list room; the room that raises it gives it its fields.
struct ListFault {
};
