/*
 * Reads the 16 frame files of a set into a Study. StudyFilePath gives each file's name. Each file
 * is opened through OpenRegularFile and its size is checked. The patient header is read from file
 * 1 only, and every file's pixels go into that file's slot of the caller's buffers.
 * FillVolumeFromSource then regroups and doubles the pixels. Every failure returns before the
 * study is touched, so the study changes only after all 16 files are in.
 */
#include "StudyReader.h"

#include "SafeFiles.h"
#include "SourceDoubling.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace StudyFormat;

// Closes the descriptor whatever way the reading of one file ends.
struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads exactly `size` bytes at `offset`, retrying short reads and interruptions.
bool readFully(int fd, void *buffer, std::size_t size, off_t offset, std::string &reason)
{
    auto *out = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        // pread takes an explicit offset, so the descriptor's file position is never used; the
        // offset is moved forward by hand after each partial read.
        const ssize_t got = ::pread(fd, out, size, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::string("read error: ") + std::strerror(errno);
            return false;
        }
        // A zero return is end of file before `size` bytes arrived.
        if (got == 0) {
            reason = "the file ended before its pixel data did";
            return false;
        }
        out += got;
        size -= std::size_t(got);
        offset += got;
    }
    return true;
}

} // namespace

std::vector<FileIdentity> StudySetIdentities(const std::string &picked)
{
    std::vector<FileIdentity> files;
    // Fewer than two characters name no set, so the result is empty.
    if (picked.size() < 2)
        return files;
    for (int n = 1; n <= Files; ++n)
        if (const FileIdentity f = IdentityOf(StudyFilePath(picked, n)); f.exists)
            files.push_back(f);
    return files;
}

std::string StudyFilePath(const std::string &picked, int number)
{
    std::string path = picked;
    if (path.size() < 2)
        return path; // names no frame file; the reader refuses it
    // For example "HEART.d01" with number 7 gives "HEART.d07", and number 16 gives "HEART.d16".
    path[path.size() - 2] = char('0' + number / 10);
    path[path.size() - 1] = char('0' + number % 10);
    return path;
}

namespace {
constexpr std::size_t FileValues = std::size_t(SourceSize) * SourceSize * GatedVolume::Slices;
}

// FileValues is 64 * 64 * 16 = 65536, so `files` and `regrouped` each hold 1 Mi values.
StudyLoadBuffers::StudyLoadBuffers() : files(FileValues * Files), regrouped(FileValues * GatedVolume::Phases) {}

LoadResult LoadStudySet(const std::string &path, Study &study, const LoadProgress &progress)
{
    StudyLoadBuffers buffers;
    return LoadStudySet(path, study, progress, buffers);
}

LoadResult LoadStudySet(const std::string &path, Study &study, const LoadProgress &progress, StudyLoadBuffers &buffers)
{
    if (path.size() < 2)
        return {false, "\"" + path + "\": a study file name needs at least two characters"};

    static_assert(std::size_t(PixelBytes) == FileValues * sizeof(int16_t),
                  "a file's pixels fill its part of the buffer");
    std::vector<int16_t> &files = buffers.files; // file n - 1 at (n - 1) * FileValues
    // This makes the buffer the right size whatever state the caller's buffers are in; it does
    // nothing when the size is already right.
    files.resize(FileValues * Files);
    // Bytes 0..58 cover both patient fields: the name ends at 30 + 29.
    char header[PatientNameOffset + PatientNameBytes];
    FileIdentity identities[Files];

    for (int n = 1; n <= Files; ++n) {
        const std::string name = StudyFilePath(path, n);
        // A named pipe or a device among the files is refused before anything waits on it.
        std::string reason;
        const int fd = OpenRegularFile(name, reason);
        if (fd < 0)
            return {false, name + ": " + reason};
        // Closes the descriptor on every early return below as well as at the end of each pass.
        FileCloser closer{fd};

        struct stat info {};
        if (::fstat(fd, &info) != 0)
            return {false, name + ": " + FileErrorReason(errno)};
        identities[n - 1] = IdentityOf(info);
        // Longer files are accepted; bytes after the pixel data are ignored.
        if (info.st_size < MinFileBytes)
            return {false, name + ": " + std::to_string(info.st_size) +
                               " bytes; a frame file needs at least " + std::to_string(MinFileBytes)};

        if (n == 1 && !readFully(fd, header, sizeof header, 0, reason))
            return {false, name + ": " + reason};
        // Reports n - 1 completed files before this file's pixels are read, so the values run
        // 0..15.
        if (progress)
            progress(n - 1);
        int16_t *pixels = files.data() + std::size_t(n - 1) * FileValues;
        if (!readFully(fd, pixels, PixelBytes, HeaderBytes, reason))
            return {false, name + ": " + reason};
        if constexpr (std::endian::native == std::endian::big) {
            // The swap runs only on big-endian hosts, so the files' counts are taken as
            // little-endian.
            for (std::size_t i = 0; i < FileValues; ++i)
                pixels[i] = int16_t(uint16_t(pixels[i]) >> 8 | uint16_t(pixels[i]) << 8);
        }
    }

    const int32_t maximum = FillVolumeFromSource(files.data(), buffers.volume, buffers.regrouped);

    // Every file is in: only now does the new study replace the old one.
    study.volume.swap(buffers.volume);
    study.CountRange = maximum;
    study.pixelMm = 0.0; // frame files do not carry the pixel size
    study.rrMs = 0.0;   // nor the R-R interval
    // Clearing first keeps the byte after the 19 or 29 copied bytes at 0 as a terminator.
    std::memset(study.PatientId, 0, sizeof study.PatientId);
    std::memset(study.PatientName, 0, sizeof study.PatientName);
    std::memcpy(study.PatientId, header + PatientIdOffset, PatientIdBytes);
    std::memcpy(study.PatientName, header + PatientNameOffset, PatientNameBytes);
    std::copy(std::begin(identities), std::end(identities), std::begin(study.FrameFiles));
    return {true, {}};
}
