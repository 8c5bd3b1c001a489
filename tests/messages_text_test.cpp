// The texts of the runs' messages, as both front ends show them.
#include "config/settingstable.h"
#include "messages/commandlinehelp.h"
#include "messages/faulttext.h"
#include "messages/runmessages.h"
#include "runs/unmeasuredimages.h"

#include <QTest>

// Checks the wording of messages by building facts and faults by hand, turning them into text with
// messageText or faultText, and comparing the result. Help texts are checked for their shape
// instead: first words, line width and the settings they name. No state is shared between the
// tests, so they can run in any order. The two declarations let Qt Test carry these types in a
// table column.
Q_DECLARE_METATYPE(RunMessage)
Q_DECLARE_METATYPE(PageFault::What)

namespace {

// A page-name fault about entry `entry` (imageName) and, when it names two,
// entry `otherEntry` (otherImageName).
ListNotUsable pageNameFault(ListFault::What what, qsizetype entry, const QString &imageName, qsizetype otherEntry = 0,
                            const QString &otherImageName = {}, const QString &pageName = {})
{
    // A fault that names one entry, such as NameTooShort, leaves otherEntry at 0 and the other two
    // texts empty.
    ListFault fault;
    fault.what = what;
    fault.entry = entry;
    fault.imageName = imageName;
    fault.otherEntry = otherEntry;
    fault.otherImageName = otherImageName;
    fault.pageName = pageName;
    // Wrapped in ListNotUsable, the fault's sentence is expected to be followed by "No page was
    // written."
    return {fault};
}

}  // namespace

// Qt Test pairs a slot with its table by name: the "_data" slot runs first, then the test once for
// each row. Rename both together.
class MessagesTextTest : public QObject
{
    Q_OBJECT

private slots:
    void helpFitsATerminal_data();
    void helpFitsATerminal();
    void settingsHelpNamesEverySetting();
    void factsAreWorded_data();
    void factsAreWorded();
    void unmeasuredImagesAreCountedAndNamed();
    void pageMarkerFaultsNameThePage_data();
    void pageMarkerFaultsNameThePage();
};

