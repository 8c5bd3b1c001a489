// Writes a real photo and its page, made by the program's own page generator,
// for the browser test: pagemaker <directory> <name> <width> <height>
// writes <name>.png, a photo of that size, and <name>.html, its page, with the
// photo sized by the program's image size reader.

#include "files/placefile.h"
#include "files/systemerror.h"
#include "generate/pagename.h"
#include "generate/photopage.h"
#include "imagesize/imagesize.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// A photo with a frame and a cross, so that a cut or stretched rendering shows.
QImage testPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(70, 120, 180));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 8));
    painter.drawRect(image.rect().adjusted(4, 4, -4, -4));
    painter.drawLine(0, 0, width, height);
    painter.drawLine(0, height, width, 0);
    return image;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: pagemaker <directory> <name> <width> <height>\n");
        return 2;
    }
    const QString directory = args.at(1) + QLatin1Char('/');
    const QString imageName = args.at(2) + QStringLiteral(".png");
    const int width = args.at(3).toInt();
    const int height = args.at(4).toInt();
    if (!testPhoto(width, height).save(directory + imageName, "PNG")) {
        std::fprintf(stderr, "cannot write the photo\n");
        return 1;
    }

    PhotoPage page;
    page.title = QStringLiteral("Browser test");
    page.indexLink = QStringLiteral("index.html");
    page.imageName = imageName;
    page.altText = QStringLiteral("Test photo ") + args.at(2);
    // Sized as the pages run sizes its photos.
    const ImageSize size = imageSizeOfFile(QFile::encodeName(directory + imageName).toStdString());
    page.width = size.width;
    page.height = size.height;
    const Done written = replaceFile(directory + PageName(imageName, QString()), photoPageBytes(page),
                                     Durability::Unsynced);
    if (!written) {
        std::fprintf(stderr, "cannot write the page: %s\n",
                     qPrintable(systemErrorText(std::get<FileFault>(written.fault()).systemError)));
        return 1;
    }
    return 0;
}
