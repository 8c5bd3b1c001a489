#pragma once

#include <QString>

// The option line of one photo for a slideshow page's select list: the indent,
// <option value=", the web path and the image name, ">, the alt text, </option>.
// The path and the alt text go in unchanged, without any escaping; the image
// name goes into the value as urlNameInAttributeAfter writes it after the path,
// so that no name makes the value a script's or another scheme's address.
QString slideshowOptionLine(const QString &indent, const QString &graphicsPath, const QString &imageName,
                            const QString &altText);
