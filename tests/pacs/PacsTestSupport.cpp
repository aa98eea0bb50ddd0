/*
 * Runs the PACS tests' fixtures as real processes and sockets on the loopback of a private network
 * namespace. EnterOwnNetwork stores its outcome in two file-level variables that InOwnNetwork and
 * OwnNetworkFailure read later, so it has to run first, once. Orthanc and QrScp each pick free
 * ports, write a configuration file into the test's folder, spawn the server with its output going
 * to a log there, and poll until it accepts connections; their destructors kill and reap it.
 * FaultyServer listens on an ephemeral port on its own thread and either answers with a fixed text
 * or relays to another port, cutting and pacing what comes back. MakeGatedNm builds the DICOM
 * object that the tests upload or hand to a client.
 */
#include "PacsTestSupport.h"

#include "Phantom.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Set only by a successful EnterOwnNetwork and read by InOwnNetwork, so a process that never
// called it counts as having no namespace.
bool ownNetwork = false;
// Keeps this text until EnterOwnNetwork runs, so a skip message can still say why. Each failure
// overwrites it with that step's reason, and success clears it.
std::string ownNetworkFailure = "EnterOwnNetwork was not called";

// Reports the stream's state right after the write. The file itself is closed when out goes out of
// scope.
bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
    return bool(out);
}

// A new network namespace starts with lo down. This reads lo's flags and writes them back with
// IFF_UP and IFF_RUNNING added. Any socket serves as the handle for these interface ioctls.
bool loopbackUp(std::string &reason)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        reason = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = short(request.ifr_flags | IFF_UP | IFF_RUNNING);
    // The set runs only if the get succeeded, so lo's flags are never replaced by the zeroed
    // request.
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (!ok)
        reason = std::string("bringing lo up: ") + std::strerror(errno);
    ::close(fd);
    return ok;
}

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Returns a connected descriptor, or -1 if either socket or connect failed. On a failed connect
// the socket is closed, so nothing leaks.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Loops because send may take only part of the buffer. MSG_NOSIGNAL turns writing to a closed peer
// into an error return rather than a SIGPIPE that would end the test process. Any error or
// zero-byte send gives false.
bool sendAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Starts `argv` with its output into `log`, killed when this process dies.
pid_t spawn(const std::vector<std::string> &argv, const std::string &log)
{
    // The pointers refer into the caller's strings, which stay alive in the child up to execvp.
    // The trailing null ends the list as execvp requires.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // Taken before fork so the child can tell whether its parent died before PR_SET_PDEATHSIG took
    // effect. In that case getppid no longer matches, and the child exits instead of outliving the
    // tests.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // Stdout and stderr both go to the truncated log. If the log cannot be opened, the child
        // keeps the outputs it inherited.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // In the parent this is the child's pid, or -1 if fork failed. A failed exec shows only later,
    // as the child exiting with status 127.
    return pid;
}

// Kills with SIGKILL and then waits, so no zombie is left. Setting pid to -1 makes any later call
// do nothing, such as a destructor's call after a failed start.
void stop(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

// Root can create a network namespace directly. Any other user first needs a user namespace, which
// grants the capability to create the network one.
bool EnterOwnNetwork(std::string &reason)
{
    // The ids are captured before unshare, because the maps written below need them as seen from
    // outside.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNET) != 0) {
            reason = std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
            ownNetworkFailure = reason;
            return false;
        }
    } else {
        // Both namespaces are created in one call. The maps are written next, with setgroups
        // denied first, as the kernel requires before an unprivileged process may write gid_map.
        // Each map gives id 0 inside to the caller's effective id outside, so a uid of 1000 writes
        // "0 1000 1".
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            reason = std::string("unshare(CLONE_NEWUSER | CLONE_NEWNET): ") + std::strerror(errno);
            ownNetworkFailure = reason;
            return false;
        }
        // Mapped to root in the new user namespace, as unshare --map-root-user does.
        if (!writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
            reason = "cannot map the user into the new user namespace";
            ownNetworkFailure = reason;
            return false;
        }
    }
    if (!loopbackUp(reason)) {
        ownNetworkFailure = reason;
        return false;
    }
    // Reached only when every step succeeded. Each failure above has already stored its reason for
    // OwnNetworkFailure.
    ownNetwork = true;
    ownNetworkFailure.clear();
    return true;
}

