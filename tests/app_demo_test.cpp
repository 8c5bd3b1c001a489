#include "app/form1.h"
#include "app/multilinebox.h"
#include "demogallery.h"
#include "fakedialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The demo gallery as scripts/run makes it: the window opens on its default
// configuration, the three buttons work without changing a setting, and every
// link of the finished little site leads to a file that is there. Where
// FOLVANE_DEMO_SITE names a folder, the site is made there and left for the
// browser test; otherwise in a temporary folder.
namespace {

// The demo's own pages are UTF-8; the links of the photo pages, which are
// windows-1252, are plain ASCII and read the same either way.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Puts code in place of the line that holds marker, as the user pastes it.
QString pasteAtMarker(const QString &page, const QString &marker, const QString &code)
{
    QStringList lines = page.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.contains(marker))
            line = code;
    }
    return lines.join(QLatin1Char('\n'));
}

// The box's lines from the first to just before the closing "End".
QString codeBeforeEnd(const QString &boxText)
{
    QStringList lines = boxText.split(QLatin1String("\r\n"));
    return lines.mid(0, lines.indexOf(QLatin1String("End"))).join(QLatin1Char('\n'));
}

// Every file that a page loads or links to, taken against the page's folder.
QStringList brokenLinks(const QString &pagePath)
{
    static const QRegularExpression reference(
        QStringLiteral(R"re((?:href|src|<option value)="([^"]+)"|@import "([^"]+)")re"));
    const QString folder = QFileInfo(pagePath).absolutePath();
    QStringList broken;
    auto match = reference.globalMatch(readText(pagePath));
    while (match.hasNext()) {
        const auto found = match.next();
        const QString target = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
        if (target.startsWith(QLatin1String("data:")))
            continue;
        if (!QFileInfo::exists(folder + QLatin1Char('/') + target))
            broken.append(QFileInfo(pagePath).fileName() + QLatin1String(" -> ") + target);
    }
    return broken;
}

}  // namespace

class DemoTest : public QObject
{
    Q_OBJECT

private slots:
    void threeButtonsMakeAWorkingSite();
};

void DemoTest::threeButtonsMakeAWorkingSite()
{
    QTemporaryDir temporary;
    QString sitePath = qEnvironmentVariable("FOLVANE_DEMO_SITE");
    if (sitePath.isEmpty()) {
        QVERIFY(temporary.isValid());
        sitePath = temporary.path();
    } else {
        QVERIFY(QDir(sitePath).removeRecursively());
        QVERIFY(QDir().mkpath(sitePath));
    }
    const QDir site(sitePath);
    QVERIFY2(copyDemoGallery(site.path()), "the demo gallery (FOLVANE_DEMO_GALLERY) is not there");

    const QString startDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(site.path()));
    FakeDialogs::Record dialogs;
    auto form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&dialogs));
    form->show();

    QTest::mouseClick(form->CommandClearTextDebug, Qt::LeftButton);
    QTest::mouseClick(form->CommandReadGraphicsDirectory, Qt::LeftButton);
    QTest::mouseClick(form->CommandStartIndividualPages, Qt::LeftButton);
    const QString indexCode = codeBeforeEnd(form->TextDebug->text());
    QTest::mouseClick(form->CommandClearTextDebug, Qt::LeftButton);
    QTest::mouseClick(form->CommandStartSlideshow, Qt::LeftButton);
    const QString slideshowCode = codeBeforeEnd(form->TextDebug->text());
    const QString endLine = form->TextDebug->text().split(QLatin1String("\r\n")).last();
    form.reset();
    QVERIFY(QDir::setCurrent(startDirectory));

    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(endLine, QStringLiteral(" Number Images =  6"));

    const QString gallery = site.path() + QLatin1String("/graphics/Guatemala_2005/");
    const QStringList pages = QDir(gallery).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 6);
    QCOMPARE(indexCode.count(QLatin1String("<div class=\"float\">")), 6);
    QCOMPARE(slideshowCode.count(QLatin1String("<option value=")), 6);

    const QString index = site.path() + QLatin1String("/index.html");
    const QString slideshow = site.path() + QLatin1String("/slideshow.html");
    writeText(index, pasteAtMarker(readText(index), QStringLiteral("FOLVANE THUMBNAIL CODE"), indexCode));
    writeText(slideshow, pasteAtMarker(readText(slideshow), QStringLiteral("FOLVANE SLIDESHOW LIST"), slideshowCode));

    QStringList broken = brokenLinks(index) + brokenLinks(slideshow);
    for (const QString &page : pages)
        broken += brokenLinks(gallery + page);
    QCOMPARE(broken, QStringList());
    // Each page leads back to the index and on to its neighbours.
    QVERIFY(readText(gallery + pages.first()).contains(QLatin1String("href=\"../../index.html\"")));
    QVERIFY(readText(gallery + pages.at(2)).contains(QLatin1String("href=\"") + pages.at(3)));
    QVERIFY(readText(gallery + pages.at(3)).contains(QLatin1String("href=\"") + pages.at(2)));
}

QTEST_MAIN(DemoTest)
#include "app_demo_test.moc"
