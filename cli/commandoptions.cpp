/*
 * Turns the program's arguments into a request, either an answer to print (help or version) or the
 * checked options of one command, and prints such an answer. parseCommandLine first respells the
 * arguments that carry a value after "=" where the parser knows only a flag, then parses them,
 * looks for a question about help or version, and only then has optionsOf check the command and
 * its options. The checks in optionsOf run in order and stop at the first fault, so their order
 * decides which message the user gets. A fault is returned rather than printed, and the caller
 * tells it and picks the exit status.
 */
#include "cli/commandoptions.h"

#include "messages/commandlinehelp.h"
#include "runs/siteinit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

namespace {

// --make-thumbnails=N, read as --make-thumbnails --size N and named as itself
// when N is wrong.
constexpr char kMakeThumbnailsWithSize[] = "--make-thumbnails=";
// --update=LIST, read as --update LIST.
constexpr char kUpdateWithList[] = "--update=";

// The options the parser knows. Their descriptions are left empty: the help
// text (messages/commandlinehelp.h) describes them all in one place.
const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                      QStringLiteral("FILE"));
const QCommandLineOption intoOption(QStringLiteral("into"), QString(), QStringLiteral("PAGE"));
// The default value means parser.value(configOption) is filled even when --config is absent. Only
// isSet tells whether the user named a file.
const QCommandLineOption configOption(QStringLiteral("config"), QString(), QStringLiteral("FILE"),
                                      QStringLiteral("FVNDefault.ini"));
const QCommandLineOption setOption(QStringLiteral("set"), QString(), QStringLiteral("KEY=VALUE"));
const QCommandLineOption strictOption(QStringLiteral("strict"));
const QCommandLineOption quietOption(QStringLiteral("quiet"));
const QCommandLineOption forceOption(QStringLiteral("force"));
const QCommandLineOption sizeOption(QStringLiteral("size"), QString(), QStringLiteral("N"));
const QCommandLineOption jobsOption(QStringLiteral("jobs"), QString(), QStringLiteral("N"));
const QCommandLineOption hidpiOption(QStringLiteral("hidpi"));
const QCommandLineOption photosOption(QStringLiteral("photos"), QString(), QStringLiteral("DIR"));
const QCommandLineOption modernOption(QStringLiteral("modern"));
const QCommandLineOption makeThumbnailsOption(QStringLiteral("make-thumbnails"));
// --update takes no value of its own: the list it updates is the command's
// argument, wherever it stands (--update=LIST is read as --update LIST).
const QCommandLineOption updateOption(QStringLiteral("update"));
const QCommandLineOption pruneOption(QStringLiteral("prune"));
const QCommandLineOption sortOption(QStringLiteral("sort"), QString(), QStringLiteral("ORDER"));
const QCommandLineOption noMetadataTextOption(QStringLiteral("no-metadata-text"));
const QCommandLineOption pageTemplateOption(QStringLiteral("page-template"), QString(), QStringLiteral("FILE"));
const QCommandLineOption indexTemplateOption(QStringLiteral("index-template"), QString(), QStringLiteral("FILE"));
const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
const QCommandLineOption helpSettingsOption(QStringLiteral("help-settings"));

// The names match exactly, case included. "help" is not among them because answerAskedFor has
// taken it before optionsOf asks for a command.
std::optional<CommandOptions::Command> commandNamed(const QString &name)
{
    using Command = CommandOptions::Command;
    if (name == QLatin1String("list"))
        return Command::List;
    if (name == QLatin1String("pages"))
        return Command::Pages;
    if (name == QLatin1String("slideshow"))
        return Command::Slideshow;
    if (name == QLatin1String("thumbnails"))
        return Command::Thumbnails;
    if (name == QLatin1String("init"))
        return Command::Init;
    if (name == QLatin1String("check"))
        return Command::Check;
    if (name == QLatin1String("build"))
        return Command::Build;
    return std::nullopt;
}

// For the faults that need at most a name. Those with a wrong value, a range or the parser's own
// text fill the fields of CommandFault themselves.
CommandFault usage(CommandFault::What what, const QString &name = {})
{
    return {what, name, {}, 0, 0, {}};
}

