/*
 * Turns a RunMessage, a variant of facts about a run, into the text shown for it. messageText
 * visits the variant with Wording, whose overloads word a fact in place, call a helper above, or
 * pass the fault inside it to the functions that word faults. commandLineMessageText first takes
 * out the facts whose window text names a box, words them with the setting's key instead, and
 * leaves the rest to messageText. Lists of names are cut to a few lines, with the number of those
 * left.
 */
#include "messages/runmessages.h"

#include "messages/controlsshown.h"
#include "messages/faulttext.h"
#include "messages/filemessages.h"
#include "messages/firstfew.h"
#include "messages/settingcaptions.h"
#include "messages/thumbnailmessages.h"
#include "photolist/photoblock.h"
#include "text/boxnumber.h"
#include "text/controlcharacters.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most left-out names that one message lists by name.
constexpr qsizetype mostNamesShown = 20;

// A name in a message, with its line breaks and other control characters made visible.
QString shownName(QString name)
{
    // Line breaks become U+21B5 before withControlsShown writes the other control characters as
    // codes; in the other order a line break could come out as a code too. name is a copy, so the
    // caller's list keeps its real names.
    for (QChar &c : name) {
        if (breaksListLine(c))
            c = QChar(0x21B5);
    }
    return QLatin1Char('"') + withControlsShown(name) + QLatin1Char('"');
}

bool holdsControlCharacter(const QStringList &names)
{
    // Line breaks do not count here, because the first sentence of namesLeftOut already speaks of
    // them; a tab, for one, calls for the extra sentence. An empty list gives false.
    return std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
        return std::any_of(name.cbegin(), name.cend(),
                           [](QChar c) { return isControlCharacter(c) && !breaksListLine(c); });
    });
}