void MessagesTextTest::factsAreWorded_data()
{
    QTest::addColumn<RunMessage>("fact");
    QTest::addColumn<QString>("text");
    // The fact holds the setting alone, so the caption and the range must be looked up from it.
    QTest::newRow("number box by its caption")
        << RunMessage(NumberOutOfRange{Setting::CaptionLines})
        << "The box \"# Caption Lines\" holds a number outside the range -32768 to 32767.";
    // The same fact has two endings, chosen by the run it stopped: the file list here, the pages
    // in the next row.
    QTest::newRow("slash, directory reading")
        << RunMessage(PhotoDirectoryWithoutSlash{"/p", StoppedRun::DirectoryReading})
        << "The photo directory \"/p\" does not end in \"/\". The file list was not changed.";
    QTest::newRow("slash, pages") << RunMessage(PhotoDirectoryWithoutSlash{"/p", StoppedRun::PhotoPages})
                                  << "The photo directory \"/p\" does not end in \"/\". No page was written.";
    // The system's reason goes on a line of its own and gets its full stop from the message.
    QTest::newRow("page not written") << RunMessage(
        PageNotWritten{FileFault{FileFault::What::CannotWrite, "/p/a.html", 0, "Disk full"}})
                                      << "Cannot write file /p/a.html:\nDisk full.";
    // The line feed inside the name is shown as U+21B5, so that real line breaks in the message
    // only separate names. With the second list empty, the sentence about UTF-8 must stay away.
    QTest::newRow("one name left out")
        << RunMessage(NamesLeftOut{{"a\nb.jpg"}})
        << QString("1 file was left out of the file list: a name in the list needs at least four characters and "
                   "cannot hold a line break or a double quote.\n\"a")
            + QChar(0x21B5) + "b.jpg\"";
    // The name stands in the second list and already holds a backslash, x, E and 9 as four
    // characters, which the message repeats unchanged.
    QTest::newRow("a name that is not UTF-8")
        << RunMessage(NamesLeftOut{{}, {"caf\\xE9.jpg"}})
        << "1 file was left out of the file list: a name in the list needs at least four characters and cannot "
           "hold a line break or a double quote. Nor can it hold a name that is not UTF-8; such names are shown "
           "with their other bytes as \\xHH.\n\"caf\\xE9.jpg\"";
    QTest::newRow("one photo of a kind the file type leaves out")
        << RunMessage(PhotosOfOtherKinds{"/p", "*.jpg", "*.jpg;*.png", {"a.png"}})
        << "The file type \"*.jpg\" leaves out 1 photo of the photo directory /p, whose kind it does not take. To "
           "take it in, add its pattern to the box \"File Type\": *.jpg;*.png\n\"a.png\"";
    // With two photos the plural must reach each place that depends on the count: photos, kinds,
    // them and their patterns.
    QTest::newRow("two photos of kinds the file type leaves out")
        << RunMessage(PhotosOfOtherKinds{"/p", "*.jpg", "*.jpg;*.png;*.bmp", {"a.png", "b.bmp"}})
        << "The file type \"*.jpg\" leaves out 2 photos of the photo directory /p, whose kinds it does not take. "
           "To take them in, add their patterns to the box \"File Type\": *.jpg;*.png;*.bmp\n\"a.png\"\n\"b.bmp\"";
    using What = ListFault::What;
    QTest::newRow("name too short for a page")
        << RunMessage(pageNameFault(What::NameTooShort, 2, "ab"))
        << "The image name of entry 2 (\"ab\") is shorter than three characters, so it has no page name. No page "
           "was written.";
    // The fault is reported for entry 3, but the text names the earlier entry 1 first.
    QTest::newRow("two entries, one page")
        << RunMessage(pageNameFault(What::SharedPage, 3, "a.png", 1, "a.jpg", "p_a.html"))
        << "The pages of entry 1 (\"a.jpg\") and entry 3 (\"a.png\") would both be \"p_a.html\": one would "
           "overwrite the other. No page was written.";
    // Here `entry` is the photo in danger and `otherEntry` the one whose page would replace it, so
    // the text begins with entry 1.
    QTest::newRow("a page named like a photo")
        << RunMessage(pageNameFault(What::PageNamedLikePhoto, 2, "b.html", 1, "b.jpg", "b.html"))
        << "The page of entry 1 (\"b.jpg\") would be \"b.html\", the photo of entry 2 (\"b.html\"), and replace "
           "it. No page was written.";
    // QString::arg fills the lowest place marker it finds, also one that came in with an earlier
    // value. Chained calls would therefore put a later value into "%2a.jpg"; these names catch
    // that.
    QTest::newRow("names holding %1 stay as they are")
        << RunMessage(pageNameFault(What::SharedPage, 2, "%1b.png", 1, "%2a.jpg", "%3.html"))
        << "The pages of entry 1 (\"%2a.jpg\") and entry 2 (\"%1b.png\") would both be \"%3.html\": one would "
           "overwrite the other. No page was written.";
}

void MessagesTextTest::factsAreWorded()
{
    QFETCH(RunMessage, fact);
    // QTEST fetches the column "text" itself, so it needs no QFETCH.
    QTEST(messageText(fact), "text");
}

