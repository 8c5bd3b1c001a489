// Writes the window's icon as an SVG document for the desktop's icon theme.
//   folvane_icon_svg <output file>
// Exits 1 with a message when the file cannot be written whole.
#include "icon/folvaneicon.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: folvane_icon_svg <output file>\n");
        return 2;
    }
    const QByteArray svg = folvaneIconSvg();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.commit()) {
        std::fprintf(stderr, "Cannot write file %s:\n%s.\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
