// The texts of the runs' messages, as both front ends show them.
#include "messages/runmessages.h"
#include "runs/unmeasuredimages.h"

#include <QTest>

Q_DECLARE_METATYPE(RunMessage)

class MessagesTextTest : public QObject
{
    Q_OBJECT

private slots:
    void factsAreWorded_data();
    void factsAreWorded();
    void unmeasuredImagesAreCountedAndNamed();
};

void MessagesTextTest::factsAreWorded_data()
{
    QTest::addColumn<RunMessage>("fact");
    QTest::addColumn<QString>("text");
    QTest::newRow("number box by its caption")
        << RunMessage(NumberOutOfRange{"CaptionLines"})
        << "The box \"# Caption Lines\" holds a number outside the range -32768 to 32767.";
    QTest::newRow("slash, directory reading")
        << RunMessage(PhotoDirectoryWithoutSlash{"/p", StoppedRun::DirectoryReading})
        << "The photo directory \"/p\" does not end in \"/\". The file list was not changed.";
    QTest::newRow("slash, pages")
        << RunMessage(PhotoDirectoryWithoutSlash{"/p", StoppedRun::PhotoPages})
        << "The photo directory \"/p\" does not end in \"/\". No page was written.";
    QTest::newRow("page not written")
        << RunMessage(PageNotWritten{FileFault{FileFault::What::CannotWrite, "/p/a.html", 0, "Disk full"}})
        << "Cannot write file /p/a.html:\nDisk full.";
    QTest::newRow("one name left out")
        << RunMessage(NamesLeftOut{{"a\nb.jpg"}})
        << QString("1 file was left out of the file list: a name in the list needs at least four characters and "
                   "cannot hold a line break or a double quote.\n\"a") + QChar(0x21B5) + "b.jpg\"";
    QTest::newRow("a name that is not UTF-8")
        << RunMessage(NamesLeftOut{{}, {"caf\\xE9.jpg"}})
        << "1 file was left out of the file list: a name in the list needs at least four characters and cannot "
           "hold a line break or a double quote. Nor can it hold a name that is not UTF-8; such names are shown "
           "with their other bytes as \\xHH.\n\"caf\\xE9.jpg\"";
}

void MessagesTextTest::factsAreWorded()
{
    QFETCH(RunMessage, fact);
    QTEST(messageText(fact), "text");
}

void MessagesTextTest::unmeasuredImagesAreCountedAndNamed()
{
    UnmeasuredImages one;
    QVERIFY(one.isEmpty());
    one.noteThumbnail(QStringLiteral("/t/a_t.jpg"));
    QVERIFY(!one.isEmpty());
    const QString oneText = messageText(one.fact());
    QVERIFY2(oneText.startsWith(QStringLiteral("1 thumbnail could not be measured")), qPrintable(oneText));
    QVERIFY(oneText.endsWith(QStringLiteral("\n/t/a_t.jpg")));

    UnmeasuredImages many;
    for (int i = 1; i <= 6; ++i)
        many.notePhoto(QStringLiteral("/p/%1.jpg").arg(i));
    many.noteThumbnail(QStringLiteral("/t/7.jpg"));
    const QString text = messageText(many.fact());
    QVERIFY2(text.startsWith(QStringLiteral("6 photos and 1 thumbnail could not be measured")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("/p/1.jpg\n/p/2.jpg\n/p/3.jpg\n/p/4.jpg\n/p/5.jpg\nand 2 more.")));
    QVERIFY(!text.contains(QStringLiteral("/p/6.jpg")));
}



QTEST_GUILESS_MAIN(MessagesTextTest)
#include "messages_text_test.moc"
