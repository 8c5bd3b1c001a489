// Where the window's file dialogs start: in the program's folder when it runs
// from a build tree, in the current folder when it is installed.
#include "app/dialogstartfolder.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class DialogStartFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void startFolder_data();
    void startFolder();
};

void DialogStartFolderTest::startFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("startsInProgramFolder");
    QTest::newRow("a build tree of the user's") << "own" << true;
    QTest::newRow("a folder the user may not write, or another user's") << "foreign" << false;
    QTest::newRow("the system's folder of programs") << "/usr/bin" << false;
    QTest::newRow("a folder that is not there") << "missing" << false;
}

void DialogStartFolderTest::startFolder()
{
    QFETCH(QString, kind);
    QFETCH(bool, startsInProgramFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program = dir.filePath("build");
    QVERIFY(QDir().mkpath(program));
    if (kind == "foreign") {
        // Root may write anywhere; a folder of another user's stands for an installed one then.
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(program).constData(), 65534, 65534), 0);
        else
            QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0555), 0);
    } else if (kind == "/usr/bin") {
        program = kind;
    } else if (kind == "missing") {
        program = dir.filePath("gone");
    }
    const QString current = dir.filePath("site");
    QCOMPARE(dialogStartFolder(program, current), startsInProgramFolder ? program : current);
    ::chmod(QFile::encodeName(dir.filePath("build")).constData(), 0755);
}

QTEST_GUILESS_MAIN(DialogStartFolderTest)
#include "app_dialogstartfolder_test.moc"
