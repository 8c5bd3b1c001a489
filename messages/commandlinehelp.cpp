/*
 * Builds the texts that the command line prints about itself: the general help, one command's
 * help, the settings' help and the version. The command texts are literals broken into lines by
 * hand, while the settings' help is put together from settingsTable and settingDescriptions and
 * broken by wrapped. The general help and the help of the commands other than init share one block
 * of options. The texts end in a line feed, ready to print; only an unknown command gives an empty
 * one, by which a caller can tell it. Nothing here prints or keeps state.
 */
#include "messages/commandlinehelp.h"

#include "config/settingstable.h"

#include <QStringList>

#include <array>

namespace {

// The longest line a help text holds: a terminal's width.
constexpr qsizetype helpWidth = 80;

// Both members are views of string literals, which live as long as the program, so the table can
// be constexpr and owns nothing. The count in the table's type must equal its entries: a spare
// element would have an empty name, and commandHelp would match it to an empty command and answer
// with the shared options alone.
struct CommandHelpText {
    // The command word as commandHelp compares it, exactly and with its case: "Build" finds no
    // entry.
    QStringView name;
    // Returned as it stands, without passing through wrapped, so each line has to be kept within
    // helpWidth by hand. The last line needs its line feed too, because commandHelp adds just one
    // more to make the blank line before the shared options.
    QStringView text;
};

// Each command's help: its usage, what it does, and the options only it takes.
constexpr std::array<CommandHelpText, 7> commandHelpTexts{{
    {u"init",
     u"Usage: folvane init [--photos DIR] [--modern] [--force]\n"
     u"\n"
     u"Writes FVNDefault.ini for the photos of this folder, with settings chosen\n"
     u"from what is there, and the starter pages index.html and slideshow.html\n"
     u"where there are none. Each choice is printed.\n"
     u"\n"
     u"  --photos DIR       the photo folder (default: this folder when it holds\n"
     u"                     photos, else the folder below it that holds the most)\n"
     u"  --modern           also write the modern templates FVNPage.html (the photo\n"
     u"                     pages) and FVNIndex.html (the index blocks) where there\n"
     u"                     are none; with an FVNDefault.ini there, those alone\n"
     u"  --force            replace an FVNDefault.ini that is there\n"
     u"  -h, --help         this help\n"},
    {u"build",
     u"Usage: folvane build LIST [--prune] [--size N] [--jobs N] [--hidpi]\n"
     u"                     [--page-template FILE] [--index-template FILE]\n"
     u"                     [OPTION...]\n"
     u"\n"
     u"From the photo folder to an up-to-date site: brings LIST up to date as\n"
     u"list --update does (writing it when it is not there), makes the missing\n"
     u"thumbnails, measures every photo and thumbnail and then writes the photo\n"
     u"pages, and fills every page of this folder that holds marker lines: the\n"
     u"index code between <!-- folvane:index --> and <!-- /folvane:index -->,\n"
     u"the slideshow lines between <!-- folvane:slideshow --> and\n"
     u"<!-- /folvane:slideshow -->. A page that would not change is left as it\n"
     u"is. Prints a line per step. A photo gone from the folder keeps its block\n"
     u"but gets no page (with --strict, it stops the build first).\n"
     u"\n"
     u"  --prune            remove the blocks of the photos gone from the folder,\n"
     u"                     and the pages and thumbnails Folvane made for them\n"
     u"  --size N           the long side of new thumbnails in pixels\n"
     u"  --jobs N           thumbnails made side by side (default: one per core)\n"
     u"  --hidpi            also make each thumbnail's @2x copy, twice the long side\n"
     u"                     for sharp screens, where it is missing\n"
     u"  --page-template FILE, --index-template FILE\n"
     u"                     the photo page and index templates, as for pages\n"
     u"  --sort name|date   the order of new blocks: by name, or by the date each\n"
     u"                     photo was taken (its metadata's, else its name's)\n"
     u"  --no-metadata-text new blocks take no alt text or caption from the photos\n"},
    {u"list",
     u"Usage: folvane list [-o LIST] [--force] [OPTION...]\n"
     u"       folvane list --update LIST [--prune] [OPTION...]\n"
     u"\n"
     u"Reads the photo folder (GraphicsPathInput) into a photo list: a block per\n"
     u"photo that matches FileType, then END. Edit its alt texts and captions.\n"
     u"\n"
     u"  -o, --output LIST  write the list to LIST instead of standard output\n"
     u"  --force            replace LIST when it is there (it may hold captions)\n"
     u"  --update LIST      add the folder's new photos to LIST, each beside its\n"
     u"                     name neighbour, keeping every other byte; name the\n"
     u"                     photos added and those gone from the folder\n"
     u"  --prune            with --update: remove the blocks of the photos gone\n"
     u"  --sort name|date   the order of new blocks: by name, or by the date each\n"
     u"                     photo was taken (its metadata's, else its name's)\n"
     u"  --no-metadata-text new blocks take no alt text or caption from the photos\n"},
    {u"pages",
     u"Usage: folvane pages LIST [--into PAGE | -o OUT] [--make-thumbnails[=N]]\n"
     u"                     [--jobs N] [--hidpi] [--strict] [--page-template FILE]\n"
     u"                     [--index-template FILE] [OPTION...]\n"
     u"\n"
     u"Writes one page per photo of LIST into the photo folder, and the index\n"
     u"code to standard output. A template is UTF-8 with {{slot}}, {{if name}},\n"
     u"{{else}}, {{end}} and {{! note }} tags; its pages keep its line breaks.\n"
     u"\n"
     u"  --into PAGE        write the index code between the page's marker lines\n"
     u"                     <!-- folvane:index --> and <!-- /folvane:index -->\n"
     u"  -o, --output OUT   write the index code to OUT\n"
     u"  --make-thumbnails[=N]\n"
     u"                     make the missing thumbnails first, N pixels on the\n"
     u"                     long side (default: as the gallery's, else 150)\n"
     u"  --jobs N           thumbnails made side by side (default: one per core)\n"
     u"  --hidpi            with --make-thumbnails: each thumbnail's @2x copy too,\n"
     u"                     twice the long side for sharp screens, where missing\n"
     u"  --strict           images that cannot be measured fail the command\n"
     u"  --page-template FILE\n"
     u"                     write every photo page from FILE (default:\n"
     u"                     FVNPage.html when this folder holds it, else the\n"
     u"                     built-in page)\n"
     u"  --index-template FILE\n"
     u"                     write every photo's index code from FILE (default:\n"
     u"                     FVNIndex.html when this folder holds it, else the\n"
     u"                     built-in block)\n"},
    {u"slideshow",
     u"Usage: folvane slideshow LIST [--into PAGE | -o OUT] [OPTION...]\n"
     u"\n"
     u"Writes the slideshow's option lines, one per photo of LIST, to standard\n"
     u"output.\n"
     u"\n"
     u"  --into PAGE        write them between the page's marker lines\n"
     u"                     <!-- folvane:slideshow --> and <!-- /folvane:slideshow -->\n"
     u"  -o, --output OUT   write them to OUT\n"},
    {u"thumbnails",
     u"Usage: folvane thumbnails LIST [--size N] [--jobs N] [--hidpi] [OPTION...]\n"
     u"\n"
     u"Makes the thumbnails that LIST names and that are missing, on every core,\n"
     u"never over a file that is there: a line per thumbnail made, then a\n"
     u"summary. A photo that cannot be read is named, and the status is then 1.\n"
     u"\n"
     u"  --size N           the long side in pixels (default: as the gallery's\n"
     u"                     thumbnails have it, else 150)\n"
     u"  --jobs N           thumbnails made side by side (default: one per core)\n"
     u"  --hidpi            also make each thumbnail's @2x copy, twice the long side\n"
     u"                     for sharp screens, where it is missing\n"},
    {u"check",
     u"Usage: folvane check LIST [OPTION...]\n"
     u"\n"
     u"Checks the gallery of LIST and changes nothing: one line per problem on\n"
     u"standard output, the file it is about first. It finds photos of the folder\n"
     u"that LIST lacks, photos and thumbnails missing or that cannot be measured,\n"
     u"an alt text holding a \", two entries sharing a page, and photos whose EXIF\n"
     u"holds a GPS position or a camera serial number, which the photo pages\n"
     u"publish with the photo.\n"
     u"\n"
     u"Exit status: 0 when nothing is wrong, 1 when a problem was found or LIST\n"
     u"cannot be read.\n"},
}};

// Begins with its heading and ends in one line feed, without a blank line at either end:
// commandLineHelp and commandHelp add those themselves. An option added here shows up in the
// general help and in the help of every command but init, whose own text therefore has its own -h
// line.
constexpr QStringView everyCommandsOptions =
    u"Options of every command but init:\n"
    u"  --config FILE      the configuration file (default: FVNDefault.ini here)\n"
    u"  --set KEY=VALUE    override one setting of the configuration file, e.g.\n"
    u"                     --set PhotoPageTitle=\"Lake Atitlan\" (may be repeated;\n"
    u"                     \"folvane help settings\" lists the keys)\n"
    u"  --quiet            no progress line on the terminal\n"
    u"  -h, --help         this help; after a command, that command's help\n"
    u"  -v, --version      the version\n";

// What each setting does, in the table's order, for the settings' help.
constexpr std::array<QStringView, 14> settingDescriptions{{
    u"Which files of the photo folder are photos: a pattern with * and ?, such "
    u"as *.jpg, or several separated by ;, such as *.jpg;*.png.",
    u"The photo folder as the index and slideshow pages address it, ending in /.",
    u"The thumbnail folder as the index page addresses it, ending in /.",
    u"Text put in front of every photo page's file name.",
    u"How many blanks begin every line of index code and slideshow list.",
    u"How many caption lines every photo list entry has.",
    u"How many leading characters of a file name (a camera's IMG_0001_) the alt "
    u"text leaves out.",
    u"Where every photo page's Back To Index link goes.",
    u"The title of every photo page.",
    u"The photo folder on the disk, ending in /: listed and measured, and the "
    u"pages are written into it.",
    u"The thumbnail folder on the disk, ending in /: the thumbnails are measured "
    u"and made here.",
    u"Text a thumbnail's name adds in front of the photo name's last four "
    u"characters: _t makes IMG_0001_t.jpg of IMG_0001.jpg.",
    u"True: the listed photos are reduced copies, and each page links its photo "
    u"to the full-size file. False otherwise.",
    u"The ending that marks a reduced copy; the full-size file's name leaves out "
    u"as many characters in front of the last four.",
}};

// text as lines of at most helpWidth characters, broken between words: the
// first line begins with firstIndent blanks, the others with restIndent.
QString wrapped(QStringView text, qsizetype firstIndent, qsizetype restIndent)
{
    // Only finished lines go into out, each with its line feed; line is the one being filled.
    QString out;
    // The indent is already part of line, so line.size() counts it towards the width.
    QString line(firstIndent, QLatin1Char(' '));
    // Tells a line that holds only its indent from one with words, which line.isEmpty() could not
    // do once there is an indent.
    bool lineHasWord = false;
    // SkipEmptyParts makes a run of blanks count as one and keeps empty words out, which would
    // otherwise add blanks of their own. The words are views into text and are copied when they
    // are appended.
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank that would go in front of the word. A line of 74 characters takes a
        // word of 5, since 74 + 1 + 5 is exactly 80, but a word of 6 makes 81 and starts a new
        // line. A line without a word is never broken, so a word too long for the width gets a
        // line to itself and runs over, instead of leaving a line of blanks above it.
        if (lineHasWord && line.size() + 1 + word.size() > helpWidth) {
            out += line + QLatin1Char('\n');
            // From the second line on the other indent holds, which lets a heading hang its
            // continuation lines.
            line = QString(restIndent, QLatin1Char(' '));
            lineHasWord = false;
        }
        // The blank goes in before a word and not after it, so no line ends in one.
        if (lineHasWord)
            line += QLatin1Char(' ');
        line += word;
        lineHasWord = true;
    }
    // The loop writes a line only when the next word does not fit, so the last one is still
    // pending here. For a text without words nothing is written, not even the indent.
    if (lineHasWord)
        out += line + QLatin1Char('\n');
    return out;
}

}  // namespace

