#pragma once

#include <QString>

// The file name of a photo's page: htmlPrefix, imageName without its last three
// characters, then "html" ("IMG_1.jpg" gives "IMG_1.html"); a name whose
// extension is longer than three characters loses all of it, its dot kept
// ("IMG_1.jpeg" and "IMG_1.webp" give "IMG_1.html"). An imageName
// shorter than three characters has no page name; it is dropped whole here, and
// the pages run refuses such names before it writes anything.
QString PageName(const QString &imageName, const QString &htmlPrefix);
