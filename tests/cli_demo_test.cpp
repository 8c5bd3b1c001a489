// The same work gives the same bytes: the demo gallery through the window's
// three buttons and through the three commands.
#include "app/form1.h"
#include "app/multilinebox.h"
#include "demogallery.h"
#include "fakedialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty array as a file with no bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The output box's text after a run from empty, as the command line writes it:
// LF line ends, the box's empty first line moved to a line end at the last line.
QByteArray asCommandOutput(const QString &boxText)
{
    // "\r\nA\r\nB" becomes "\nA\nB" and is returned as "A\nB\n"; text with no empty first line
    // only has its line ends changed.
    QByteArray bytes = boxText.toUtf8().replace("\r\n", "\n");
    return bytes.startsWith('\n') ? bytes.sliced(1) + '\n' : bytes;
}

QString gallery(const QString &site)
{
    // The closing slash lets callers append a file name directly.
    return site + QStringLiteral("/graphics/Guatemala_2005/");
}

}  // namespace

class DemoCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void commandsWriteWhatTheWindowWrites();

private:
    static QByteArray folvane(const QString &site, const QStringList &arguments);
};

QByteArray DemoCommandLineTest::folvane(const QString &site, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets no platform choice and no X display from the test run, so the commands have
    // to work without them.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(site);
    process.start(QStringLiteral(FOLVANE_PROGRAM), arguments);
    // A timeout after 60 seconds or a non-zero exit code only logs the error text; the caller's
    // comparisons decide whether the test fails.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
}

void DemoCommandLineTest::commandsWriteWhatTheWindowWrites()
{
    QTemporaryDir windowSite;
    QTemporaryDir commandSite;
    QVERIFY(windowSite.isValid() && commandSite.isValid());
    QVERIFY2(copyDemoGallery(windowSite.path()) && copyDemoGallery(commandSite.path()),
             "the demo gallery (FOLVANE_DEMO_GALLERY) is not there");

    const QString startDirectory = QDir::currentPath();
    // The form is given no path, so it is created after this change of directory and destroyed
    // before the change back.
    QVERIFY(QDir::setCurrent(windowSite.path()));
    FakeDialogs::Record dialogs;
    auto form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&dialogs));
    // asCommandOutput expects a run that began with an empty box, hence this click and the one
    // before the slideshow.
    QTest::mouseClick(form->CommandClearTextDebug, Qt::LeftButton);
    QTest::mouseClick(form->CommandReadGraphicsDirectory, Qt::LeftButton);
    const QString list = form->TextFileList->text();
    QTest::mouseClick(form->CommandStartIndividualPages, Qt::LeftButton);
    const QString indexCode = form->TextDebug->text();
    QTest::mouseClick(form->CommandClearTextDebug, Qt::LeftButton);
    QTest::mouseClick(form->CommandStartSlideshow, Qt::LeftButton);
    const QString slideshow = form->TextDebug->text();
    form.reset();
    QVERIFY(QDir::setCurrent(startDirectory));
    QCOMPARE(dialogs.messages, QStringList());

    const QString site = commandSite.path();
    // With -o the list goes to the file and nothing is printed. The two commands below read that
    // file, so this one runs first.
    QCOMPARE(folvane(site, {"list", "-o", "photos.txt"}), QByteArray());
    QCOMPARE(readBytes(site + "/photos.txt"), list.toUtf8().replace("\r\n", "\n") + '\n');
    QCOMPARE(folvane(site, {"pages", "photos.txt"}), asCommandOutput(indexCode));
    QCOMPARE(folvane(site, {"slideshow", "photos.txt"}), asCommandOutput(slideshow));

    const QStringList pages = QDir(gallery(site)).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 6);
    // Equal name lists on both sides mean the byte comparison below misses no page that only one
    // site has.
    QCOMPARE(QDir(gallery(windowSite.path())).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name), pages);
    for (const QString &page : pages)
        QVERIFY2(readBytes(gallery(site) + page) == readBytes(gallery(windowSite.path()) + page), qPrintable(page));
}

// Form1 and the mouse clicks need a full widget application, not just a core one.
QTEST_MAIN(DemoCommandLineTest)
#include "cli_demo_test.moc"
