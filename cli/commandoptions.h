#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for.
struct CommandOptions {
    enum class Command { List, Pages, Slideshow };
    Command command = Command::List;
    QString listFile;          // pages, slideshow: the list to read
    QString outputFile;        // -o: empty for standard output
    QString intoPage;          // --into: the page to write between its markers
    QString configFile = QStringLiteral("FVNDefault.ini");
    QStringList settings;      // --set KEY=VALUE, in order
    bool strict = false;
    bool quiet = false;
    bool force = false;
};

// The options of arguments (argv without the program name), or what is wrong
// with them; help and version are answered before this and never reach it.
struct ParsedOptions {
    std::optional<CommandOptions> options;
    QString usageError;        // set when options is not
};

// The help text that --help prints.
QString commandLineHelp();
// Parses the command line; help and version, when asked for, are printed here
// and set exitNow with the status to exit with.
ParsedOptions parseCommandLine(const QStringList &arguments, std::optional<int> &exitNow);
