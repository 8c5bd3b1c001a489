#pragma once

#include "runs/checkrun.h"

#include <QString>
#include <QStringList>

// One line for a problem that folvane check found, the file it is about
// first: "photos/IMG_0009.jpg: in the folder but not in the list".
QString galleryProblemText(const GalleryProblem &problem);

// Every line of a check, in its order; none for a clean gallery.
QStringList galleryCheckLines(const GalleryCheck &check);
