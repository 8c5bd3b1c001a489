// The chunks of a PNG that its thumbnail does not need are skipped unread,
// whatever their length fields say: a photo of a few hundred bytes whose text,
// EXIF or unknown chunk claims 2 GB is refused as cut short without that
// memory ever being taken, and one whose large chunks are whole is drawn. The
// colour profile, the one chunk of any size that is read, is held to a few MB
// and counted in the budget.
#include "thumbnail/memorybudget.h"
#include "thumbnail/pngdecoder.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail_pictures.h"
#include "thumbnail_pngfiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The most that a PNG chunk's length field may say: 2^31 - 1.
constexpr quint32 kLongestChunk = 0x7fffffff;

// How far a photo's thumbnail may raise the peak resident memory: far above
// what a small photo takes, far below a chunk held whole.
constexpr qint64 kPeakGrowthAllowed = qint64(16) << 20;

// What the child that draws a thumbnail may map besides what it has, so that
// a decode gone wrong cannot take the machine's memory.
constexpr rlim_t kChildMoreAddressSpace = rlim_t(4) << 30;

constexpr int kLongSide = 40;

PngLayout rgbLayout()
{
    PngLayout layout;
    layout.width = 64;
    layout.height = 48;
    return layout;
}

QByteArray rgbPng(const QByteArray &chunksBeforeData = {})
{
    PngLayout layout = rgbLayout();
    layout.chunksBeforeData = chunksBeforeData;
    return pngFile(layout, [](int x, int y) { return PngSamples{quint16(x * 4), quint16(y * 5), quint16(x ^ y), 0}; });
}

// The photo of rgbPng() up to its end chunk.
QByteArray rgbPngBeforeEnd()
{
    const QByteArray whole = rgbPng();
    return whole.left(whole.indexOf("IEND") - 4);
}

QByteArray withChunkAfterData(const QByteArray &chunk)
{
    return rgbPngBeforeEnd() + chunk + pngChunk("IEND", {});
}

// A photo whose file ends a few bytes into a chunk whose length field says
// 2 GB, before its image data or after them.
QByteArray cutShortIn(const QByteArray &type, const QByteArray &data, bool afterImageData = false)
{
    const QByteArray start = big32(kLongestChunk) + type + data;
    return (afterImageData ? rgbPngBeforeEnd() : pngHeader(rgbLayout())) + start;
}

// The iCCP chunk of an ICC profile.
QByteArray iccpChunk(const QByteArray &profile)
{
    return pngChunk("iCCP", QByteArray("Profile\0\0", 9) + qCompress(profile).mid(4));
}

// The Adobe RGB profile of the test photos, made bytes long by zeros after
// its tags.
QByteArray profileOfSize(qsizetype bytes)
{
    const QByteArray file = fileBytes(thumbnailFixture(QStringLiteral("adobergb.png")));
    const qsizetype data = file.indexOf("iCCP") + 4;
    quint32 length = 0;
    for (int k = 0; k < 4; ++k)
        length = (length << 8) | quint8(file[data - 8 + k]);
    // The profile's name and a byte of compression method come first; qUncompress
    // takes a guess at the size before the zlib stream.
    const qsizetype stream = file.indexOf('\0', data) + 2;
    QByteArray profile = qUncompress(big32(1 << 16) + file.mid(stream, data + qsizetype(length) - stream));
    if (profile.size() < 132 || bytes < profile.size())
        return {};
    profile.append(bytes - profile.size(), '\0');
    profile.replace(0, 4, big32(quint32(bytes)));
    return profile;
}

// What drawing a thumbnail in a child process came to: the reason it was
// refused (empty when it was drawn) and how far the child's peak resident
// memory grew while it was drawn; finished is false when the child did not
// come back with them.
struct ChildRender {
    bool finished = false;
    QString reason;
    qint64 peakGrowth = 0;
};

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// The bytes this process maps, from the first field of /proc/self/statm.
rlim_t mappedBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readLine().split(' ').value(0).toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void drawAndReport(const QString &path, int pipeEnd)
{
    rlimit space{};
    getrlimit(RLIMIT_AS, &space);
    space.rlim_cur = std::min(space.rlim_max, mappedBytes() + kChildMoreAddressSpace);
    setrlimit(RLIMIT_AS, &space);
    const qint64 before = peakResidentBytes();
    const Result<QImage> rendered = renderThumbnail(path, kLongSide);
    const qint64 growth = peakResidentBytes() - before;
    const QByteArray report = QByteArray::number(growth) + '\n' + reasonOf(rendered).toUtf8();
    const bool written = ::write(pipeEnd, report.constData(), std::size_t(report.size())) == report.size();
    ::_exit(written ? 0 : 1);
}

// Draws the thumbnail of the photo at path in a forked child, whose peak
// resident memory starts where this process's memory stands.
ChildRender renderInChild(const QString &path)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        drawAndReport(path, ends[1]);
    }
    ::close(ends[1]);
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got > 0)
            report.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const qsizetype lineEnd = report.indexOf('\n');
    ChildRender result;
    result.finished = lineEnd > 0;
    result.peakGrowth = report.left(lineEnd).toLongLong();
    result.reason = QString::fromUtf8(report.mid(lineEnd + 1));
    return result;
}

QString writtenPhoto(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    return writeBytes(path, bytes) ? path : QString();
}

}  // namespace

class PngChunksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chunksAreSkippedUnread_data();
    void chunksAreSkippedUnread();
    void colourProfilesAreHeldAndCounted_data();
    void colourProfilesAreHeldAndCounted();
};

// Whatever a first thumbnail sets up once for them all is set up before the
// children measure theirs.
void PngChunksTest::initTestCase()
{
    QTemporaryDir dir;
    const QString path = writtenPhoto(dir, rgbPng());
    QVERIFY(renderThumbnail(path, kLongSide).ok());
}

void PngChunksTest::chunksAreSkippedUnread_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<bool>("drawn");
    const QByteArray text = QByteArray("Comment\0", 8) + QByteArray(100, 'a');
    QTest::newRow("tEXt of 2 GB") << cutShortIn("tEXt", text) << false;
    QTest::newRow("zTXt of 2 GB") << cutShortIn("zTXt", QByteArray("Comment\0\0", 9) + qCompress(text).mid(4)) << false;
    QTest::newRow("iTXt of 2 GB") << cutShortIn("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + text) << false;
    QTest::newRow("eXIf of 2 GB") << cutShortIn("eXIf", QByteArray("MM\0\x2a\0\0\0\x08", 8) + text) << false;
    QTest::newRow("sPLT of 2 GB") << cutShortIn("sPLT", QByteArray("Colours\0\x08", 9) + text) << false;
    QTest::newRow("unknown ancillary chunk of 2 GB") << cutShortIn("prVt", text) << false;
    QTest::newRow("iCCP of 2 GB") << cutShortIn("iCCP", QByteArray("Profile\0\0", 9) + qCompress(text).mid(4)) << false;
    QTest::newRow("tEXt of 2 GB after the image data") << cutShortIn("tEXt", text, true) << false;
    // Whole: the photo is drawn, its text never read.
    const QByteArray longText = QByteArray("Comment\0", 8) + QByteArray(40 << 20, 'a');
    QTest::newRow("tEXt of 40 MB") << rgbPng(pngChunk("tEXt", longText)) << true;
    QTest::newRow("iTXt of 40 MB after the image data")
        << withChunkAfterData(pngChunk("iTXt", QByteArray("XML\0\0\0\0\0", 8) + longText)) << true;
    // The profile's own header says 2 GB: dropped unread, the picture drawn as sRGB.
    QByteArray hugeProfile = profileOfSize(4096);
    hugeProfile.replace(0, 4, big32(kLongestChunk));
    QTest::newRow("iCCP whose profile says 2 GB") << rgbPng(iccpChunk(hugeProfile)) << true;
}

// Drawn or refused as cut short, in either case with the peak memory of a
// small photo.
void PngChunksTest::chunksAreSkippedUnread()
{
    QFETCH(QByteArray, photo);
    QFETCH(bool, drawn);
    QTemporaryDir dir;
    const QString path = writtenPhoto(dir, photo);
    QVERIFY(!path.isEmpty());
    const ChildRender child = renderInChild(path);
    QVERIFY2(child.finished, "the child drawing the thumbnail did not report");
    QVERIFY2(child.peakGrowth < kPeakGrowthAllowed,
             qPrintable(QStringLiteral("the peak memory grew by %1 MB").arg(double(child.peakGrowth) / (1 << 20))));
    if (drawn)
        QVERIFY2(child.reason.isEmpty(), qPrintable(child.reason));
    else
        QCOMPARE(child.reason,
                 QStringLiteral("Cannot read photo %1: Unable to read image data").arg(QDir::toNativeSeparators(path)));
}

void PngChunksTest::colourProfilesAreHeldAndCounted_data()
{
    QTest::addColumn<int>("profileMegabytes");
    QTest::addColumn<qint64>("budgetMegabytes");
    QTest::addColumn<bool>("profileKept");
    QTest::addColumn<QString>("cause");  // empty: drawn
    QTest::newRow("3 MB profile in 16 MB") << 3 << qint64(16) << true << QString();
    // Held by libpng and by the colour space: 6 MB of the budget.
    QTest::newRow("3 MB profile in 4 MB") << 3 << qint64(4) << true << QStringLiteral("it is too large");
    QTest::newRow("6 MB profile, more than libpng may hold") << 6 << qint64(16) << false << QString();
}

void PngChunksTest::colourProfilesAreHeldAndCounted()
{
    QFETCH(int, profileMegabytes);
    QFETCH(qint64, budgetMegabytes);
    QFETCH(bool, profileKept);
    QFETCH(QString, cause);
    const QByteArray profile = profileOfSize(qsizetype(profileMegabytes) << 20);
    QVERIFY(!profile.isEmpty());
    QTemporaryDir dir;
    const QString path = writtenPhoto(dir, rgbPng(iccpChunk(profile)));
    QFile photo(path);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    PngDecoder png(photo, path);
    QVERIFY(png.readHeader());
    QCOMPARE(png.header().colourSpace.isValid(), profileKept);

    MemoryBudget budget(budgetMegabytes << 20);
    const Result<QImage> rendered = renderThumbnail(path, kLongSide, &budget);
    if (cause.isEmpty()) {
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
        QCOMPARE(rendered->size(), QSize(kLongSide, 30));
        return;
    }
    const QString start = QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(reasonOf(rendered).startsWith(start + cause), qPrintable(reasonOf(rendered)));
}

QTEST_GUILESS_MAIN(PngChunksTest)
#include "thumbnail_pngchunks_test.moc"