// "build" without its list: the site's list to name, as the current folder has
// it, or has its configuration without it, or neither.
CommandFault buildWithoutList(const QCommandLineParser &parser)
{
    const QString list = siteListName.toString();
    if (QFileInfo(list).isFile())
        return usage(CommandFault::What::BuildWithoutSiteList, list);
    // Without --config this looks for the default file name in the current folder, so the test
    // also works when no option was given.
    if (QFileInfo(parser.value(configOption)).isFile())
        return usage(CommandFault::What::BuildWithoutNewList, list);
    return usage(CommandFault::What::BuildOutsideSite, list);
}

// The range of --size and --jobs.
constexpr int leastOptionNumber = 1;
constexpr int mostOptionNumber = 16384;

// The options that one command takes and another does not, checked after
// parsing. sizeSpelled is the option the long side came in, as the user typed
// it: "size", or "make-thumbnails" for --make-thumbnails=N.
Result<CommandRequest> optionsOf(const QCommandLineParser &parser, const QString &sizeSpelled)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(CommandFault::What::NoCommand);
    // The first positional argument is the command wherever the options stand, since the parser
    // has already taken the options and their values out.
    const std::optional<CommandOptions::Command> command = commandNamed(positional.first());
    if (!command)
        return usage(CommandFault::What::UnknownCommand, positional.first());

    CommandOptions options;
    options.command = *command;
    const bool isList = *command == CommandOptions::Command::List;
    const bool isInit = *command == CommandOptions::Command::Init;
    // Checked before the arguments are counted, so an init with one of these options is told about
    // the option even when an argument is also wrong.
    if (isInit
        && (parser.isSet(intoOption) || parser.isSet(outputOption) || parser.isSet(configOption)
            || parser.isSet(setOption)))
        return usage(CommandFault::What::InitWritesItsOwnFiles);
    if (!isInit && parser.isSet(photosOption))
        return usage(CommandFault::What::OnlyInitTakesPhotos);
    if (!isInit && parser.isSet(modernOption))
        return usage(CommandFault::What::OnlyInitTakesModern);
    if (!isList && parser.isSet(updateOption))
        return usage(CommandFault::What::OnlyListTakesUpdate);
    const bool isUpdate = isList && parser.isSet(updateOption);
    // The count includes the command itself: "list" and "init" stand alone (1), while "pages
    // photos.txt" and "list --update photos.txt" need a list as well (2).
    const qsizetype wanted = (isList && !isUpdate) || isInit ? 1 : 2;
    // Must come before the general test below, which would otherwise answer a bare "build" with
    // the plain message about a missing list file.
    if (positional.size() < wanted && *command == CommandOptions::Command::Build)
        return buildWithoutList(parser);
    if (positional.size() < wanted)
        return usage(CommandFault::What::NoListFile,
                     isUpdate ? positional.first() + QLatin1String(" --update") : positional.first());
    // The index is within range because there are more than wanted arguments. It names the first
    // one too many: for "list a b" wanted is 1 and "a" is told.
    if (positional.size() > wanted)
        return usage(CommandFault::What::UnexpectedArgument, positional.at(wanted));
    // For init and a list without --update, listFile keeps its initial value. runCommand reads no
    // list file for the list command.
    if (wanted == 2)
        options.listFile = positional.at(1);
    if (isList && parser.isSet(intoOption))
        return usage(CommandFault::What::ListTakesNoInto);
    const bool isBuild = *command == CommandOptions::Command::Build;
    if (isBuild && (parser.isSet(intoOption) || parser.isSet(outputOption)))
        return usage(CommandFault::What::BuildFillsItsOwnPages);
    // Only list can still have --update here, the other commands having been refused above.
    if (parser.isSet(updateOption) && (parser.isSet(outputOption) || parser.isSet(forceOption)))
        return usage(CommandFault::What::UpdateWritesInPlace);
    // build brings its list up to date itself, so it takes --prune without --update. The next test
    // lets it through for the same reason.
    if (isBuild)
        options.prune = parser.isSet(pruneOption);
    if (parser.isSet(pruneOption) && !parser.isSet(updateOption) && !isBuild)
        return usage(CommandFault::What::PruneWithoutUpdate);
    if (isUpdate) {
        options.update = true;
        options.prune = parser.isSet(pruneOption);
    }
    // list --update with --force has been refused already, so --force gets past this point only
    // with init or a list that is not an update.
    if (!isList && !isInit && parser.isSet(forceOption))
        return usage(CommandFault::What::OnlyListTakesForce);
    if (parser.isSet(intoOption) && parser.isSet(outputOption))
        return usage(CommandFault::What::IntoAndOutput);
    const bool isThumbnails = *command == CommandOptions::Command::Thumbnails;
    if (isThumbnails && (parser.isSet(intoOption) || parser.isSet(outputOption)))
        return usage(CommandFault::What::ThumbnailsTakeNoOutput);
    if (*command == CommandOptions::Command::Check && (parser.isSet(intoOption) || parser.isSet(outputOption)))
        return usage(CommandFault::What::CheckWritesNothing);
    if (parser.isSet(makeThumbnailsOption) && *command != CommandOptions::Command::Pages)
        return usage(CommandFault::What::OnlyPagesMakeThumbnails);
    if ((parser.isSet(pageTemplateOption) || parser.isSet(indexTemplateOption)) && !isBuild
        && *command != CommandOptions::Command::Pages)
        return usage(CommandFault::What::OnlyPagesTakeTemplates);
    options.pageTemplate = parser.value(pageTemplateOption);
    options.indexTemplate = parser.value(indexTemplateOption);
    // thumbnails and build make thumbnails by their nature and pages only when asked. This must be
    // settled before the two tests below: "thumbnails photos.txt --size 200" is accepted, while
    // "pages photos.txt --size 200" is refused without --make-thumbnails.
    options.makeThumbnails = isThumbnails || isBuild || parser.isSet(makeThumbnailsOption);
    if (!options.makeThumbnails && (parser.isSet(sizeOption) || parser.isSet(jobsOption)))
        return usage(CommandFault::What::SizeWithoutThumbnails);
    if (!options.makeThumbnails && parser.isSet(hidpiOption))
        return usage(CommandFault::What::HidpiWithoutThumbnails);
    options.doubleSize = parser.isSet(hidpiOption);
    // The loop runs over pointers to the option objects, so comparing addresses tells which field
    // to fill and which name to report.
    for (const QCommandLineOption *option : {&sizeOption, &jobsOption}) {
        // An absent option leaves the field at the default that CommandOptions gives it.
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        const int value = parser.value(*option).toInt(&ok);
        // Text that is not wholly a number, such as "12px" or an empty value, clears ok. Of the
        // numbers, 1 and 16384 pass, 0 and 16385 do not. The fault carries the text as typed and
        // both limits.
        if (!ok || value < leastOptionNumber || value > mostOptionNumber)
            return CommandFault{CommandFault::What::NumberOutOfRange,
                                option == &sizeOption ? sizeSpelled : option->names().constFirst(),
                                parser.value(*option),
                                leastOptionNumber,
                                mostOptionNumber,
                                {}};
        if (option == &sizeOption)
            options.thumbnailSize = value;
        else
            options.jobs = value;
    }
    // The commands that list photos into new blocks say how they fill and order them.
    for (const QCommandLineOption *option : {&sortOption, &noMetadataTextOption}) {
        if (parser.isSet(*option) && !isList && !isBuild && !isInit)
            return usage(CommandFault::What::OnlyNewBlocksTakeOption, option->names().constFirst());
    }
    // The value is empty when --sort is absent, so isSet is needed to keep that case from being
    // refused. The match is exact: "Date" is an unknown order.
    const QString order = parser.value(sortOption);
    if (parser.isSet(sortOption) && order != QLatin1String("name") && order != QLatin1String("date"))
        return CommandFault{CommandFault::What::SortValueUnknown, sortOption.names().constFirst(), order, 0, 0, {}};
    // False both for "name" and when no order was given.
    options.byDateTaken = order == QLatin1String("date");
    options.metadataText = !parser.isSet(noMetadataTextOption);
    options.outputFile = parser.value(outputOption);
    options.intoPage = parser.value(intoOption);
    options.configFile = parser.value(configOption);
    // runCommandLine needs this to tell a missing default file, which gets a message about the
    // current folder, from a missing file that the user named.
    options.configNamed = parser.isSet(configOption);
    options.photosFolder = parser.value(photosOption);
    options.modern = parser.isSet(modernOption);
    // Every --set is kept, in the order given, whereas value() would give only the last.
    options.settings = parser.values(setOption);
    options.strict = parser.isSet(strictOption);
    options.quiet = parser.isSet(quietOption);
    options.force = parser.isSet(forceOption);
    return CommandRequest(options);
}

