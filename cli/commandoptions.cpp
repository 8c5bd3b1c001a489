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
        "  -o, --output FILE write to FILE\n"
        "  -h, --help        this help\n"
        "  -v, --version     the version\n"
        "\n"
        "Exit status: 0 done; 1 stopped with a message; 2 wrong usage;\n"
        "130 and 143 when stopped by SIGINT or SIGTERM.\n");
}

ParsedOptions parseCommandLine(const QStringList &arguments, std::optional<int> &exitNow)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({outputOption, intoOption, configOption, setOption, strictOption, quietOption, forceOption,
                       helpOption, versionOption});
    if (!parser.parse(arguments))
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
