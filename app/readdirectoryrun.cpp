#include "app/form1.h"

#include "app/multilinebox.h"
#include "photolist/photoblock.h"
#include "text/listfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The most left-out names that one message lists by name.
constexpr qsizetype mostNamesShown = 20;

// The directory that a listing pattern lists, as the user can find it.
QString listedDirectory(const QString &pattern)
{
    return QDir::toNativeSeparators(QFileInfo(pattern).absolutePath());
}

// A name in a message, with its line breaks made visible.
QString shownName(QString name)
{
    for (QChar &c : name) {
        if (breaksListLine(c))
            c = QChar(0x21B5);
    }
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString leftOutMessage(const QStringList &leftOut)
{
    QString message = QStringLiteral("%1 left out of the file list: a name in the list "
                                     "needs at least four characters and cannot hold a line break or a "
                                     "double quote.")
                          .arg(leftOut.size() == 1 ? QStringLiteral("1 file was")
                                                   : QStringLiteral("%1 files were").arg(leftOut.size()));
    for (qsizetype k = 0; k < qMin(leftOut.size(), mostNamesShown); ++k)
        message.append(QLatin1Char('\n')).append(shownName(leftOut.at(k)));
    if (leftOut.size() > mostNamesShown)
        message.append(QStringLiteral("\nand %1 more.").arg(leftOut.size() - mostNamesShown));
    return message;
}

} // namespace

void Form1::ReadDirectory()
{
    const QString directory = TextGraphicsPathInput->text();
    // A directory typed without its trailing "/" (or with "\\" ones) would list
    // some other directory, and the photos' pages could not be written into it.
    if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/'))) {
        showMessage(QStringLiteral("The photo directory \"%1\" does not end in \"/\". The file list was not "
                                   "changed.")
                        .arg(directory));
        return;
    }
    const QString fileType = TextFileType->text();
    const QString pattern = directory + fileType;
    const std::optional<int> prefixLength = numberOfBox(TextPrefixLength);
    if (!prefixLength)
        return;
    const PhotoBlockSettings settings{*prefixLength, TextThumbnailSuffix->text()};
    // The caption count is taken anew for every block; a box without a value must
    // still stop the run before the list is touched.
    if (!numberOfBox(TextCaptionLines))
        return;

    const FileListing listing = listMatchingFiles(pattern);
    if (!listing.ok()) {
        showMessage(QStringLiteral("The photo directory %1 cannot be listed:\n%2")
                        .arg(listedDirectory(pattern), listing.error));
        return;
    }
    const ListableNames names = splitListableNames(listing.names);

    TextFileList->setText(QString());
    for (qsizetype k = 0; k < names.listed.size(); ++k) {
        const QString &name = names.listed.at(k);
        TextCurrentPhoto->setText(name);
        // A caption count typed out of range during the run ends the list here,
        // complete as far as it goes.
        const std::optional<int> captionLines = numberOfBox(TextCaptionLines);
        if (!captionLines)
            break;
        QString piece = k > 0 ? photoBlockSeparator.toString() : QString();
        piece.append(photoBlock(name, settings, *captionLines));
        TextFileList->appendText(piece);
        // The window repaints and takes input before each further name is taken.
        if (!YieldToWindow())
            return;
    }
    TextCurrentPhoto->setText(QString());
    TextFileList->appendText(photoListEndMarker.toString());

    if (listing.names.isEmpty())
        showMessage(QStringLiteral("No file in the photo directory %1 matches the file type \"%2\".")
                        .arg(listedDirectory(pattern), fileType));
    if (!names.leftOut.isEmpty())
        showMessage(leftOutMessage(names.leftOut));
}
