// Reads a gated study file set (NAME.d01 .. NAME.d16, one file per phase) into a Study,
// doubling each 64 x 64 slice to 128 x 128. Knows nothing of the window: progress goes
// through a plain callback and failures come back as a message that names the file.
#pragma once

#include "Study.h"

#include <functional>
#include <string>
#include <vector>

struct LoadResult {
    bool ok = false;
    std::string message; // empty on success; otherwise "<file>: <reason>", the file named by its
                         // path as given (its folder too), so that two sets of one name differ
};

// Called once per file, after it is opened and before its pixels are read, with the
// number of files completed so far (0..15).
using LoadProgress = std::function<void(int filesCompleted)>;

namespace StudyFormat {
constexpr long HeaderBytes = 9984;
constexpr long PixelBytes = 16L * 64 * 64 * 2; // 16 slices of 64 x 64 signed 16-bit counts
constexpr long MinFileBytes = HeaderBytes + PixelBytes; // 141056
constexpr long PatientIdOffset = 2;
constexpr long PatientIdBytes = 19;
constexpr long PatientNameOffset = 30;
constexpr long PatientNameBytes = 29;
constexpr int Files = 16;
constexpr int SourceSize = 64;
} // namespace StudyFormat

// The path of file `number` (1..16) of the set that `picked` belongs to: the last two
// characters of `picked` replaced by the two-digit number. `picked` itself when it has fewer than two characters.
std::string StudyFilePath(const std::string &picked, int number);

// The identities of the files of the set that `picked` belongs to that exist now.
std::vector<FileIdentity> StudySetIdentities(const std::string &picked);

// The memory a load works in: the 16 files' pixels, the same regrouped by source pixel, and
// the volume the new study is made in before it replaces the study's own (which it then
// holds). A program that loads again and again keeps one, so that each load writes into
// memory already in place instead of having 12 MB handed out, cleared and given back.
// Every load writes all of it before reading any of it.
struct StudyLoadBuffers {
    std::vector<int16_t> files;
    std::vector<int16_t> regrouped;
    GatedVolume volume;
    StudyLoadBuffers();
};

// Reads the whole set. On success the study holds the new volume, CountRange and patient
// fields. On failure the study is left exactly as it was and the message names the file.
LoadResult LoadStudySet(const std::string &path, Study &study, const LoadProgress &progress = {});
// The same in `buffers`; on success their volume holds the study's volume of before.
LoadResult LoadStudySet(const std::string &path, Study &study, const LoadProgress &progress,
                        StudyLoadBuffers &buffers);
