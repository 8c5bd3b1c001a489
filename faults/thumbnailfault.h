#pragma once

#include <QString>

// A fault of the thumbnail room; the room that raises it gives it its fields.
struct ThumbnailFault {
};