bool InOwnNetwork()
{
    return ownNetwork;
}

const std::string &OwnNetworkFailure()
{
    return ownNetworkFailure;
}

// Binds to port 0 so the kernel picks an unused port, reads that port back with getsockname, and
// closes the socket. The port is free only at that moment. If any step fails, 0 comes back.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Sends the head and the body, then reads until the server closes, an error occurs, or 30 s pass
// with no data. HTTP/1.0 with Connection: close makes the close mark the end of the answer, so the
// answer's own length is never parsed.
HttpAnswer HttpRequest(int port, const std::string &method, const std::string &target, const std::string &body)
{
    HttpAnswer answer;
    const int fd = connectTo(port);
    if (fd < 0)
        return answer;
    // Content-Length is always sent, 0 for an empty body, so a GET goes out shaped like a POST
    // that carries nothing.
    const std::string head = method + " " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (sendAll(fd, head.data(), head.size()) && sendAll(fd, body.data(), body.size())) {
        std::string all;
        char buffer[65536];
        pollfd p {fd, POLLIN, 0};
        while (::poll(&p, 1, 30000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            all.append(buffer, std::size_t(n));
        }
        // An answer that does not start with HTTP/ or lacks the blank line after its headers
        // leaves status 0 and an empty body, the same as no answer.
        const std::size_t end = all.find("\r\n\r\n");
        if (all.compare(0, 5, "HTTP/") == 0 && end != std::string::npos) {
            // The status is the number after the first space: "HTTP/1.0 200 OK" gives 200.
            answer.status = std::atoi(all.c_str() + all.find(' ') + 1);
            answer.body = all.substr(end + 4);
        }
    }
    ::close(fd);
    return answer;
}

Orthanc::Orthanc(const std::string &folder, const std::string &aet) : folder_(folder), aet_(aet)
{
    dicomPort_ = FreePort();
    httpPort_ = FreePort();
    // Two FreePort calls can return the same port, since each socket is closed before the next
    // call. The loop retries until the HTTP port differs from the DICOM port.
    while (httpPort_ == dicomPort_)
        httpPort_ = FreePort();
    // Storage and index share one folder inside the test's own directory. The result of mkdir is
    // ignored, so an existing folder is fine.
    const std::string storage = folder_ + "/storage";
    ::mkdir(storage.c_str(), 0755);
    std::ostringstream config;
    // The HTTP and DICOM ports come from the fields chosen above, so httpPort() and dicomPort()
    // match what the server listens on. The single modality entry lets the calling AE title echo,
    // find, get and store.
    config << "{\n"
           << "  \"Name\": \"CorvistaTest\",\n"
           << "  \"StorageDirectory\": \"" << storage << "\",\n"
           << "  \"IndexDirectory\": \"" << storage << "\",\n"
           << "  \"HttpPort\": " << httpPort_ << ",\n"
           << "  \"DicomPort\": " << dicomPort_ << ",\n"
           << "  \"DicomAet\": \"" << aet_ << "\",\n"
           << "  \"RemoteAccessAllowed\": false,\n"
           << "  \"AuthenticationEnabled\": false,\n"
           << "  \"DicomCheckCalledAet\": true,\n"
           << "  \"DicomModalities\": { \"corvista\": { \"AET\": \"CORVISTA\", \"Host\": \"127.0.0.1\", \"Port\": 104,\n"
           << "      \"AllowEcho\": true, \"AllowFind\": true, \"AllowGet\": true, \"AllowStore\": true } },\n"
           << "  \"Plugins\": [],\n"
           << "  \"HttpThreadsCount\": 4,\n"
           << "  \"ConcurrentJobs\": 1,\n"
           << "  \"LimitFindResults\": 0,\n"
           << "  \"LimitFindInstances\": 0\n"
           << "}\n";
    const std::string configPath = folder_ + "/orthanc.json";
    // On this early return pid_ stays -1 and ready_ stays false. running() then reports false,
    // failure() says why, and the destructor has nothing to stop.
    if (!writeText(configPath, config.str())) {
        failure_ = "cannot write " + configPath;
        return;
    }
    // Debian puts Orthanc in /usr/sbin, which a user's PATH may lack.
    std::string program = "/usr/sbin/Orthanc";
    // If the fixed path is not executable, the bare name is left for execvp to look up in PATH.
    if (::access(program.c_str(), X_OK) != 0)
        program = "Orthanc";
    pid_ = spawn({program, configPath}, folder_ + "/orthanc.log");
    // spawn gives -1 only when fork fails. A missing program shows up instead in the loop below,
    // as an early exit.
    if (pid_ < 0) {
        failure_ = "cannot start Orthanc";
        return;
    }
    // Polls every 50 ms for up to 30 s. Ready requires both that GET /system answers 200 and that
    // the DICOM port accepts a connection, because the two listeners need not come up together.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        // WNOHANG reaps the child if it has already exited. pid_ is then reset so that stop()
        // never signals a pid that may have been reused, and the log is attached to the failure
        // text.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "Orthanc ended at start (is it installed? scripts/setup-machine installs it):\n" + log();
            return;
        }
        if (HttpRequest(httpPort_, "GET", "/system").status == 200) {
            if (const int fd = connectTo(dicomPort_); fd >= 0) {
                ::close(fd);
                ready_ = true;
                return;
            }
        }
        ::usleep(50000);
    }
    // On timeout the process is left running with ready_ false. running() is false, and the
    // destructor still kills it.
    failure_ = "Orthanc did not answer within 30 s:\n" + log();
}

