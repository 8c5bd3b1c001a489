// A photo list kept in a file: written as UTF-8 with LF, read back from any
// common encoding and line-end style.
#include "photolist/listfile.h"

#include <QTest>

class ListFileTest : public QObject
{
    Q_OBJECT

private slots:
    void writesUtf8WithLf();
    void readsEveryCommonForm_data();
    void readsEveryCommonForm();
};

void ListFileTest::writesUtf8WithLf()
{
    // The text ends in END without a line end. The writer adds one, so the bytes close with
    // "END\n", and reading them back gives the text plus "\r\n".
    const QString list = QString("image=\"caf\u00e9.jpg\"\r\nalt=\"\u03a9\"\r\nEND");
    QCOMPARE(photoListFileBytes(list), QByteArray("image=\"caf\xC3\xA9.jpg\"\nalt=\"\xCE\xA9\"\nEND\n"));
    QCOMPARE(photoListOfFileBytes(photoListFileBytes(list)), list + "\r\n");
}

void ListFileTest::readsEveryCommonForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString cafe = QString("a=\"caf\u00e9\"\r\nEND");
    QTest::newRow("UTF-8, LF") << QByteArray("a=\"caf\xC3\xA9\"\nEND") << cafe;
    // The literal is split after the mark because a hex escape takes every hex digit that follows
    // it: with "a" directly behind, "\xBFa" would be one escape.
    QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xEF\xBB\xBF"
                                                         "a=\"caf\xC3\xA9\"\r\nEND")
                                           << cafe;
    QTest::newRow("windows-1252, CR") << QByteArray("a=\"caf\xE9\"\rEND") << cafe;
    QTest::newRow("windows-1252 euro sign") << QByteArray("\x80\nEND") << QString("\u20ac\r\nEND");
    // The encoding is settled line by line. The first line is valid UTF-8, so C3 BC gives one
    // letter. In the second, E9 before a blank is not, so the whole line is read as windows-1252
    // and the same C3 BC gives two.
    QTest::newRow("UTF-8 with one windows-1252 line")
        << QByteArray("image=\"Z\xC3\xBCrich.jpg\"\r\nalt=\"Caf\xE9 \x96 Z\xC3\xBCrich\"\nEND")
        << QString("image=\"Z\u00fcrich.jpg\"\r\nalt=\"Caf\u00e9 \u2013 Z\u00c3\u00bcrich\"\r\nEND");
    QTest::newRow("windows-1252 with one UTF-8 line, CR only")
        << QByteArray("M\xFCnchen\rZ\xC3\xBCrich\r\xE9\xC3\rEND")
        << QString("M\u00fcnchen\r\nZ\u00fcrich\r\n\u00e9\u00c3\r\nEND");
    QTest::newRow("windows-1252 last line without a line break")
        << QByteArray("Z\xC3\xBCrich\nEND \xE9") << QString("Z\u00fcrich\r\nEND \u00e9");
    // CR LF counts as one break, "\n\n" and "\r\r" as two each, so no empty line is lost or added.
    QTest::newRow("empty lines in every style")
        << QByteArray("a\r\n\r\nb\n\nc\r\rEND") << QString("a\r\n\r\nb\r\n\r\nc\r\n\r\nEND");
}

void ListFileTest::readsEveryCommonForm()
{
    QFETCH(QByteArray, bytes);
    QTEST(photoListOfFileBytes(bytes), "text");
}

QTEST_GUILESS_MAIN(ListFileTest)
#include "photolist_listfile_test.moc"
