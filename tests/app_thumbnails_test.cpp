// The photo pages run offers to make the thumbnails that are missing: the
// question, both answers, closing the window while they are made, and the
// real box once.
#include "app_photopages_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>

namespace {

// A real JPEG of the given size, half red and half blue.
QByteArray photoOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary that is destroyed at the end of this statement, so painting on
    // the image has ended before it is saved.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so the format is named here.
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// File list entries for two photos, a.jpg and b.jpg. The tests differ in which of these photos and
// thumbnails they put on disk before the run.
QStringList twoBlocks()
{
    return {listBlock("a.jpg", "a_t.jpg", "A"), listBlock("b.jpg", "b_t.jpg", "B")};
}

}  // namespace

// Every test builds its own window, so no state passes from one to the next. Files, list and
// answer have to be in place before run(), because the question comes up and is answered inside
// that call.
class ThumbnailsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingMissingAsksNothing();
    void skipRunsAsBefore();
    void makeThumbnailsGivesTheirRealSizes();
    void photosThatCannotBeReadAreNamedOnce();
    void closingWhileMakingStopsTheRun();
    void aFolderWithoutItsSlashIsNotOffered();
    void theRealQuestionBox();
    void aTemplateNamingTheDoubleSizeGetsItsCopies();
};

// With the one listed thumbnail on disk, the run asks nothing and writes that file's measured
// size, 150 by 100, into the output.
void ThumbnailsWindowTest::nothingMissingAsksNothing()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    window.addPhoto("a.jpg", photoOf(300, 200));
    window.addThumb("a_t.jpg", photoOf(150, 100));
    window.setList({listBlock("a.jpg", "a_t.jpg", "A")});
    window.run();
    QCOMPARE(window.dialogs.questions, QStringList());
    QCOMPARE(window.dialogs.messages, QStringList());
    QVERIFY(window.output().contains("height=100 width=150"));
}

// Answering no leaves the run to finish with the thumbnail still missing: its size is written as 0
// by 0, and one closing message counts it and tells how to get it made.
void ThumbnailsWindowTest::skipRunsAsBefore()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    window.addPhoto("a.jpg", photoOf(300, 200));
    window.addPhoto("b.jpg", photoOf(200, 300));
    window.addThumb("a_t.jpg", photoOf(120, 80));
    window.setList(twoBlocks());
    window.dialogs.makeThumbnails = {false};
    window.run();
    // The 120 comes from the thumbnail already there: a_t.jpg is 120 by 80, and its long side is
    // offered for the missing one.
    QCOMPARE(window.dialogs.questions,
             QStringList{"1 of the 2 photos has no thumbnail in \"" + window.thumbs()
                         + "\". Make it now, 120 pixels on the long side?"});
    QVERIFY(!QFile::exists(window.thumbs() + "b_t.jpg"));
    QVERIFY(window.output().contains("b_t.jpg\" height=0 width=0"));
    QCOMPARE(window.dialogs.messages.size(), 1);
    QVERIFY(window.dialogs.messages.first().startsWith("1 thumbnail could not be measured"));
    QVERIFY(window.dialogs.messages.first().endsWith(
        "\n1 thumbnail is missing: the next Create Page for Each Photo offers to make it; answer Make Thumbnails."));
}

// The thumbnails are made before the run measures them, so the output carries b_t.jpg's real size
// and no message is left to show.
void ThumbnailsWindowTest::makeThumbnailsGivesTheirRealSizes()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    window.addPhoto("a.jpg", photoOf(300, 200));
    window.addPhoto("b.jpg", photoOf(200, 300));
    const QByteArray userMade = photoOf(120, 80);
    window.addThumb("a_t.jpg", userMade);
    window.setList(twoBlocks());
    window.dialogs.makeThumbnails = {true};
    window.run();
    QCOMPARE(window.dialogs.questions.size(), 1);
    QCOMPARE(window.dialogs.messages, QStringList());
    // The gallery's own long side, 120, and the thumbnail the user made left as it was.
    QVERIFY2(window.output().contains("b_t.jpg\" height=120 width=80"), qPrintable(window.output()));
    // Comparing bytes, not dimensions, also catches a thumbnail that was made again at the same
    // size.
    QCOMPARE(readFileBytes(window.thumbs() + "a_t.jpg"), userMade);
    // b.jpg is 200 by 300, so a long side of 120 gives a width of 200 * 120 / 300 = 80.
    QCOMPARE(QImage(window.thumbs() + "b_t.jpg").size(), QSize(80, 120));
    QVERIFY(QFile::exists(window.photos() + "b.html"));
}