void MessagesTextTest::unmeasuredImagesAreCountedAndNamed()
{
    UnmeasuredImages one;
    QVERIFY(one.isEmpty());
    one.noteThumbnail(QStringLiteral("/t/a_t.jpg"), false);
    QVERIFY(!one.isEmpty());
    const QString oneText = messageText(one.fact());
    QVERIFY2(oneText.startsWith(QStringLiteral("1 thumbnail could not be measured")), qPrintable(oneText));
    QVERIFY(oneText.endsWith(QStringLiteral("\n/t/a_t.jpg")));

    // Seven images are noted and five are listed, which leaves 7 - 5 = 2 for "and 2 more": the
    // sixth photo and the thumbnail.
    UnmeasuredImages many;
    for (int i = 1; i <= 6; ++i)
        many.notePhoto(QStringLiteral("/p/%1.jpg").arg(i));
    many.noteThumbnail(QStringLiteral("/t/7.jpg"), false);
    const QString text = messageText(many.fact());
    // The opening counts photos and thumbnails apart, while the limit of the list applies to both
    // together.
    QVERIFY2(text.startsWith(QStringLiteral("6 photos and 1 thumbnail could not be measured")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("/p/1.jpg\n/p/2.jpg\n/p/3.jpg\n/p/4.jpg\n/p/5.jpg\nand 2 more.")));
    QVERIFY(!text.contains(QStringLiteral("/p/6.jpg")));
}

void MessagesTextTest::pageMarkerFaultsNameThePage_data()
{
    // Both kinds must give the same sentence: it asks for the end marker on a later line, which
    // fits missing and misplaced markers alike.
    QTest::addColumn<PageFault::What>("what");
    QTest::newRow("markers missing") << PageFault::What::MarkersMissing;
    QTest::newRow("markers out of order") << PageFault::What::MarkersOutOfOrder;
}

void MessagesTextTest::pageMarkerFaultsNameThePage()
{
    QFETCH(PageFault::What, what);
    PageFault fault;
    fault.what = what;
    fault.beginMarker = "<!-- folvane:index -->";
    fault.endMarker = "<!-- /folvane:index -->";
    fault.path = "/site/index.html";
    QCOMPARE(faultText(fault),
             "The page /site/index.html does not hold the line <!-- folvane:index --> and, on a "
             "later line, <!-- /folvane:index -->. The page was not changed.");
}

void MessagesTextTest::helpFitsATerminal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("begins");
    // This beginning, with no command after it, is also how the test tells the whole help from a
    // command's help.
    QTest::newRow("the whole") << commandLineHelp() << "Usage: folvane ";
    // The commands are listed by hand, so a new one is checked once its name is added here.
    for (const char *command : {"init", "build", "list", "pages", "slideshow", "thumbnails", "check"})
        QTest::newRow(command) << commandHelp(QString::fromLatin1(command))
                               << QString("Usage: folvane %1 ").arg(command);
    QTest::newRow("settings") << settingsHelp() << "The settings of a configuration file";
}

void MessagesTextTest::helpFitsATerminal()
{
    QFETCH(QString, text);
    QFETCH(QString, begins);
    QVERIFY2(text.startsWith(begins), qPrintable(text.left(80)));
    QVERIFY(text.endsWith('\n'));
    // A line of exactly 80 characters passes. The closing line feed leaves an empty last part,
    // which passes too.
    for (const QString &line : text.split('\n'))
        QVERIFY2(line.size() <= 80, qPrintable(QString("%1 characters: %2").arg(line.size()).arg(line)));
    // A command's help gives the options every command takes, but no other command's usage.
    if (begins.startsWith("Usage: folvane ") && begins != "Usage: folvane ")
        QCOMPARE(text.count("Usage: folvane"), 1);
}

void MessagesTextTest::settingsHelpNamesEverySetting()
{
    const QString help = settingsHelp();
    for (const SettingEntry &entry : settingsTable) {
        // The line feed before the key and the " (" after it pin a whole key at the start of a
        // line, so a longer key that contains it does not count.
        QVERIFY2(help.contains('\n' + entry.key.toString() + " ("), qPrintable(entry.key.toString()));
        // A caption may wrap or be shortened after its first 20 characters; a shorter one is
        // sought whole.
        QVERIFY(help.contains(entry.caption.left(20).toString()));
    }
    // A name that is no command gives an empty text.
    QCOMPARE(commandHelp(u"publish"), QString());
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(MessagesTextTest)
#include "messages_text_test.moc"
