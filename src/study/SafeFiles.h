// Reading files without ever hanging on a pipe or a device, knowing two names of one file
// for one, and writing a file whole or not at all. Plain C++ on POSIX, for the program and
// every tool.
#pragma once

#include <compare>
#include <string>
#include <sys/stat.h>
#include <vector>

// Opens `path` for reading, only if it is a regular file: the open itself does not block (a
// named pipe without a writer would otherwise wait for one), the kind is checked on the open
// descriptor, and reads then block as usual. Returns the descriptor, or -1 with `reason`
// saying why: "no such file", "permission denied", "a folder, not a file", "not a regular
// file", or the system's text.
int OpenRegularFile(const std::string &path, std::string &reason);

// The whole of a regular file, read through OpenRegularFile; false with `reason` otherwise.
bool ReadRegularFile(const std::string &path, std::string &bytes, std::string &reason);

// The reason OpenRegularFile gives for a failure of the system call with `code`.
std::string FileErrorReason(int code);

// A file's identity (device and inode), whatever name, link or spelling reaches it.
struct FileIdentity {
    unsigned long long device = 0, inode = 0;
    bool exists = false;
    bool operator==(const FileIdentity &) const = default;
    auto operator<=>(const FileIdentity &) const = default;
};
FileIdentity IdentityOf(const std::string &path);
FileIdentity IdentityOf(const struct stat &info);

// Whether `path` names an existing file among `files` (compared by identity).
bool IsOneOf(const std::string &path, const std::vector<FileIdentity> &files);

// Writes `bytes` to `path` through a temporary file in the same folder (a short name, whatever
// the length of the target's), flushed to the disk and checked at every step, then renamed
// over the target; a link is followed and the file it points to replaced, keeping its
// permissions. An existing target that is not a regular file (a device, a pipe) is written in
// place instead. On failure: false, `error` is "PATH: reason", an existing target is untouched
// and no temporary file is left.
bool SaveFileReplacing(const std::string &path, const std::string &bytes, std::string &error);

// Where an output will be written, so that two outputs of one run can be compared before
// either is written: an existing file (a link followed) by its identity, a new one by its
// folder's identity and its name. Two equal places are one file.
struct OutputPlace {
    FileIdentity file;   // the existing file, or the folder of a new one
    std::string newName; // "" for an existing file
    bool operator==(const OutputPlace &) const = default;
    auto operator<=>(const OutputPlace &) const = default;
};
OutputPlace PlaceOf(const std::string &path);

// Whether `a` and `b` name one file, existing or not yet written ("X.pdf" and "./X.pdf",
// a link and the file it points to).
bool SameOutputFile(const std::string &a, const std::string &b);

// Temporary files that a signal must not leave behind. The writers here register each
// temporary file before it is created and forget it once it is renamed or removed;
// RemoveTemporaryFiles removes those still registered and may be called from a signal
// handler. RemoveTemporaryFilesOnSignals installs the handler for SIGINT, SIGTERM and SIGHUP:
// the temporary files are removed and the process exits with 128 + the signal's number (130,
// 143, 129). Files already complete are kept.
int RegisterTemporaryFile(const std::string &path);
void ForgetTemporaryFile(int registration);
void RemoveTemporaryFiles();
void RemoveTemporaryFilesOnSignals();