// The help or the version, when the arguments ask for either: --help alone or
// after a command, `help` with a command or "settings", --help-settings.
std::optional<Answer> answerAskedFor(const QCommandLineParser &parser)
{
    // The order settles mixed requests: --help-settings wins over everything, and --help over
    // --version. value() gives an empty string for a position that is not there, so "help" alone
    // has an empty topic and "pages --help" has the topic "pages".
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(helpSettingsOption))
        return Answer{Answer::Kind::Help, QStringLiteral("settings")};
    if (!positional.isEmpty() && positional.first() == QLatin1String("help"))
        return Answer{Answer::Kind::Help, positional.value(1)};
    if (parser.isSet(helpOption))
        return Answer{Answer::Kind::Help, positional.value(0)};
    if (parser.isSet(versionOption))
        return Answer{Answer::Kind::Version, {}};
    return std::nullopt;
}

}  // namespace

// The arguments must still begin with the program's name, as QCoreApplication gives them, because
// the parser skips the first one.
Result<CommandRequest> parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Makes "-into PAGE" mean --into. By default the parser would read it as the short options i,
    // n, t and o.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({outputOption,         intoOption,   configOption,  setOption,
                       strictOption,         quietOption,  forceOption,   sizeOption,
                       jobsOption,           hidpiOption,  photosOption,  modernOption,
                       makeThumbnailsOption, updateOption, pruneOption,   pageTemplateOption,
                       indexTemplateOption,  helpOption,   versionOption, helpSettingsOption});
    parser.addOptions({sortOption, noMetadataTextOption});
    // --make-thumbnails=N is --make-thumbnails with the long side N. The last
    // of --size and --make-thumbnails=N is the one the parser takes.
    QStringList spelled;
    QString sizeSpelled = sizeOption.names().constFirst();
    for (const QString &argument : arguments) {
        static const QString withSize = QLatin1String(kMakeThumbnailsWithSize);
        static const QString withList = QLatin1String(kUpdateWithList);
        // The parser refuses a value attached to an option declared without one. Split up,
        // "--update=photos.txt" becomes the flag and a plain argument, which optionsOf then takes
        // as the list.
        if (argument.startsWith(withList)) {
            spelled << QStringLiteral("--update") << argument.mid(withList.size());
        } else if (argument.startsWith(withSize)) {
            // "--make-thumbnails=300" becomes "--make-thumbnails --size 300". With nothing after
            // the "=", --size gets an empty value, which the range check refuses under the name
            // make-thumbnails.
            spelled << QStringLiteral("--make-thumbnails") << QStringLiteral("--size") << argument.mid(withSize.size());
            sizeSpelled = makeThumbnailsOption.names().constFirst();
        } else {
            // Matches --size and -size, with or without "=N", but not a longer name. The name
            // follows the last spelling, as the value does: after "--make-thumbnails=300 --size 0"
            // the 0 is what counts, and the fault names size.
            static const QRegularExpression sizeArgument(QStringLiteral("^--?size(=.*)?$"));
            if (sizeArgument.match(argument).hasMatch())
                sizeSpelled = sizeOption.names().constFirst();
            spelled << argument;
        }
    }
    // parse() only reports a failure, while process() would print a message and end the program
    // itself. A refused command line gets no help, even with --help in it.
    if (!parser.parse(spelled))
        return CommandFault{CommandFault::What::ParserRefused, {}, {}, 0, 0, parser.errorText()};
    // Asked before optionsOf, which would refuse a lone --help or --version for want of a command.
    if (const std::optional<Answer> answer = answerAskedFor(parser))
        return CommandRequest(*answer);
    return optionsOf(parser, sizeSpelled);
}

// Gives 0 when the text was written, otherwise an error number for the caller's message.
int printAnswer(const Answer &answer)
{
    // A topic for which commandHelp has no text, the empty one included, falls back to the general
    // help.
    const QString text = answer.kind == Answer::Kind::Version
        ? commandLineVersion(QCoreApplication::applicationVersion())
        : answer.topic == QLatin1String("settings") ? settingsHelp()
        : !commandHelp(answer.topic).isEmpty()      ? commandHelp(answer.topic)
                                                    : commandLineHelp();
    const QByteArray bytes = text.toUtf8();
    // Cleared so that a value left by an earlier call is not reported as the cause of a failed
    // write.
    errno = 0;
    // fwrite may only fill the buffer, so a full disk or a closed pipe can first show at the
    // flush. Both must succeed.
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout)
            == std::size_t(bytes.size())
        && std::fflush(stdout) == 0;
    // A failure that left errno at 0 is given as EIO, since 0 would tell the caller that all was
    // written.
    return written ? 0 : (errno != 0 ? errno : EIO);
}