Orthanc::~Orthanc()
{
    stop(pid_);
}

// Gives the AET@host:port form that the tests write into their node files.
std::string Orthanc::node() const
{
    return aet_ + "@127.0.0.1:" + std::to_string(dicomPort_);
}

// Any answer other than 200, or a body without the exact spaced text "ID" : ", gives an empty
// string.
std::string Orthanc::upload(const std::string &bytes)
{
    const HttpAnswer answer = HttpRequest(httpPort_, "POST", "/instances", bytes);
    if (answer.status != 200)
        return {};
    const std::string key = "\"ID\" : \"";
    const std::size_t at = answer.body.find(key);
    if (at == std::string::npos)
        return {};
    // Takes everything from just after the key up to the next double quote.
    return answer.body.substr(at + key.size(), answer.body.find('"', at + key.size()) - at - key.size());
}

// Reads the whole log written by the spawned process. A log that cannot be opened gives empty
// text.
std::string Orthanc::log() const
{
    std::ifstream in(folder_ + "/orthanc.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host table names peerAet at both localhost and 127.0.0.1. The AE table gives aet a
// read-write storage folder open only to that host entry, so any other calling AE title is
// refused.
QrScp::QrScp(const std::string &folder, const std::string &aet, const std::string &peerAet) : aet_(aet)
{
    port_ = FreePort();
    const std::string db = folder + "/qrdb";
    ::mkdir(db.c_str(), 0755);
    const std::string config = folder + "/dcmqrscp.cfg";
    writeText(config, "NetworkTCPPort = " + std::to_string(port_) +
                          "\nMaxPDUSize = 16384\nMaxAssociations = 4\n"
                          "HostTable BEGIN\nknown = (" + peerAet + ", localhost, 0), (" + peerAet +
                          ", 127.0.0.1, 0)\nHostTable END\n"
                          "VendorTable BEGIN\nVendorTable END\n"
                          "AETable BEGIN\n" + aet + " " + db + " RW (9, 1024mb) known\nAETable END\n");
    pid_ = spawn({"dcmqrscp", "-c", config}, folder + "/dcmqrscp.log");
    // Polls every 20 ms for up to 10 s. If the port never opens, stop kills the process and sets
    // pid_ to -1, so running() reports false.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (const int fd = connectTo(port_); fd >= 0) {
            ::close(fd);
            return;
        }
        ::usleep(20000);
    }
    stop(pid_);
}

QrScp::~QrScp()
{
    stop(pid_);
}