// The list of commands is written out here and not read from commandHelpTexts, so a new command
// needs a line here as well as an entry there.
QString commandLineHelp()
{
    // The first literal ends with a blank line and the last one begins with one, which sets the
    // shared options apart. The statuses 130 and 143 follow the shells' convention of 128 plus the
    // signal's number: 128 + 2 for SIGINT and 128 + 15 for SIGTERM.
    return QStringLiteral("Usage: folvane                       open the window\n"
                          "       folvane COMMAND [OPTION...]   run a command, without a window\n"
                          "\n"
                          "Commands:\n"
                          "  init        write FVNDefault.ini for the photos of this folder\n"
                          "  build       bring the list, thumbnails, pages and marked pages up to date\n"
                          "  list        read the photo folder into a photo list\n"
                          "  pages       write the photo pages and the index code\n"
                          "  slideshow   write the slideshow's option lines\n"
                          "  thumbnails  make the thumbnails a photo list lacks\n"
                          "  check       tell what is wrong with a photo list and its photos\n"
                          "  help        this help; \"folvane help COMMAND\" gives a command's, and\n"
                          "              \"folvane help settings\" the settings --set takes\n"
                          "\n"
                          "Output goes to standard output unless -o names a file; --into PAGE writes\n"
                          "the lines between the page's marker lines instead.\n"
                          "\n")
        + everyCommandsOptions.toString()
        + QStringLiteral("\n"
                         "Exit status: 0 done; 1 stopped with a message (or, for thumbnails, one\n"
                         "could not be made); 2 wrong usage; 130 and 143 when stopped by SIGINT or\n"
                         "SIGTERM.\n");
}

