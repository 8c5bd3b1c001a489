// Image size benchmark: sizes 10,000 generated image files in one process and
// compares the reader with the I/O floor (open, read the first 65,536 bytes,
// close) and, where installed, with ImageMagick's identify -ping.
#include "imagesize/imagesize.h"
#include "imagesize_benchfiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Generates a fixed mix of image files in a fresh temporary folder, checks the reader's sizes
// against the known ones, then times the reader against a bare open-read-close loop. Both loops
// run once untimed, then in timed rounds that swap their order, and the medians of those rounds
// give the ratio. That ratio alone decides between exit status 0 and 1, while a failed setup ends
// with 2. The size check and the identify comparison are only printed.
constexpr int kFileCount = 10000;
// Odd, so that the median is a measured round.
constexpr int kRounds = 7;
// Must not exceed kFileCount, or the step in timeIdentify becomes 0 and its loop never ends. It
// should also divide kFileCount, so that exactly this many files are passed.
constexpr int kIdentifyFiles = 500;
constexpr double kRequiredRatio = 0.8;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// paths and sizes run in parallel: sizes[k] is the size expected of paths[k].
struct GeneratedFiles {
    std::vector<std::string> paths;
    std::vector<ImageSize> sizes;
    std::uintmax_t bytes = 0;
};

GeneratedFiles writeFiles(const std::filesystem::path &dir)
{
    GeneratedFiles files;
    // The fixed seed gives the same files on every run. All files draw from this one generator, so
    // changing what one file draws changes those after it.
    std::mt19937 rng(20240601);
    // Must follow the kinds that fileNumber picks by number % 10: 0 to 5 JPEG, 6 and 7 PNG, 8 GIF,
    // 9 BMP. File 17, for example, is a PNG named photo00017.png.
    const char *extensions[] = {"jpg", "jpg", "jpg", "jpg", "jpg", "jpg", "png", "png", "gif", "bmp"};
    for (int number = 0; number < kFileCount; ++number) {
        const benchfiles::BenchFile file = benchfiles::fileNumber(number, rng);
        char name[32];
        std::snprintf(name, sizeof name, "photo%05d.%s", number, extensions[number % 10]);
        const std::string path = (dir / name).string();
        if (!benchfiles::writeFile(path, file.content)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(2);
        }
        files.paths.push_back(path);
        files.sizes.push_back(file.size);
        files.bytes += file.content.size();
    }
    return files;
}

// The reader over every file; the sum keeps the work from being optimised away.
double timeReader(const std::vector<std::string> &paths, std::uint64_t &sum)
{
    const auto start = Clock::now();
    for (const std::string &path : paths) {
        const ImageSize size = imageSizeOfFile(path);
        sum += static_cast<std::uint64_t>(size.width + size.height);
    }
    return secondsSince(start);
}

// The floor: what any reader of the first 64 KiB must pay.
double timeFloor(const std::vector<std::string> &paths, std::uint64_t &sum)
{
    static unsigned char buffer[65536];
    const auto start = Clock::now();
    for (const std::string &path : paths) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        close(descriptor);
        // Using the last byte read keeps the read's result in use. The test keeps an empty file or
        // a failed read from indexing before the buffer.
        sum += got > 0 ? buffer[got - 1] : 0;
    }
    return secondsSince(start);
}

// Takes a copy, so the caller's rounds stay in order. The list must not be empty; with seven
// values the result is index 3 after sorting.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int countSizedCorrectly(const GeneratedFiles &files)
{
    int correct = 0;
    for (std::size_t k = 0; k < files.paths.size(); ++k)
        correct += imageSizeOfFile(files.paths[k]) == files.sizes[k];
    return correct;
}

bool identifyInstalled()
{
    return std::system("command -v identify >/dev/null 2>&1") == 0;
}

