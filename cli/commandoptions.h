#pragma once

#include "faults/result.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// What the command line asks for.
struct CommandOptions {
    enum class Command { List, Pages, Slideshow, Thumbnails, Init, Check, Build };
    Command command = Command::List;
    QString listFile;    // pages, slideshow: the list to read; list --update: the list to bring up to date
    QString outputFile;  // -o: empty for standard output
    QString intoPage;    // --into: the page to write between its markers
    QString configFile = QStringLiteral("FVNDefault.ini");
    bool configNamed = false;  // --config was given
    QString photosFolder;      // init --photos: the photo folder; empty to choose one
    bool modern = false;       // init --modern: also write the modern template set
    QStringList settings;      // --set KEY=VALUE, in order
    bool strict = false;
    bool quiet = false;
    bool force = false;
    bool update = false;               // list --update LIST
    bool prune = false;                // list --update --prune
    bool metadataText = true;          // list, build: new blocks take the photos' texts; --no-metadata-text
    bool byDateTaken = false;          // list, build, init: --sort date
    bool makeThumbnails = false;       // thumbnails, or pages --make-thumbnails
    std::optional<int> thumbnailSize;  // --size, or --make-thumbnails=N: the long side
    int jobs = 0;                      // --jobs: thumbnails made side by side; 0 for one per core
    bool doubleSize = false;           // --hidpi: each thumbnail's @2x copy too
    QString pageTemplate;              // pages, build --page-template: empty for the site's own, if any
    QString indexTemplate;             // pages, build --index-template: likewise
};

// Help and version are answered with nothing run.
struct Answer {
    enum class Kind { Help, Version };
    Kind kind = Kind::Help;
    // With Help: a command's name for its own help, "settings" for the
    // settings' help, or empty for the whole.
    QString topic;
};

// What the command line asks for: a command to run, or an answer to print.
using CommandRequest = std::variant<CommandOptions, Answer>;

// Parses the command line (the program's name first). Gives Help or Version
// when either is asked for in arguments the parser takes (`--help` after a
// command, `help COMMAND` and `help settings` or `--help-settings` give their
// topic's help), else the command's options; wrong usage is a CommandFault
// that says what is wrong.
Result<CommandRequest> parseCommandLine(const QStringList &arguments);

// Prints what --help or --version prints on standard output: 0, or the errno
// of a write that failed.
int printAnswer(const Answer &answer);
