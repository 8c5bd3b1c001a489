// The fuzzer's seed corpus as an ordinary test: every fixture file, whole and
// cut at many lengths, through the byte-buffer reader. The bytes lie right
// against an inaccessible page, so a read past either end of the buffer
// crashes the test even without sanitizers. Each answer must lie in 0..65,535
// and agree with the literal first-64-KiB rules wherever those size the bytes.
#include "imagesize/fuzz/firstheaderrules.h"
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A copy of some bytes placed against a page that may not be touched: after
// the last byte, or before the first.
class GuardedCopy
{
public:
    enum class Guard { after, before };

    GuardedCopy(const unsigned char *data, std::size_t size, Guard guard) : m_size(size)
    {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t dataPages = (size + page - 1) / page;
        m_mappedSize = (dataPages + 1) * page;
        void *mapped = mmap(nullptr, m_mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        m_mapped = static_cast<unsigned char *>(mapped);
        if (guard == Guard::after) {
            mprotect(m_mapped + dataPages * page, page, PROT_NONE);
            m_data = m_mapped + dataPages * page - size;
        } else {
            mprotect(m_mapped, page, PROT_NONE);
            m_data = m_mapped + page;
        }
        if (size > 0)
            std::memcpy(m_data, data, size);
    }
    ~GuardedCopy()
    {
        if (m_mapped != nullptr)
            munmap(m_mapped, m_mappedSize);
    }
    GuardedCopy(const GuardedCopy &) = delete;
    GuardedCopy &operator=(const GuardedCopy &) = delete;

    bool isValid() const { return m_mapped != nullptr; }
    const unsigned char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    unsigned char *m_mapped = nullptr;
    unsigned char *m_data = nullptr;
    std::size_t m_size;
    std::size_t m_mappedSize = 0;
};

// The lengths a file is cut at: every one for small files, about a thousand
// spread over a large one, and always those around 65,525 and 65,536.
std::vector<std::size_t> cutLengths(std::size_t size)
{
    std::vector<std::size_t> lengths;
    const std::size_t stride = size <= 4096 ? 1 : size / 1024 + 1;
    for (std::size_t length = 0; length < size; length += stride)
        lengths.push_back(length);
    for (std::size_t length = 65515; length <= 65546 && length < size; ++length)
        lengths.push_back(length);
    lengths.push_back(size);
    return lengths;
}

}  // namespace

class CorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void seedCorpus_data();
    void seedCorpus();
};

void CorpusTest::seedCorpus_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(FOLVANE_TEST_DATA "/imagesize"));
    const QStringList names = dir.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void CorpusTest::seedCorpus()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const auto *data = reinterpret_cast<const unsigned char *>(whole.constData());

    for (const std::size_t length : cutLengths(static_cast<std::size_t>(whole.size()))) {
        const GuardedCopy endGuarded(data, length, GuardedCopy::Guard::after);
        const GuardedCopy startGuarded(data, length, GuardedCopy::Guard::before);
        QVERIFY(endGuarded.isValid() && startGuarded.isValid());
        const ImageSize size = imageSizeOfBytes(endGuarded.data(), endGuarded.size());
        QCOMPARE(imageSizeOfBytes(startGuarded.data(), startGuarded.size()), size);
        QVERIFY2(size.width >= 0 && size.width <= 65535 && size.height >= 0 && size.height <= 65535,
                 qPrintable(QString("cut at %1").arg(length)));
        QVERIFY2(agreesWithFirstHeaderRules(firstHeaderRulesSize(data, length), size),
                 qPrintable(QString("cut at %1: %2 x %3").arg(length).arg(size.width).arg(size.height)));
    }
    QCOMPARE(imageSizeOfBytes(data, static_cast<std::size_t>(whole.size())),
             imageSizeOfFile(QFile::encodeName(path).toStdString()));
}

QTEST_GUILESS_MAIN(CorpusTest)
#include "imagesize_corpus_test.moc"