// The result owns its characters, so it does not depend on how long command stays valid.
QString commandHelp(QStringView command)
{
    // The loop stops at the first match, so names in the table have to be unique for each text to
    // be reachable.
    for (const CommandHelpText &help : commandHelpTexts) {
        // init writes its own files from what it finds: it reads no configuration.
        if (help.name == command)
            return help.name == u"init" ? help.text.toString()
                                        : help.text.toString() + QLatin1Char('\n') + everyCommandsOptions.toString();
    }
    // Also the answer for "help" and "settings", which are no entries of the table; their texts
    // come from commandLineHelp and settingsHelp.
    return {};
}

// Keys and captions are taken from settingsTable, so a change there shows here by itself. Only the
// descriptions are kept in this file and have to be changed along with a setting.
QString settingsHelp()
{
    // This introduction is broken by hand and ends in a line feed, which the loop below counts on
    // for its blank line.
    QString text = QStringLiteral("The settings of a configuration file, by the keys that --set KEY=VALUE\n"
                                  "takes, each with the caption the window shows it under:\n");
    // The settings appear in the order of settingsTable, whatever the numbers of their enumerators
    // are.
    for (const SettingEntry &entry : settingsTable) {
        // Gives the key followed by the caption in parentheses, the key first because that is what
        // --set takes.
        const QString heading = entry.key.toString() + QStringLiteral(" (") + entry.caption.toString()
            + QLatin1Char(')');
        // The text so far ends in a line feed, so one more makes a blank line before each heading,
        // the first included. A heading too long for one line goes on two blanks further in, less
        // than the four of the description, so the two stay apart.
        text += QLatin1Char('\n') + wrapped(heading, 0, 2);
        // The index is the enumerator's value and not the position in the loop, so
        // settingDescriptions must follow the enumerators of Setting: the one with value 0 takes
        // the first description. The brackets do not check the range, so a new enumerator needs
        // its description at the matching place and the array's count raised with it. Four blanks
        // on each line leave 76 characters for words.
        text += wrapped(settingDescriptions[std::size_t(entry.setting)], 4, 4);
    }
    return text;
}

// The version comes from the caller, so no number has to be kept up to date here.
QString commandLineVersion(const QString &version)
{
    return QStringLiteral("Folvane %1\n").arg(version);
}
