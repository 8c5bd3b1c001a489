#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for.
struct CommandOptions {
    enum class Command { List, Pages, Slideshow, Thumbnails };
    Command command = Command::List;
    QString listFile;          // pages, slideshow: the list to read
    QString outputFile;        // -o: empty for standard output
    QString intoPage;          // --into: the page to write between its markers
    QString configFile = QStringLiteral("FVNDefault.ini");
    QStringList settings;      // --set KEY=VALUE, in order
    bool strict = false;
    bool quiet = false;
    bool force = false;
    bool makeThumbnails = false;     // thumbnails, or pages --make-thumbnails
    std::optional<int> thumbnailSize;  // --size, or --make-thumbnails=N: the long side
    int jobs = 0;                    // --jobs: thumbnails made side by side; 0 for one per core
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
