// Files read without ever hanging and written without ever leaving half a file. A file to be
// read is opened without blocking and checked to be a regular file before a byte is read, so a
// named pipe or a device refuses at once instead of waiting for a writer. A file to be written
// is formatted in memory by the caller, written to a temporary file beside the target, flushed
// to the disk and only then renamed over the target, so a failure at any step leaves an existing
// file as it was.
#include "SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

std::string Reason(int code)
{
    return std::generic_category().message(code);
}

bool Fail(std::string &error, const std::string &path, int code)
{
    error = path + ": " + Reason(code);
    return false;
}

// Writes all of `text`, resuming after short writes and interruptions.
bool WriteAll(int fd, const std::string &text, int &code)
{
    const char *data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            code = errno;
            return false;
        }
        if (written == 0) {
            code = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes, flushes and closes; the first failure wins. Devices and pipes cannot be flushed
// to a disk, which is no failure for them.
bool WriteSyncClose(int fd, const std::string &text, bool regular, int &code)
{
    bool ok = WriteAll(fd, text, code);
    if (ok && ::fsync(fd) != 0 && (regular || (errno != EINVAL && errno != ENOTSUP && errno != EROFS))) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    return ok;
}

std::string FolderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file that is not a regular one (a terminal, a pipe, /dev/null) is written in place: it
// holds no earlier results to protect, and replacing a device by a file would be wrong.
bool SaveInPlace(const std::string &path, const std::string &text, std::string &error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, errno);
    int code = 0;
    if (!WriteSyncClose(fd, text, false, code))
        return Fail(error, path, code);
    return true;
}

bool SaveReplacing(const std::string &path, const std::string &target, const struct stat *existing,
                   const std::string &text, std::string &error)
{
    const std::string folder = FolderOf(target);
    std::string temp;
    int fd = -1;
    int registration = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + "/.corvista-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        // Registered before it exists, so that a signal never finds it unregistered.
        registration = RegisterTemporaryFile(temp);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int code = errno;
            ForgetTemporaryFile(registration);
            if (code != EEXIST)
                return Fail(error, path, code);
        }
    }
    if (fd < 0)
        return Fail(error, path, EEXIST);
    const struct Forget {
        int registration;
        ~Forget() { ForgetTemporaryFile(registration); }
    } forget{registration};
    // A replaced file keeps its permissions; a new one gets those the user's umask allows.
    if (existing)
        (void)::fchmod(fd, existing->st_mode & 07777);
    int code = 0;
    if (!WriteSyncClose(fd, text, true, code)) {
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
    // Make the rename itself durable; the file is complete whatever this reports.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::string FileErrorReason(int code)
{
    switch (code) {
    case ENOENT: return "no such file";
    case EACCES: return "permission denied";
    case EISDIR: return "a folder, not a file";
    default: return std::strerror(code);
    }
}

int OpenRegularFile(const std::string &path, std::string &reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = FileErrorReason(errno);
        return -1;
    }
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0)
        why = FileErrorReason(errno);
    else if (S_ISDIR(info.st_mode))
        why = FileErrorReason(EISDIR);
    else if (!S_ISREG(info.st_mode))
        why = "not a regular file";
    if (!why.empty()) {
        reason = why;
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        reason = FileErrorReason(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string &path, std::string &bytes, std::string &reason)
{
    bytes.clear();
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::string("read error: ") + std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return true;
}

FileIdentity IdentityOf(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return IdentityOf(info);
}

FileIdentity IdentityOf(const struct stat &info)
{
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino), true};
}

bool IsOneOf(const std::string &path, const std::vector<FileIdentity> &files)
{
    const FileIdentity identity = IdentityOf(path);
    if (!identity.exists)
        return false;
    for (const FileIdentity &f : files)
        if (f == identity)
            return true;
    return false;
}


bool SaveFileReplacing(const std::string &path, const std::string &bytes, std::string &error)
{
    error.clear();
    if (path.empty()) {
        error = "the file has no name";
        return false;
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return Fail(error, path, errno);
        return SaveReplacing(path, path, nullptr, bytes, error);
    }
    if (S_ISDIR(existing.st_mode))
        return Fail(error, path, EISDIR);
    if (!S_ISREG(existing.st_mode))
        return SaveInPlace(path, bytes, error);
    // A link to a file is kept: the file it points to is the one replaced.
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return Fail(error, path, errno);
        target = resolved;
    }
    // The rename would replace a file the user may not write to; refuse it, as opening it would.
    if (::access(target.c_str(), W_OK) != 0)
        return Fail(error, path, errno);
    return SaveReplacing(path, target, &existing, bytes, error);
}

OutputPlace PlaceOf(const std::string &path)
{
    if (const FileIdentity file = IdentityOf(path); file.exists)
        return {file, {}};
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return {IdentityOf(FolderOf(path)), name.empty() ? std::string(".") : name};
}

bool SameOutputFile(const std::string &a, const std::string &b)
{
    const OutputPlace first = PlaceOf(a);
    return first.file.exists && first == PlaceOf(b);
}

namespace {

// The registered temporary files: a slot is free (0), being filled (1), registered (2) or
// being removed by the signal handler (3). Fixed storage, so that the handler allocates nothing.
constexpr int TemporarySlots = 256;
struct TemporarySlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
TemporarySlot Temporaries[TemporarySlots];

extern "C" void RemoveTemporariesAndExit(int signal)
{
    RemoveTemporaryFiles();
    ::_exit(128 + signal);
}

} // namespace

int RegisterTemporaryFile(const std::string &path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < TemporarySlots; ++i) {
        int free = 0;
        if (Temporaries[i].state.compare_exchange_strong(free, 1)) {
            std::memcpy(Temporaries[i].path, path.c_str(), path.size() + 1);
            Temporaries[i].state.store(2);
            return i;
        }
    }
    return -1;
}

void ForgetTemporaryFile(int registration)
{
    if (registration < 0 || registration >= TemporarySlots)
        return;
    int registered = 2;
    // A slot the handler is removing stays so: the process is ending.
    Temporaries[registration].state.compare_exchange_strong(registered, 0);
}

void RemoveTemporaryFiles()
{
    for (TemporarySlot &slot : Temporaries) {
        int registered = 2;
        if (slot.state.compare_exchange_strong(registered, 3))
            ::unlink(slot.path);
    }
}

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndExit;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