// identify -ping on every twentieth file, all in one process (so its start-up
// is shared by the files); the better of two runs. Negative when it failed.
double timeIdentify(const std::vector<std::string> &paths)
{
    std::string command = "identify -ping -format '%w %h\\n'";
    const std::size_t step = paths.size() / kIdentifyFiles;
    // With 10,000 paths and 500 wanted, the step is 20. Each quoted path takes about 53 bytes, so
    // the command is some 26 KB, below Linux's 128 KiB limit for the single argument that system
    // hands to the shell.
    for (std::size_t k = 0; k < paths.size(); k += step)
        command += " '" + paths[k] + "'";
    command += " >/dev/null 2>&1";
    double best = -1;
    for (int run = 0; run < 2; ++run) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0)
            return -1;
        const double seconds = secondsSince(start);
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

}  // namespace

int main()
{
    // A writable array, because mkdtemp replaces the X's in place; the name is read from it
    // afterwards.
    char pattern[] = "/tmp/folvane-imagesize-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path dir(pattern);
    const GeneratedFiles files = writeFiles(dir);
    std::printf("Image size benchmark: %d files (60%% JPEG with camera EXIF blocks and thumbnails, "
                "1 in 40 of all a JPEG with a 100 KB ICC chain; 20%% PNG, 10%% GIF, 10%% BMP), %.0f MB in %s\n",
                kFileCount, static_cast<double>(files.bytes) / 1e6, pattern);
    std::printf("sized correctly: %d of %d\n", countSizedCorrectly(files), kFileCount);

    // Warm the page cache through both loops, then alternate which goes first.
    std::uint64_t sum = 0;
    timeFloor(files.paths, sum);
    timeReader(files.paths, sum);
    std::vector<double> readerTimes, floorTimes;
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            floorTimes.push_back(timeFloor(files.paths, sum));
            readerTimes.push_back(timeReader(files.paths, sum));
        } else {
            readerTimes.push_back(timeReader(files.paths, sum));
            floorTimes.push_back(timeFloor(files.paths, sum));
        }
        std::printf("round %d: I/O floor %8.0f files/s, reader %8.0f files/s\n", round + 1,
                    kFileCount / floorTimes.back(), kFileCount / readerTimes.back());
    }
    const double readerRate = kFileCount / median(readerTimes);
    const double floorRate = kFileCount / median(floorTimes);
    // The file count cancels out, leaving floor time over reader time: 0.10 s against 0.12 s gives
    // 0.83 and passes, against 0.13 s gives 0.77 and fails.
    const double ratio = readerRate / floorRate;
    std::printf("reader (median of %d rounds):    %8.0f files/s (%.1f us per file)\n", kRounds, readerRate,
                1e6 / readerRate);
    std::printf("I/O floor (median of %d rounds): %8.0f files/s (%.1f us per file)\n", kRounds, floorRate,
                1e6 / floorRate);
    std::printf("ratio reader / floor: %.3f (must be at least %.2f): %s\n", ratio, kRequiredRatio,
                ratio >= kRequiredRatio ? "PASS" : "FAIL");

    if (!identifyInstalled()) {
        std::printf("identify -ping: not installed, no comparison\n");
    } else if (const double seconds = timeIdentify(files.paths); seconds > 0) {
        const double identifyRate = kIdentifyFiles / seconds;
        std::printf("identify -ping (%d of the files, one process, better of 2 runs): %.0f files/s; "
                    "scaled to %d files %.1f s against the reader's %.3f s (reader %.0f times faster)\n",
                    kIdentifyFiles, identifyRate, kFileCount, kFileCount / identifyRate, kFileCount / readerRate,
                    readerRate / identifyRate);
    } else {
        std::printf("identify -ping: failed to run\n");
    }
    // Printing the sum makes the results of both loops observable, so the compiler must keep their
    // work.
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sum));

    // With an error code, a failed removal neither throws nor changes the exit status.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return ratio >= kRequiredRatio ? 0 : 1;
}
