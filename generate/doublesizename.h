#pragma once

#include <QString>
#include <QStringView>

// The name of a thumbnail's copy at twice its long side, for screens with two
// device pixels to each CSS pixel: "@2x" before the extension ("beach.jpg"
// becomes "beach@2x.jpg"), or at the end of a name that has none. A dot that
// starts the name, or a folder of the name, starts no extension.
QString doubleSizeName(QStringView thumbName);