// One unreadable photo stops neither the other thumbnail nor the pages: b_t.jpg is made and
// measured, and a.jpg still gets its page.
void ThumbnailsWindowTest::photosThatCannotBeReadAreNamedOnce()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    window.addPhoto("a.jpg", "not a photo");
    window.addPhoto("b.jpg", photoOf(300, 200));
    window.setList(twoBlocks());
    window.dialogs.makeThumbnails = {true};
    window.run();
    QCOMPARE(window.dialogs.questions.size(), 1);
    QVERIFY(window.dialogs.questions.first().startsWith("2 of the 2 photos have no thumbnail"));
    // No listed thumbnail exists here to take a size from, so the question offers 150. The 300 by
    // 200 photo then becomes 150 by 100.
    QVERIFY(window.dialogs.questions.first().endsWith("150 pixels on the long side?"));
    // The making's message first, then the run's own about what it could not measure.
    QCOMPARE(window.dialogs.messages.size(), 2);
    QVERIFY2(window.dialogs.messages.at(0).startsWith("1 thumbnail could not be made:\n"),
             qPrintable(window.dialogs.messages.at(0)));
    QVERIFY(window.dialogs.messages.at(0).contains("a.jpg"));
    QVERIFY(window.output().contains("b_t.jpg\" height=100 width=150"));
    QVERIFY(QFile::exists(window.photos() + "a.html"));
}

void ThumbnailsWindowTest::closingWhileMakingStopsTheRun()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    for (const char *name : {"a.jpg", "b.jpg"})
        window.addPhoto(name, photoOf(600, 400));
    window.setList(twoBlocks());
    window.dialogs.makeThumbnails = {true};
    // The window is closed at the making's first turn.
    QTimer::singleShot(0, window.form.get(), [&] { window.form->close(); });
    // The zero timer set above can fire only once events are handled inside this call, so the
    // close lands in the middle of the run.
    window.run();
    // Only the two photos are in their directory, so the run wrote no page after the window
    // closed.
    QCOMPARE(window.photoDirectory(), QStringList({"a.jpg", "b.jpg"}));
    QVERIFY(!window.output().contains("End"));
    // What was made is whole, and nothing half-made or hidden is left.
    for (const QString &name : QDir(window.thumbs()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!QImage(window.thumbs() + name).isNull(), qPrintable(name));
}

