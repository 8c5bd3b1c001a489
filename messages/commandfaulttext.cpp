/*
 * Turns a CommandFault, a wrong use of the command line, into the sentence that tells the user
 * about it. One switch picks the sentence by the fault's what, and the fault's other fields fill
 * its gaps, so the kind decides which fields must be set. The sentences written here end without a
 * line feed: commandLineFaultText adds one, and the usage hint after it, to the text of a
 * CommandFault.
 */
#include "messages/faulttext.h"

// What fault.name has to hold changes with the kind: the command for UnknownCommand and
// NoListFile, the list file to suggest for the three Build kinds that use it, and an option
// without its dashes for NumberOutOfRange and OnlyNewBlocksTakeOption. Code that fills a fault
// must fit the sentence it ends up in.
QString commandFaultText(const CommandFault &fault)
{
    using What = CommandFault::What;
    // Without a default, a compiler that checks switches over enumerations can report a kind that
    // has no sentence.
    switch (fault.what) {
    case What::ParserRefused:
        return fault.cause;
    case What::NoCommand:
        return QStringLiteral("No command given.");
    case What::UnknownCommand:
        return QStringLiteral("Unknown command \"%1\".").arg(fault.name);
    case What::NoListFile:
        return QStringLiteral("The command \"%1\" needs the list file to read.").arg(fault.name);
    case What::BuildWithoutSiteList:
        return QStringLiteral("The command \"build\" needs the list file to read: in this site, folvane build %1.")
            .arg(fault.name);
    // One arg call fills both places, since QString::arg replaces every occurrence of the lowest
    // marker.
    case What::BuildWithoutNewList:
        return QStringLiteral("The command \"build\" needs the list file to read: in this site, folvane build %1, "
                              "which writes %1 first.")
            .arg(fault.name);
    case What::BuildOutsideSite:
        return QStringLiteral("The command \"build\" needs the list file to read: start a site here with folvane "
                              "init, then folvane build %1.")
            .arg(fault.name);
    case What::UnexpectedArgument:
        return QStringLiteral("Unexpected argument \"%1\".").arg(fault.name);
    case What::ListTakesNoInto:
        return QStringLiteral("The command \"list\" takes no --into.");
    case What::OnlyListTakesForce:
        return QStringLiteral("Only the commands \"list\" and \"init\" take --force.");
    case What::IntoAndOutput:
        return QStringLiteral("Give either --into or -o, not both.");
    case What::ThumbnailsTakeNoOutput:
        return QStringLiteral("The command \"thumbnails\" writes only thumbnails: it takes no --into or -o.");
    case What::CheckWritesNothing:
        return QStringLiteral("The command \"check\" only tells what it finds: it takes no --into or -o.");
    case What::OnlyPagesMakeThumbnails:
        return QStringLiteral("Only the command \"pages\" takes --make-thumbnails.");
    case What::SizeWithoutThumbnails:
        return QStringLiteral("--size and --jobs go with \"thumbnails\" or --make-thumbnails.");
    case What::HidpiWithoutThumbnails:
        return QStringLiteral("--hidpi goes with \"thumbnails\", \"build\" or --make-thumbnails.");
    // A single arg call fills the four markers in one pass; chained calls would search the texts
    // already put in, and one holding "%2" could be altered. With name jobs, least 1, most 8 and
    // value 0 this gives: --jobs takes a whole number from 1 to 8, not "0".
    case What::NumberOutOfRange:
        return QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\".")
            .arg(fault.name, QString::number(fault.least), QString::number(fault.most), fault.value);
    case What::SetWithoutKeyValue:
        return QStringLiteral("--set needs KEY=VALUE, not \"%1\".").arg(fault.value);
    case What::NoSuchSetting:
        return QStringLiteral("There is no setting \"%1\".").arg(fault.name);
    case What::InitWritesItsOwnFiles:
        return QStringLiteral("The command \"init\" writes FVNDefault.ini and the starter pages here: it takes no "
                              "--into, -o, --config or --set.");
    case What::OnlyInitTakesPhotos:
        return QStringLiteral("Only the command \"init\" takes --photos.");
    case What::SortValueUnknown:
        return QStringLiteral("--sort takes \"name\" or \"date\", not \"%1\".").arg(fault.value);
    case What::OnlyNewBlocksTakeOption:
        return QStringLiteral("--%1 goes with \"list\", \"build\" or \"init\", the commands that list photos.")
            .arg(fault.name);
    case What::OnlyInitTakesModern:
        return QStringLiteral("Only the command \"init\" takes --modern.");
    case What::OnlyListTakesUpdate:
        return QStringLiteral("Only the command \"list\" takes --update.");
    case What::UpdateWritesInPlace:
        return QStringLiteral("list --update rewrites its list in place: it takes no -o or --force.");
    case What::PruneWithoutUpdate:
        return QStringLiteral("--prune goes with \"list --update LIST\" or \"build LIST\".");
    case What::BuildFillsItsOwnPages:
        return QStringLiteral("The command \"build\" fills the marked pages of this folder: it takes no --into or "
                              "-o.");
    case What::OnlyPagesTakeTemplates:
        return QStringLiteral("Only the commands \"pages\" and \"build\" take --page-template and "
                              "--index-template.");
    case What::CheckBoxValue:
        return QStringLiteral("%1 takes True or False, not \"%2\".").arg(fault.name, fault.value);
    case What::NumberValue:
        return QStringLiteral("%1 takes a number, not \"%2\".").arg(fault.name, fault.value);
    }
    // Reached only when what holds a value that has no case above.
    return {};
}
