/*
 * Writes one study file. The bytes are built in a zeroed buffer of MinFileBytes. Patient ID and
 * name go at their fixed offsets, followed by StudyFileValues 16-bit values after HeaderBytes, and
 * the buffer is written with one fwrite. WriteStudySet writes the 16 files of a set in order and
 * stops at the first failure, so files written before it stay on disk.
 */
#include "StudyWriter.h"

#include "StudyReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteStudyFile(const std::string &path, const std::string &patientId, const std::string &patientName,
                    const int16_t *pixels, std::string &error)
{
    using namespace StudyFormat;
    std::vector<unsigned char> bytes(std::size_t(MinFileBytes), 0);
    // A longer ID is cut to PatientIdBytes; a shorter one leaves the rest of the field as the
    // buffer's zero bytes.
    std::memcpy(&bytes[PatientIdOffset], patientId.data(), std::min<std::size_t>(patientId.size(), PatientIdBytes));
    std::memcpy(&bytes[PatientNameOffset], patientName.data(),
                std::min<std::size_t>(patientName.size(), PatientNameBytes));
    for (std::size_t i = 0; i < StudyFileValues; ++i) {
        const auto v = uint16_t(pixels[i]);
        // Low byte first, e.g. -2 becomes 0xFFFE, stored as FE then FF.
        bytes[std::size_t(HeaderBytes) + 2 * i] = uint8_t(v & 0xFF); // little-endian
        bytes[std::size_t(HeaderBytes) + 2 * i + 1] = uint8_t(v >> 8);
    }
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // errno is kept before fclose, which may change it; a failed close is reported only when the
    // write itself succeeded.
    int reason = written ? 0 : errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written) {
        // EIO stands in when no errno was set, e.g. a short fwrite with errno 0.
        error = path + ": could not be written: " + std::strerror(reason != 0 ? reason : EIO);
        return false;
    }
    return true;
}

bool WriteStudySet(const std::string &prefix, const std::string &patientId, const std::string &patientName,
                   const std::vector<int16_t> &pixels, std::string &error)
{
    if (pixels.size() != StudyFileValues * StudyFormat::Files) {
        error = "a study set needs 16 frames of 16 x 64 x 64 values";
        return false;
    }
    for (int n = 1; n <= StudyFormat::Files; ++n) {
        const std::string path = StudyFilePath(prefix + ".d00", n);
        // Frame n takes the values from (n - 1) * StudyFileValues, so file 1 starts at 0 and file
        // 16 at 15 * StudyFileValues.
        if (!WriteStudyFile(path, patientId, patientName, pixels.data() + std::size_t(n - 1) * StudyFileValues, error))
            return false;
    }
    return true;
}
