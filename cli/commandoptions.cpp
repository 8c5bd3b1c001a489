#include "cli/commandoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                      QStringLiteral("Write to FILE instead of standard output."),
                                      QStringLiteral("FILE"));
const QCommandLineOption intoOption(QStringLiteral("into"),
                                    QStringLiteral("Write the lines between the markers of PAGE."),
                                    QStringLiteral("PAGE"));
const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("The configuration file."),
                                      QStringLiteral("FILE"), QStringLiteral("FVNDefault.ini"));
const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("Override one setting."),
                                   QStringLiteral("KEY=VALUE"));
const QCommandLineOption strictOption(QStringLiteral("strict"),
                                      QStringLiteral("Images that cannot be measured fail the command."));
const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("No progress line."));
const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Replace an existing list file."));
const QCommandLineOption sizeOption(QStringLiteral("size"),
                                    QStringLiteral("The thumbnails' long side in pixels."), QStringLiteral("N"));
const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Thumbnails made side by side."),
                                    QStringLiteral("N"));
const QCommandLineOption makeThumbnailsOption(QStringLiteral("make-thumbnails"),
                                              QStringLiteral("Make the missing thumbnails first."));
const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("The version."));

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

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
    return std::nullopt;
}

ParsedOptions usage(const QString &error)
{
    return {std::nullopt, error};
}

// The options that one command takes and another does not, checked after parsing.
ParsedOptions optionsOf(const QCommandLineParser &parser)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("No command given."));
    const std::optional<CommandOptions::Command> command = commandNamed(positional.first());
    if (!command)
        return usage(QStringLiteral("Unknown command \"%1\".").arg(positional.first()));

    CommandOptions options;
    options.command = *command;
    const bool isList = *command == CommandOptions::Command::List;
    const qsizetype wanted = isList ? 1 : 2;
    if (positional.size() < wanted)
        return usage(QStringLiteral("The command \"%1\" needs the list file to read.").arg(positional.first()));
    if (positional.size() > wanted)
        return usage(QStringLiteral("Unexpected argument \"%1\".").arg(positional.at(wanted)));
    if (!isList)
        options.listFile = positional.at(1);
    if (isList && parser.isSet(intoOption))
        return usage(QStringLiteral("The command \"list\" takes no --into."));
    if (!isList && parser.isSet(forceOption))
        return usage(QStringLiteral("Only the command \"list\" takes --force."));
    if (parser.isSet(intoOption) && parser.isSet(outputOption))
        return usage(QStringLiteral("Give either --into or -o, not both."));
    const bool isThumbnails = *command == CommandOptions::Command::Thumbnails;
    if (isThumbnails && (parser.isSet(intoOption) || parser.isSet(outputOption)))
        return usage(QStringLiteral("The command \"thumbnails\" writes only thumbnails: it takes no --into or -o."));
    if (parser.isSet(makeThumbnailsOption) && *command != CommandOptions::Command::Pages)
        return usage(QStringLiteral("Only the command \"pages\" takes --make-thumbnails."));
    options.makeThumbnails = isThumbnails || parser.isSet(makeThumbnailsOption);
    if (!options.makeThumbnails && (parser.isSet(sizeOption) || parser.isSet(jobsOption)))
        return usage(QStringLiteral("--size and --jobs go with \"thumbnails\" or --make-thumbnails."));
    for (const QCommandLineOption *option : {&sizeOption, &jobsOption}) {
        if (!parser.isSet(*option))
            continue;
        bool ok = false;
        const int value = parser.value(*option).toInt(&ok);
        if (!ok || value < 1 || value > 16384)
            return usage(QStringLiteral("--%1 takes a whole number from 1 to 16384, not \"%2\".")
                             .arg(option->names().constFirst(), parser.value(*option)));
        if (option == &sizeOption)
            options.thumbnailSize = value;
        else
            options.jobs = value;
    }
    options.outputFile = parser.value(outputOption);
    options.intoPage = parser.value(intoOption);
    options.configFile = parser.value(configOption);
    options.settings = parser.values(setOption);
    options.strict = parser.isSet(strictOption);
    options.quiet = parser.isSet(quietOption);
    options.force = parser.isSet(forceOption);
    return {options, {}};
}

} // namespace

QString commandLineHelp()
{
    return QStringLiteral(
        "Usage: folvane                  open the window\n"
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

ParsedOptions parseCommandLine(const QStringList &arguments, std::optional<int> &exitNow)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({outputOption, intoOption, configOption, setOption, strictOption, quietOption, forceOption,
                       sizeOption, jobsOption, makeThumbnailsOption, helpOption, versionOption});
    // --make-thumbnails=N is --make-thumbnails with the long side N.
    QStringList spelled;
    for (const QString &argument : arguments) {
        static const QString withSize = QStringLiteral("--make-thumbnails=");
        if (argument.startsWith(withSize))
            spelled << QStringLiteral("--make-thumbnails") << QStringLiteral("--size") << argument.mid(withSize.size());
        else
            spelled << argument;
    }
    if (!parser.parse(spelled))
        return usage(parser.errorText());
    if (parser.isSet(helpOption)) {
        print(commandLineHelp());
        exitNow = 0;
        return {};
    }
    if (parser.isSet(versionOption)) {
        print(QStringLiteral("Folvane %1\n").arg(QCoreApplication::applicationVersion()));
        exitNow = 0;
        return {};
    }
    return optionsOf(parser);
}
