/*
 * Checks how text is read as a whole number and how numbers are written as text. Two tables feed
 * BoxNumber: one gives the value that each text must read as, the other lists texts that must give
 * no value. Qt Test pairs a table with its test by the _data suffix and runs the test once for
 * each row, so the columns must keep the names and types that QFETCH asks for. The last test
 * compares NumberText and CountText with fixed strings.
 */
#include "text/boxnumber.h"
#include "text/numbertext.h"

#include <QTest>

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void boxNumberReadsTheLeadingNumber_data();
    void boxNumberReadsTheLeadingNumber();
    void boxNumberHasNoValueOutsideTheRange_data();
    void boxNumberHasNoValueOutsideTheRange();
    void numberTextAndCountText();
};

void NumbersTest::boxNumberReadsTheLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "18" << 18;
    QTest::newRow("leading blank") << " 18" << 18;
    QTest::newRow("blank between digits") << "1 8" << 18;
    QTest::newRow("tab and LF between digits") << "\t1\n8" << 18;
    QTest::newRow("word after") << "18 lines" << 18;
    QTest::newRow("minus") << "-7" << -7;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("blank after sign") << "- 7" << -7;
    // A half goes to the even neighbour, 2.5 to 2 and 3.5 to 4, while 2.5000001 is past the half
    // and goes up to 3.
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("zero point five") << "0.5" << 0;
    QTest::newRow("one point five") << "1.5" << 2;
    QTest::newRow("negative half") << "-2.5" << -2;
    QTest::newRow("just above half") << "2.5000001" << 3;
    QTest::newRow("below half") << "2.4999" << 2;
    QTest::newRow("period first") << ".5" << 0;
    QTest::newRow("period and six") << ".6" << 1;
    QTest::newRow("comma stops") << "1,5" << 1;
    QTest::newRow("second period stops") << "1.2.9" << 1;
    QTest::newRow("CR stops") << "1\r8" << 1;
    // Text that does not start with a number reads as 0. That differs from a number outside the
    // range, which has no value.
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("currency first") << "$5" << 0;
    QTest::newRow("hexadecimal prefix") << "&H10" << 0;
    QTest::newRow("octal prefix") << "&O17" << 0;
    QTest::newRow("exponent") << "1E3" << 1;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("smallest") << "-32768" << -32768;
    // The range applies after rounding: 32767.4 comes down to 32767 and -32768.5 goes to the even
    // -32768, so both fit.
    QTest::newRow("rounds down into range") << "32767.4" << 32767;
    QTest::newRow("half to even into range") << "-32768.5" << -32768;
    QTest::newRow("leading zeros") << "0000000000000000000042" << 42;
}

void NumbersTest::boxNumberReadsTheLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> read = BoxNumber(text);
    // Has to come before the value is read: QVERIFY leaves the test when there is none, and
    // dereferencing an empty optional is undefined.
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
}

void NumbersTest::boxNumberHasNoValueOutsideTheRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one above") << "32768";
    QTest::newRow("one below") << "-32769";
    // Halfway, so it goes to the even 32768, one past the top.
    QTest::newRow("rounds up out of range") << "32767.5";
    QTest::newRow("many digits") << "99999999999999999999999999";
    QTest::newRow("many negative digits") << "-99999999999999999999999999";
}

void NumbersTest::boxNumberHasNoValueOutsideTheRange()
{
    QFETCH(QString, text);
    QVERIFY(!BoxNumber(text).has_value());
}

void NumbersTest::numberTextAndCountText()
{
    QCOMPARE(NumberText(0), QStringLiteral("0"));
    QCOMPARE(NumberText(800), QStringLiteral("800"));
    QCOMPARE(NumberText(32767), QStringLiteral("32767"));
    QCOMPARE(NumberText(65535), QStringLiteral("65535"));
    // CountText brings its own leading blank, so after a label that ends in a blank there are two
    // before the 12.
    QCOMPARE(QStringLiteral(" Number Images = ") + CountText(12), QStringLiteral(" Number Images =  12"));
    QCOMPARE(CountText(0), QStringLiteral(" 0"));
}

QTEST_GUILESS_MAIN(NumbersTest)
#include "text_numbers_test.moc"