// Names are appended to the folder text as it stands, so without the slash a_t.jpg would become
// "thumbsa_t.jpg" beside the folder. The pattern "thumbs?*" below needs at least one more
// character after "thumbs", so it finds such strays but not the folder itself.
void ThumbnailsWindowTest::aFolderWithoutItsSlashIsNotOffered()
{
    PagesRunWindow window;
    window.form->TextCaptionLines->setText("0");
    window.addPhoto("a.jpg", photoOf(300, 200));
    const QString folder = window.thumbs().chopped(1);
    window.form->TextThumbnailsPathInput->setText(folder);
    window.setList({listBlock("a.jpg", "a_t.jpg", "A")});
    window.dialogs.makeThumbnails = {true};
    window.run();
    QCOMPARE(window.dialogs.questions, QStringList());
    // The refusal to make thumbnails comes first, then the run's own report on the one it could
    // not measure. The page is written all the same.
    QCOMPARE(window.dialogs.messages.size(), 2);
    QCOMPARE(window.dialogs.messages.at(0),
             "The thumbnail directory \"" + folder
                 + "\" does not end in \"/\": the thumbnails would not go into it. "
                   "No thumbnail was made.");
    QVERIFY(window.dialogs.messages.at(1).startsWith("1 thumbnail could not be measured"));
    QVERIFY(QFile::exists(window.photos() + "a.html"));
    // Nothing landed beside the folder either.
    QCOMPARE(QDir(window.photos() + "..").entryList({"thumbs?*"}), QStringList());
    QCOMPARE(QDir(window.thumbs()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void ThumbnailsWindowTest::theRealQuestionBox()
{
    // The box has no parent to delete it, so the test owns it.
    const std::unique_ptr<QMessageBox> box(createThumbnailsQuestion(nullptr, "2 of the 3 photos have no thumbnail"));
    QCOMPARE(box->windowTitle(), QString("Folvane"));
    QCOMPARE(box->text(), QString("2 of the 3 photos have no thumbnail"));
    QStringList buttons;
    for (const QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    // The order of a message box's buttons depends on the platform, so the texts are sorted before
    // they are compared.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Make Thumbnails", "Skip"}));
    QCOMPARE(box->defaultButton()->text(), QString("Make Thumbnails"));
    QCOMPARE(box->escapeButton()->text(), QString("Skip"));
    // Escape answers Skip.
    QTimer::singleShot(0, box.get(), [&] { QTest::keyClick(box.get(), Qt::Key_Escape); });
    // This blocks until the box closes. The key press has to be queued beforehand, as nothing
    // after this line runs until then.
    box->exec();
    QCOMPARE(box->clickedButton()->text(), QString("Skip"));
}

QTEST_MAIN(ThumbnailsWindowTest)
// A yes makes each missing thumbnail's @2x copy too, but only where a
// template of the site's own names it: the built-in pages never do.
void ThumbnailsWindowTest::aTemplateNamingTheDoubleSizeGetsItsCopies()
{
    // Both rounds use the same photos and the same yes; only the template in the current directory
    // differs.
    for (const bool named : {false, true}) {
        QTemporaryDir site;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(site.path()));
        // Declared after the temporary directory, the guard runs before that directory is removed,
        // and it also runs when a failed check returns early.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        if (named)
            QVERIFY(writeFileBytes("FVNIndex.html", "<img src=\"{{thumbLink}}\" srcset=\"{{thumb2xLink}} 2x\">\n"));
        PagesRunWindow window;
        window.form->TextCaptionLines->setText("0");
        window.addPhoto("a.jpg", photoOf(600, 400));
        window.addPhoto("b.jpg", photoOf(400, 600));
        window.addThumb("a_t.jpg", photoOf(120, 80));
        window.setList(twoBlocks());
        window.dialogs.makeThumbnails = {true};
        window.run();
        QCOMPARE(window.dialogs.questions.size(), 1);
        QCOMPARE(QImage(window.thumbs() + "b_t.jpg").size(), QSize(80, 120));
        // a_t.jpg was there already, yet its copy is still made when the template names it: a
        // missing copy counts separately from a missing thumbnail.
        QCOMPARE(QFile::exists(window.thumbs() + "a_t@2x.jpg"), named);
        QCOMPARE(QFile::exists(window.thumbs() + "b_t@2x.jpg"), named);
        if (named) {
            // Each copy is twice its thumbnail: 120 by 80 gives 240 by 160, and 80 by 120 gives
            // 160 by 240. The 600 by 400 photos are large enough for both.
            QCOMPARE(QImage(window.thumbs() + "a_t@2x.jpg").size(), QSize(240, 160));
            QCOMPARE(QImage(window.thumbs() + "b_t@2x.jpg").size(), QSize(160, 240));
            QVERIFY2(window.output().contains("b_t@2x.jpg 2x"), qPrintable(window.output()));
        }
    }
}

#include "app_thumbnails_test.moc"
