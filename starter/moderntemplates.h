// starter/: the modern template set that `folvane init --modern` writes beside
// a site's configuration: the photo page template FVNPage.html and the index
// block template FVNIndex.html, in UTF-8 and with the slots a user's template
// has. Their files are in starter/modern/, built into the program; the package
// installs the same two under share/folvane/.
#pragma once

#include <QByteArray>

// The modern photo page template: an HTML5 page with the photo scaled to the
// window, its captions under it, Previous, Index and Next links that the arrow
// keys and Escape follow, and a Full Size view.
QByteArray modernPageTemplate();

// The modern index block template: a thumbnail that the browser loads when it
// is scrolled near, with its size and alt text, linking the photo's page.
QByteArray modernIndexTemplate();
