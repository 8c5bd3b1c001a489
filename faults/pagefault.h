#pragma once

#include <QString>

// A fault of the page room; the room that raises it gives it its fields.
struct PageFault {
};