QString countOf(int count, const char *singular, const char *plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

QString numberOutOfRange(const NumberOutOfRange &fact)
{
    // Names the box by its caption, for the window; commandLineMessageText words this fact itself.
    return QStringLiteral("The box \"%1\" holds a number outside the range %2 to %3.")
        .arg(settingCaption(fact.setting))
        .arg(BoxNumberMin)
        .arg(BoxNumberMax);
}

QString withoutSlash(const PhotoDirectoryWithoutSlash &fact)
{
    // The run that stopped decides what is said to be untouched: the list for the reading of a
    // directory, the pages for any other run.
    const QString unchanged = fact.run == StoppedRun::DirectoryReading
        ? QStringLiteral("The file list was not changed.")
        : QStringLiteral("No page was written.");
    return QStringLiteral("The photo directory \"%1\" does not end in \"/\". %2")
        .arg(QDir::toNativeSeparators(fact.directory), unchanged);
}

// Appends the first few of names, each shown with its control characters by
// their codes, and how many more there are.
void appendShownNames(QString &message, const QStringList &names)
{
    // qMin keeps first() within the list, since it must not be asked for more items than there
    // are: 5 names give first(5), 23 give first(20).
    QStringList shown;
    for (const QString &name : names.first(qMin(names.size(), mostNamesShown)))
        shown.append(shownName(name));
    // shown is cut already, so the full number is passed beside it: 23 names give 20 lines and
    // then "and 3 more."
    appendFirstFew(message, shown, mostNamesShown, names.size());
}

QString namesLeftOut(const NamesLeftOut &fact)
{
    // Both kinds are counted and listed together, fact.names first: 3 of them and 2 that are not
    // UTF-8 give "5 files were left out".
    const QStringList names = fact.names + fact.notUtf8;
    QString message = QStringLiteral("%1 left out of the file list: a name in the list "
                                     "needs at least four characters and cannot hold a line break or a "
                                     "double quote.")
                          .arg(names.size() == 1 ? QStringLiteral("1 file was")
                                                 : QStringLiteral("%1 files were").arg(names.size()));
    // The further sentences come before appendShownNames, which adds its lines at the end of the
    // message; a sentence appended later would run on from the last name.
    if (holdsControlCharacter(fact.names))
        message.append(QStringLiteral(" Nor can it hold another control character; such characters are "
                                      "shown by their codes, as \\x09 for a tab."));
    if (!fact.notUtf8.isEmpty())
        message.append(QStringLiteral(" Nor can it hold a name that is not UTF-8; such names are shown with "
                                      "their other bytes as \\xHH."));
    appendShownNames(message, names);
    return message;
}

// takingThemIn says how FileType would take the photos in, as the front end
// names the setting.
// where is how to add the patterns: "to FileType: FileType=*.jpg;*.png".
QString photosOfOtherKinds(const PhotosOfOtherKinds &fact, const QString &where)
{
    const qsizetype count = fact.names.size();
    const QString takingThemIn = (count == 1 ? QStringLiteral("To take it in, add its pattern ")
                                             : QStringLiteral("To take them in, add their patterns "))
        + where;
    const QString photos = count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
    const QString kinds = count == 1 ? QStringLiteral("whose kind") : QStringLiteral("whose kinds");
    // All five texts go in with one pass of arg(), so a "%4" in the file type, the directory or
    // the patterns stays as written.
    QString message = QStringLiteral("The file type \"%1\" leaves out %2 of the photo directory %3, %4 it does not "
                                     "take. %5")
                          .arg(fact.fileType, photos, fact.directory, kinds, takingThemIn);
    appendShownNames(message, fact.names);
    return message;
}

// where is how to add the patterns, as for photosOfOtherKinds.
QString photosKeptOutsideFileType(const PhotosKeptOutsideFileType &fact, const QString &where)
{
    // Unlike those of photosOfOtherKinds, these photos stand in the list already, so the message
    // first says that their blocks stay.
    const qsizetype count = fact.names.size();
    const QString photos = count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
    const QString kept = count == 1
        ? QStringLiteral("its block is kept, as the list has it. To take it in, add its pattern ")
        : QStringLiteral("their blocks are kept, as the list has them. To take them in, add their patterns ");
    // The text for %4 ends in a blank and where goes on with the same sentence, so where has to
    // begin in lower case.
    QString message = QStringLiteral("The file type \"%1\" leaves out %2 of the photo directory %3 that the photo "
                                     "list names: %4%5")
                          .arg(fact.fileType, photos, fact.directory, kept, where);
    appendShownNames(message, fact.names);
    return message;
}

QString imagesNotMeasured(const ImagesNotMeasured &fact)
{
    // At least one count must be above zero, or the sentence has no subject. A zero count is not
    // mentioned; 2 and 1 give "2 photos and 1 thumbnail could not be measured".
    QStringList counts;
    if (fact.photos > 0)
        counts.append(countOf(fact.photos, "photo", "photos"));
    if (fact.thumbnails > 0)
        counts.append(countOf(fact.thumbnails, "thumbnail", "thumbnails"));
    if (fact.nothingWritten) {
        QString text = QStringLiteral("%1 could not be measured (missing, or not a PNG, GIF, BMP, JPEG or WebP "
                                      "file); no page was written.")
                           .arg(counts.join(QLatin1String(" and ")));
        appendFirstFew(text, fact.firstPaths, fact.firstPaths.size());
        return text;
    }
    QString text = QStringLiteral("%1 could not be measured (missing, or not a PNG, GIF, BMP, JPEG or WebP file); "
                                  "their pages and index blocks give 0 x 0.")
                       .arg(counts.join(QLatin1String(" and ")));
    // firstPaths may hold only some of the paths, so the total comes from the counts: 12 photos
    // and 3 thumbnails with 10 paths at hand end in "and 5 more."
    appendFirstFew(text, fact.firstPaths, fact.firstPaths.size(), fact.photos + fact.thumbnails);
    return text;
}

QString templateNotUsable(const TemplateNotUsable &fact)
{
    // A template that does not compile is named with its line by its fault.
    if (std::holds_alternative<PageFault>(fact.fault))
        return faultText(fact.fault);
    return faultText(fact.fault) + QStringLiteral("\nThe template cannot be used; no page was written.");
}

QString templatePath(const QString &path)
{
    // A relative path is resolved against the current folder at the time of the call: page.html in
    // /srv/site is shown as /srv/site/page.html. The file need not exist for this.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString templatesUsed(const TemplatesUsed &fact)
{
    // At least one of the two paths must be set: an empty index is taken to mean that page is the
    // template in use.
    if (fact.index.isEmpty())
        return QStringLiteral("Photo pages from the template %1.").arg(templatePath(fact.page));
    if (fact.page.isEmpty())
        return QStringLiteral("Index code from the template %1.").arg(templatePath(fact.index));
    return QStringLiteral("Photo pages from the template %1, index code from the template %2.")
        .arg(templatePath(fact.page), templatePath(fact.index));
}

QString pageOverKeptFile(const PageOverKeptFile &fact)
{
    const QString photo = QDir::toNativeSeparators(fact.photo);
    const QString page = QDir::toNativeSeparators(fact.page);
    QString over;
    // over completes "would be written over" and says why the file there counts as kept. A value
    // without a case would leave it empty and the sentence unfinished, so a new KeptFile needs its
    // clause here.
    switch (fact.file) {
    case KeptFile::MarkedPage:
        over = QStringLiteral("%1, which holds the line %2 and so is no photo page")
                   .arg(page, QString::fromLatin1(fact.marker));
        break;
    case KeptFile::PhotoList:
        over = QStringLiteral("the photo list %1").arg(page);
        break;
    case KeptFile::Configuration:
        over = QStringLiteral("the configuration file %1").arg(page);
        break;
    case KeptFile::Output:
        over = QStringLiteral("%1, which takes the output").arg(page);
        break;
    case KeptFile::NotFolvanesPage:
        over = QStringLiteral("%1, which Folvane did not write").arg(page);
        break;
    }
    return QStringLiteral("The page of the photo %1 would be written over %2. No page was written.").arg(photo, over);
}

// Words each fact; the variant picks the overload.
struct Wording {
    // std::visit needs a call that fits each alternative of RunMessage, so a new fact that no
    // overload accepts stops the build until it is worded here.
    QString operator()(const NumberOutOfRange &fact) const { return numberOutOfRange(fact); }
    QString operator()(const PhotoDirectoryWithoutSlash &fact) const { return withoutSlash(fact); }
    QString operator()(const PhotoDirectoryMissing &fact) const
    {
        return QStringLiteral("The photo directory \"%1\" does not exist. No page was written.")
            .arg(QDir::toNativeSeparators(fact.directory));
    }
    QString operator()(const DirectoryNotListed &fact) const
    {
        return QStringLiteral("The photo directory %1 cannot be listed:\n%2")
            .arg(fact.directory, fileFaultCause(fact.fault));
    }
    QString operator()(const NoFileMatches &fact) const
    {
        return QStringLiteral("No file in the photo directory %1 matches the file type \"%2\".")
            .arg(fact.directory, fact.fileType);
    }
    QString operator()(const NamesLeftOut &fact) const { return namesLeftOut(fact); }
    // Tells the user of the window which box takes the patterns; commandLineMessageText passes a
    // configuration line as where instead.
    QString operator()(const PhotosOfOtherKinds &fact) const
    {
        return photosOfOtherKinds(fact,
                                  QStringLiteral("to the box \"%1\": %2")
                                      .arg(settingCaption(Setting::FileType), fact.takingThemIn));
    }
    QString operator()(const PhotosKeptOutsideFileType &fact) const
    {
        return photosKeptOutsideFileType(fact, QStringLiteral("to the box \"%1\": %2")
                                                   .arg(settingCaption(Setting::FileType), fact.takingThemIn));
    }
    // A fact that carries a fault is worded by faultText, so its sentence is changed there and not
    // here.
    QString operator()(const ListNotUsable &fact) const { return faultText(fact.fault); }
    QString operator()(const PageNotWritten &fact) const { return faultText(fact.fault); }
    QString operator()(const ImagesNotMeasured &fact) const { return imagesNotMeasured(fact); }
    QString operator()(const ThumbnailFolderWithoutSlash &fact) const
    {
        return thumbnailFolderWithoutSlashMessage(fact.folder);
    }
    QString operator()(const ThumbnailsNotMade &fact) const { return thumbnailsNotMadeMessage(fact.faults); }
    QString operator()(const ThumbnailNotMade &fact) const { return faultText(fact.fault); }
    QString operator()(const ThumbnailsTallied &fact) const
    {
        return thumbnailsTalliedMessage(fact.made, fact.kept, fact.failed, fact.doubleSize);
    }
    QString operator()(const TemplateNotUsable &fact) const { return templateNotUsable(fact); }
    QString operator()(const TemplatesUsed &fact) const { return templatesUsed(fact); }
    QString operator()(const PageOverTemplate &fact) const
    {
        return QStringLiteral("The photo page %1 would be written over the template %2. No page was written.")
            .arg(QDir::toNativeSeparators(fact.page), QDir::toNativeSeparators(fact.templatePath));
    }
    QString operator()(const PageOverKeptFile &fact) const { return pageOverKeptFile(fact); }
};

}  // namespace

QString messageText(const RunMessage &message)
{
    return std::visit(Wording{}, message);
}

QString commandLineMessageText(const RunMessage &message)
{
    // get_if gives null for another alternative, and the next test is tried. The setting is named
    // by its key, with the window's caption in parentheses.
    if (const auto *number = std::get_if<NumberOutOfRange>(&message)) {
        const SettingEntry &entry = settingEntry(number->setting);
        return QStringLiteral("The setting %1 (\"%2\") holds a number outside the range %3 to %4.")
            .arg(entry.key.toString(), entry.caption.toString())
            .arg(BoxNumberMin)
            .arg(BoxNumberMax);
    }
    if (const auto *other = std::get_if<PhotosOfOtherKinds>(&message))
        return photosOfOtherKinds(*other,
                                  QStringLiteral("to FileType: FileType=%1")
                                      .arg(other->takingThemIn));
    if (const auto *kept = std::get_if<PhotosKeptOutsideFileType>(&message))
        return photosKeptOutsideFileType(*kept, QStringLiteral("to FileType: FileType=%1").arg(kept->takingThemIn));
    // What is left reads the same in the window and on the command line. A new fact whose text in
    // Wording names a box needs a test of its own above, or the command line would speak of a box.
    return messageText(message);
}
