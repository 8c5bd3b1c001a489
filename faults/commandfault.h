#pragma once

#include <QString>

// Wrong usage of the command line: arguments that name no command it can run,
// or settings that `--set` cannot give. Nothing was run.
struct CommandFault {
    enum class What {
        ParserRefused,            // cause: the option parser's own text (an unknown option, a missing value)
        NoCommand,                // no command was given
        UnknownCommand,           // name: the word in the command's place
        NoListFile,               // name: a command that reads a list file and was given none
        BuildWithoutSiteList,     // "build" was given no list; name: the site's list, which is here
        BuildWithoutNewList,      // likewise; name: the site's list, not here yet, though the configuration is
        BuildOutsideSite,         // likewise; name: the site's list, and neither it nor the configuration is here
        UnexpectedArgument,       // name: the first argument after those the command takes
        ListTakesNoInto,          // "list" was given --into
        OnlyListTakesForce,       // another command was given --force
        IntoAndOutput,            // --into and -o together
        ThumbnailsTakeNoOutput,   // "thumbnails" was given --into or -o
        OnlyPagesMakeThumbnails,  // another command was given --make-thumbnails
        SizeWithoutThumbnails,    // --size or --jobs without making thumbnails
        HidpiWithoutThumbnails,   // --hidpi without making thumbnails
        NumberOutOfRange,         // name: the option; value: its text, not a whole number from least to most
        SetWithoutKeyValue,       // value: a --set argument without "KEY=" before its value
        NoSuchSetting,            // name: the key that --set gave
        CheckBoxValue,            // name: the check box's key; value: neither true nor false
        NumberValue,              // name: a number setting's key; value: text that is not a number
        InitWritesItsOwnFiles,    // "init" was given --into, -o, --config or --set
        OnlyInitTakesPhotos,      // another command was given --photos
        OnlyInitTakesModern,      // another command was given --modern
        CheckWritesNothing,       // "check" was given --into or -o
        OnlyListTakesUpdate,      // another command was given --update
        UpdateWritesInPlace,      // list --update was given -o or --force
        PruneWithoutUpdate,       // --prune without list --update or build
        BuildFillsItsOwnPages,    // "build" was given --into or -o
        OnlyPagesTakeTemplates,   // another command than pages or build was given --page-template or --index-template
        SortValueUnknown,         // value: what --sort was given, neither "name" nor "date"
        OnlyNewBlocksTakeOption,  // name: --sort or --no-metadata-text, given to a command that makes no block
    };
    What what = What::NoCommand;
    QString name;   // the command, argument, option or key it is about
    QString value;  // the value given
    int least = 0;  // with NumberOutOfRange: the range the option takes
    int most = 0;
    QString cause;  // with ParserRefused
};
