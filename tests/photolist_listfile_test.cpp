// A photo list kept in a file: written as UTF-8 with LF, read back from any
// common encoding and line-end style.
#include "photolist/listfile.h"

#include <QTest>

// Checks the two conversions between a photo list's text, a QString with CR LF line ends, and the
// bytes of its file. One test writes a list and reads it back; the other reads a table whose rows
// pair bytes with the text they must give. The rows run from plain encodings and line ends to
// files that mix UTF-8 with windows-1252. There the lines of each kind are counted to settle the
// file's encoding, yet a line that is not valid UTF-8 is still read as windows-1252.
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
    // The list stops at END without a line break, while the written file ends in LF, so reading it
    // back gives one CR LF more than went in.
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
    // The literal is split because a hex escape takes every hex digit after it: \xBF followed by a
    // would be read as \xBFa.
    QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xEF\xBB\xBF"
                                                         "a=\"caf\xC3\xA9\"\r\nEND")
                                           << cafe;
    QTest::newRow("windows-1252, CR") << QByteArray("a=\"caf\xE9\"\rEND") << cafe;
    // Byte 80 cannot start a UTF-8 character, and in windows-1252 it is the euro sign.
    QTest::newRow("windows-1252 euro sign") << QByteArray("\x80\nEND") << QString("\u20ac\r\nEND");
    // The second line falls back to windows-1252 as a whole, so its valid pair C3 BC becomes two
    // characters too.
    QTest::newRow("UTF-8 with one windows-1252 line")
        << QByteArray("image=\"Z\xC3\xBCrich.jpg\"\r\nalt=\"Caf\xE9 \x96 Z\xC3\xBCrich\"\nEND")
        << QString("image=\"Z\u00fcrich.jpg\"\r\nalt=\"Caf\u00e9 \u2013 Z\u00c3\u00bcrich\"\r\nEND");
    // Two lines are not UTF-8 and one is, so the file is windows-1252 and even the valid line is
    // read that way.
    QTest::newRow("windows-1252 by one line more than UTF-8, CR only")
        << QByteArray("M\xFCnchen\rZ\xC3\xBCrich\r\xE9\xC3\rEND")
        << QString("M\u00fcnchen\r\nZ\u00c3\u00bcrich\r\n\u00e9\u00c3\r\nEND");
    QTest::newRow("windows-1252 last line without a line break")
        << QByteArray("Z\xC3\xBCrich\nEND \xE9") << QString("Z\u00fcrich\r\nEND \u00e9");
    // The file's encoding is decided by its lines that hold bytes above 127:
    // "à", a no-break space and "»" (E0 A0 BB) also form one UTF-8 character,
    // U+083B, but the lines around it show the file to be windows-1252.
    QTest::newRow("windows-1252 French: a line that is also UTF-8")
        << QByteArray("image=\"March\xE9_d'Aix.jpg\"\r\nthumb=\"March\xE9_d'Aix_t.jpg\"\r\n"
                      "alt=\"Le march\xE9 d'Aix\"\r\n\xAB\xA0Les olives, la lavande\r\n"
                      "et voil\xE0\xA0\xBB\r\nEND\r\n")
        << QString("image=\"March\u00e9_d'Aix.jpg\"\r\nthumb=\"March\u00e9_d'Aix_t.jpg\"\r\n"
                   "alt=\"Le march\u00e9 d'Aix\"\r\n\u00ab\u00a0Les olives, la lavande\r\n"
                   "et voil\u00e0\u00a0\u00bb\r\nEND\r\n");
    QTest::newRow("UTF-8 German with one windows-1252 line")
        << QByteArray("image=\"Gro\xC3\x9Fstadt_K\xC3\xB6ln.jpg\"\nthumb=\"Gro\xC3\x9Fstadt_K\xC3\xB6ln_t.jpg\"\n"
                      "alt=\"Gro\xC3\x9Fstadt K\xC3\xB6ln\"\nGr\xFC\xDF Gott vom Rhein\nEND\n")
        << QString("image=\"Gro\u00dfstadt_K\u00f6ln.jpg\"\r\nthumb=\"Gro\u00dfstadt_K\u00f6ln_t.jpg\"\r\n"
                   "alt=\"Gro\u00dfstadt K\u00f6ln\"\r\nGr\u00fc\u00df Gott vom Rhein\r\nEND\r\n");
    QTest::newRow("UTF-8 Spanish with one windows-1252 line")
        << QByteArray("image=\"A\xC3\xB1o_nuevo.jpg\"\r\nalt=\"A\xC3\xB1o nuevo en M\xC3\xA1laga\"\r\n"
                      "\xBFQu\xE9 tal?\r\nEND")
        << QString("image=\"A\u00f1o_nuevo.jpg\"\r\nalt=\"A\u00f1o nuevo en M\u00e1laga\"\r\n"
                   "\u00bfQu\u00e9 tal?\r\nEND");
    // A valid UTF-8 line that is not ASCII seldom comes of windows-1252 text.
    QTest::newRow("a tie stays UTF-8") << QByteArray("alt=\"Se\xC3\xB1ora\"\n\xA1Ol\xE9!\nEND")
                                       << QString("alt=\"Se\u00f1ora\"\r\n\u00a1Ol\u00e9!\r\nEND");
    // Two lines against one would make this windows-1252; the mark overrides the count, so E0 A0
    // BB is read as U+083B.
    QTest::newRow("a byte order mark means UTF-8, whatever most lines are")
        << QByteArray("\xEF\xBB\xBF"
                      "caf\xE9\nth\xE9\nvoil\xE0\xA0\xBB\nEND")
        << QString("caf\u00e9\r\nth\u00e9\r\nvoil\u083b\r\nEND");
    QTest::newRow("ASCII only") << QByteArray("image=\"IMG_0001.jpg\"\r\nalt=\"Lake\"\nEND")
                                << QString("image=\"IMG_0001.jpg\"\r\nalt=\"Lake\"\r\nEND");
    // CR LF counts as one line break, but CR CR and LF LF as two, or empty lines would vanish or
    // double.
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
