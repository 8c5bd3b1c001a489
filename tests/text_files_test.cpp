// The text of line files: windows-1252 both ways and lines split at CRs.
#include "text/textfile.h"
#include "text/windows1252.h"

#include <QTest>

// The slots share no state and can run in any order. Those with a _data partner run once per row
// of its table, the round trip just once.
class TextFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void windows1252RoundTripsEveryByte();
    void windows1252MarksWhatItCannotHold_data();
    void windows1252MarksWhatItCannotHold();
    void linesAreSplitAtCarriageReturns_data();
    void linesAreSplitAtCarriageReturns();
};

void TextFilesTest::windows1252RoundTripsEveryByte()
{
    // Includes the five bytes to which windows-1252 assigns no character (81, 8D, 8F, 90 and 9D in
    // hex); they too must survive the way there and back.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    // Bytes 0x80 to 0x9F are where windows-1252 departs from Latin-1, so 0x80 gives the euro sign,
    // U+20AC, while 0xE9 keeps its own number.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE9), QChar(0x00E9));
    QCOMPARE(firstNonWindows1252(text), -1);
    QByteArray back;
    appendWindows1252(back, text, Unencodable::QuestionMark);
    QCOMPARE(back, all);
}

void TextFilesTest::windows1252MarksWhatItCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("asReferences");
    QTest::addColumn<QByteArray>("asQuestionMarks");
    // Index in the QString of the first character that has no byte, or -1 if every one has.
    QTest::addColumn<int>("firstUnencodable");
    QTest::newRow("latin") << QStringLiteral("caf\u00e9 \u20ac") << QByteArray("caf\xe9 \x80")
                           << QByteArray("caf\xe9 \x80") << -1;
    QTest::newRow("greek") << QStringLiteral("a\u03a9b") << QByteArray("a&#937;b") << QByteArray("a?b") << 1;
    // The byte literals are split after \xf3 because a hex escape takes in every hex digit that
    // follows, and the d would become part of it.
    QTest::newRow("polish") << QStringLiteral("\u0141\u00f3d\u017a")
                            << QByteArray("&#321;\xf3"
                                          "d&#378;")
                            << QByteArray("?\xf3"
                                          "d?")
                            << 0;
    // The emoji is two UTF-16 units but one code point, 0x1F600 or 128512, so the pair must give
    // one reference or one question mark, not two.
    QTest::newRow("emoji is one reference")
        << QStringLiteral("x\U0001F600") << QByteArray("x&#128512;") << QByteArray("x?") << 1;
    // Half a surrogate pair is no character; its reference names the replacement character U+FFFD,
    // which is 65533.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;") << QByteArray("?") << 0;
}

void TextFilesTest::windows1252MarksWhatItCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, asReferences);
    QFETCH(QByteArray, asQuestionMarks);
    QFETCH(int, firstUnencodable);
    QByteArray bytes;
    appendWindows1252(bytes, text, Unencodable::CharacterReference);
    QCOMPARE(bytes, asReferences);
    // The function appends, so without clearing, the first result would stay in front of the
    // second.
    bytes.clear();
    appendWindows1252(bytes, text, Unencodable::QuestionMark);
    QCOMPARE(bytes, asQuestionMarks);
    QCOMPARE(firstNonWindows1252(text), firstUnencodable);
}

void TextFilesTest::linesAreSplitAtCarriageReturns_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("LF alone is a character") << QByteArray("a\nb") << QStringList{"a\nb"};
    QTest::newRow("two CRs enclose an empty line") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF CR LF") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    // A line end closes the line before it and opens no new one, so a trailing CR LF adds no empty
    // last line. By the same rule a lone CR LF gives one empty line and an empty file none.
    QTest::newRow("last line ends the file") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("empty line alone") << QByteArray("\r\n") << QStringList{""};
}

void TextFilesTest::linesAreSplitAtCarriageReturns()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(textFileLines(bytes), lines);
}

QTEST_GUILESS_MAIN(TextFilesTest)
#include "text_files_test.moc"
