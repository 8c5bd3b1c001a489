#include "messages/commandlinehelp.h"

QString commandLineHelp()
{
    return QStringLiteral(
        "Usage: folvane                  open the window\n"
        "       folvane init      [--photos DIR] [--force]  write FVNDefault.ini and starter pages here\n"
        "       folvane list      [-o LIST] [--force]       read the photo directory into a photo list\n"
        "       folvane pages     LIST [--into PAGE | -o OUT]  write the photo pages and the index code\n"
        "       folvane slideshow LIST [--into PAGE | -o OUT]  write the slideshow's option lines\n"
        "       folvane thumbnails LIST [--size N] [--jobs N]  make the thumbnails the list lacks\n"
        "\n"
        "Output goes to standard output unless -o names a file. --into PAGE writes the\n"
        "lines between the page's marker lines instead:\n"
        "  <!-- folvane:index --> ... <!-- /folvane:index -->          (pages)\n"
        "  <!-- folvane:slideshow --> ... <!-- /folvane:slideshow -->  (slideshow)\n"
        "\n"
        "Options:\n"
        "  --config FILE     the configuration file (default: FVNDefault.ini here)\n"
        "  --set KEY=VALUE   override a setting of the configuration file, e.g.\n"
        "                    --set PhotoPageTitle=\"Lake Atitlan\" (may be repeated)\n"
        "  --strict          images that cannot be measured fail the command\n"
        "  --quiet           no progress line on the terminal\n"
        "  --force           (list) replace an existing list file\n"
        "  --make-thumbnails[=N]  (pages) make the missing thumbnails first, N pixels\n"
        "                    on the long side (default: as the gallery's, else 150)\n"
        "  --size N          (thumbnails) the long side in pixels\n"
        "  --jobs N          thumbnails made side by side (default: one per core)\n"
        "  -o, --output FILE write to FILE\n"
        "  -h, --help        this help\n"
        "  -v, --version     the version\n"
        "\n"
        "Exit status: 0 done; 1 stopped with a message (or, for thumbnails, one\n"
        "could not be made); 2 wrong usage;\n"
        "130 and 143 when stopped by SIGINT or SIGTERM.\n");
}

QString commandLineVersion(const QString &version)
{
    return QStringLiteral("Folvane %1\n").arg(version);
}