std::string QrScp::node() const
{
    return aet_ + "@127.0.0.1:" + std::to_string(port_);
}

// Reply mode. relayPort_ stays 0, which is how serve() knows to use answer() for every connection.
FaultyServer::FaultyServer(std::string reply) : reply_(std::move(reply))
{
    start();
}

// Relay mode. Any positive relayPort makes serve() use relay() for every connection.
FaultyServer::FaultyServer(int relayPort, long cutAfter, int pauseMs)
    : relayPort_(relayPort), cutAfter_(cutAfter), pauseMs_(pauseMs)
{
    start();
}

// Reads the ephemeral port back so that port() is known before the constructor returns. The thread
// is started last, after every field it reads has been set.
void FaultyServer::start()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

FaultyServer::~FaultyServer()
{
    // serve() and relay() each check stop_ at least every 50 ms, so join returns soon after this.
    // The listener is closed only once the thread no longer polls it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

// Serves one connection at a time on this thread. Polling with a 50 ms timeout, rather than
// blocking in accept, lets the loop see stop_.
void FaultyServer::serve()
{
    while (!stop_) {
        pollfd p {listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        if (relayPort_ > 0)
            relay(client);
        else
            answer(client);
        ::close(client);
    }
}

// If a request arrives within 2 s, reads and discards up to 4096 bytes of it. Then it sends the
// fixed reply and shuts down both directions, which the client reads as end of data.
void FaultyServer::answer(int client)
{
    char buffer[4096];
    pollfd p {client, POLLIN, 0};
    if (::poll(&p, 1, 2000) > 0)
        (void)::recv(client, buffer, sizeof buffer, 0);
    sendAll(client, reply_.data(), reply_.size());
    ::shutdown(client, SHUT_RDWR);
}

// Passes the client's bytes upstream unchanged and passes upstream's bytes back until cutAfter_
// have come back. Then both sides are shut. If the upstream cannot be reached, serve() simply
// closes the client.
void FaultyServer::relay(int client)
{
    const int server = connectTo(relayPort_);
    if (server < 0)
        return;
    long back = 0;
    char buffer[16384];
    while (!stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0 || !sendAll(server, buffer, std::size_t(n)))
                break;
        }
        if (p[1].revents) {
            const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            // keep is whatever still fits under cutAfter_. For example, with cutAfter_ at 700 kB
            // and back at 688 kB, a 16 kB read passes 12 kB; back then exceeds the limit, and the
            // loop ends.
            const long keep = std::min<long>(n, cutAfter_ - back);
            if (keep > 0)
                sendAll(client, buffer, std::size_t(keep));
            back += n;
            if (back >= cutAfter_)
                break; // the archive "goes away" in the middle of its answer
            // The pause follows each piece passed back. With pieces of at most 16 kB and a 30 ms
            // pause, 2 MB needs at least 128 pauses, about 3.8 s.
            if (pauseMs_ > 0)
                ::usleep(useconds_t(pauseMs_) * 1000);
        }
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(server);
}

// Empty study and series UIDs are filled from DCMTK's generator and written back into ids, so
// later calls with the same ids land in one series. Every call gets a fresh SOP Instance UID.
std::string MakeGatedNm(NmStudyIds &ids)
{
    char uid[100];
    if (ids.studyUid.empty())
        ids.studyUid = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
    if (ids.seriesUid.empty())
        ids.seriesUid = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    // The phantom uses default options. words gets as many entries as the phantom returns, but
    // only the first Gates * Slices * Plane are copied; any others stay 0.
    PhantomOptions options;
    const std::vector<int16_t> pixels = MakePhantomPixels(options);

    DcmFileFormat file;
    DcmDataset &d = *file.getDataset();
    d.putAndInsertString(DCM_SOPClassUID, UID_NuclearMedicineImageStorage);
    d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    d.putAndInsertString(DCM_StudyInstanceUID, ids.studyUid.c_str());
    d.putAndInsertString(DCM_SeriesInstanceUID, ids.seriesUid.c_str());
    d.putAndInsertString(DCM_Modality, "NM");
    d.putAndInsertString(DCM_ImageType, ids.imageType.c_str());
    d.putAndInsertString(DCM_PatientID, ids.patientId.c_str());
    d.putAndInsertString(DCM_PatientName, ids.patientName.c_str());
    d.putAndInsertString(DCM_PatientBirthDate, ids.birthDate.c_str());
    d.putAndInsertString(DCM_AccessionNumber, ids.accession.c_str());
    d.putAndInsertString(DCM_StudyDate, ids.studyDate.c_str());
    d.putAndInsertString(DCM_SeriesDescription, ids.seriesDescription.c_str());
    d.putAndInsertString(DCM_SeriesNumber, "3");
    d.putAndInsertString(DCM_InstanceNumber, "1");
    d.putAndInsertString(DCM_PixelSpacing, "6.4\\6.4");
    d.putAndInsertString(DCM_SliceProgressionDirection, "APEX_TO_BASE");
    // Frames run gate-major: frame index (g - 1) * 16 + (s - 1) holds time slot g and slice s. So
    // the 17th frame is gate 2, slice 1, and the RR interval vector is 1 for all 256 frames.
    constexpr int Gates = 16, Slices = 16, Plane = 64 * 64;
    std::vector<Uint16> slot, slice, rr;
    for (int g = 1; g <= Gates; ++g)
        for (int s = 1; s <= Slices; ++s) {
            rr.push_back(1);
            slot.push_back(Uint16(g));
            slice.push_back(Uint16(s));
        }
    d.putAndInsertString(DCM_NumberOfFrames, std::to_string(Gates * Slices).c_str());
    // The Frame Increment Pointer ends up naming three vectors in order: RR interval first (set by
    // putAndInsertTagKey), then time slot and slice at positions 1 and 2 of the same element.
    d.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_RRIntervalVector);
    DcmElement *pointer = nullptr;
    if (d.findAndGetElement(DCM_FrameIncrementPointer, pointer).good()) {
        pointer->putTagVal(DCM_TimeSlotVector, 1);
        pointer->putTagVal(DCM_SliceVector, 2);
    }
    d.putAndInsertUint16Array(DCM_RRIntervalVector, rr.data(), rr.size());
    d.putAndInsertUint16(DCM_NumberOfRRIntervals, 1);
    d.putAndInsertUint16Array(DCM_TimeSlotVector, slot.data(), slot.size());
    d.putAndInsertUint16(DCM_NumberOfTimeSlots, Gates);
    d.putAndInsertUint16Array(DCM_SliceVector, slice.data(), slice.size());
    d.putAndInsertUint16(DCM_NumberOfSlices, Slices);
    d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    d.putAndInsertUint16(DCM_Rows, 64);
    d.putAndInsertUint16(DCM_Columns, 64);
    d.putAndInsertUint16(DCM_BitsAllocated, 16);
    d.putAndInsertUint16(DCM_BitsStored, 16);
    d.putAndInsertUint16(DCM_HighBit, 15);
    // Pixel representation 1 marks the 16-bit values as signed, matching the int16_t phantom
    // values that are cast bit for bit into Uint16.
    d.putAndInsertUint16(DCM_PixelRepresentation, 1);
    std::vector<Uint16> words(pixels.size());
    for (std::size_t i = 0; i < pixels.size() && i < std::size_t(Gates) * Slices * Plane; ++i)
        words[i] = Uint16(pixels[i]);
    d.putAndInsertUint16Array(DCM_PixelData, words.data(), words.size());

    // Fills the file meta header for explicit little endian, the same syntax used for the write
    // below.
    file.validateMetaInfo(EXS_LittleEndianExplicit);
    // The object is written into an 8 MB memory buffer between transferInit and transferEnd.
    // flushBuffer then hands back the span that was written. A failed write gives an empty string.
    std::vector<char> buffer(8u << 20);
    DcmOutputBufferStream out(buffer.data(), offile_off_t(buffer.size()));
    file.transferInit();
    const OFCondition written = file.write(out, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    file.transferEnd();
    if (written.bad())
        return {};
    void *data = nullptr;
    offile_off_t length = 0;
    out.flushBuffer(data, length);
    return std::string(static_cast<const char *>(data), std::size_t(length));
}
