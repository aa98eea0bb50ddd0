// What the PACS tests share: a network of their own (a namespace where only loopback exists,
// so that the archive they start is reachable from nowhere else), a real Orthanc started with
// a temporary configuration and always stopped, its REST interface, DCMTK's dcmqrscp for the
// refusals Orthanc cannot show, and gated NM objects of a phantom heart.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Moves this process into a network namespace of its own with loopback up: unshare(CLONE_NEWNET)
// as root, with a user namespace mapping us to root otherwise. Must run before any thread is
// started. False, with the reason, when the machine does not allow it.
bool EnterOwnNetwork(std::string &reason);
// Whether EnterOwnNetwork succeeded in this process, and why not when it did not.
bool InOwnNetwork();
const std::string &OwnNetworkFailure();
// GTEST_SKIP unless the test runs in its own network (a macro: the skip must return from the test).
#define SKIP_WITHOUT_OWN_NETWORK()                                                                                   \
    do {                                                                                                             \
        if (!InOwnNetwork())                                                                                         \
            GTEST_SKIP() << "no network namespace of our own: " << OwnNetworkFailure();                              \
    } while (false)

// A TCP port on 127.0.0.1 that nothing listens on now.
int FreePort();

struct HttpAnswer {
    int status = 0; // 0 when no answer
    std::string body;
};
// One HTTP/1.0 request to 127.0.0.1:port.
HttpAnswer HttpRequest(int port, const std::string &method, const std::string &target, const std::string &body = "");

// A real Orthanc with a temporary configuration and storage, our AE title CORVISTA among its
// modalities (echo, find, get and store allowed). Stopped (killed) by the destructor, and with
// the test process should it die first.
class Orthanc {
public:
    explicit Orthanc(const std::string &folder, const std::string &aet = "ORTHANC");
    ~Orthanc();
    Orthanc(const Orthanc &) = delete;
    Orthanc &operator=(const Orthanc &) = delete;
    bool running() const { return pid_ > 0 && ready_; }
    const std::string &failure() const { return failure_; }
    int dicomPort() const { return dicomPort_; }
    int httpPort() const { return httpPort_; }
    std::string node() const; // AET@127.0.0.1:PORT
    // POST /instances of a Part 10 file; its Orthanc ID ("" on failure).
    std::string upload(const std::string &bytes);
    HttpAnswer get(const std::string &target) { return HttpRequest(httpPort_, "GET", target); }
    std::string log() const;

private:
    std::string folder_, aet_, failure_;
    int dicomPort_ = 0, httpPort_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// DCMTK's dcmqrscp with one called AE title that knows only `peerAet` as a caller (any other
// calling AE title is rejected). Stopped by the destructor.
class QrScp {
public:
    QrScp(const std::string &folder, const std::string &aet, const std::string &peerAet);
    ~QrScp();
    QrScp(const QrScp &) = delete;
    QrScp &operator=(const QrScp &) = delete;
    bool running() const { return pid_ > 0; }
    std::string node() const;

private:
    std::string aet_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// A server on 127.0.0.1 that misbehaves on purpose, on a thread of its own until destroyed:
// it answers every connection with `reply` and closes it, or it relays to `relayPort` and cuts
// the connection once `cutAfter` bytes have come back from there, pausing `pauseMs` after each
// piece it passes back (a slow network).
class FaultyServer {
public:
    explicit FaultyServer(std::string reply);
    FaultyServer(int relayPort, long cutAfter, int pauseMs = 0);
    ~FaultyServer();
    FaultyServer(const FaultyServer &) = delete;
    FaultyServer &operator=(const FaultyServer &) = delete;
    int port() const { return port_; }

private:
    void start();
    void serve();
    void answer(int client);
    void relay(int client);
    std::string reply_;
    int relayPort_ = 0;
    long cutAfter_ = 0;
    int pauseMs_ = 0;
    int listener_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The identity of a study in the archive.
struct NmStudyIds {
    std::string patientId = "PACS-0001", patientName = "DOE^JANE", birthDate = "19600101";
    std::string studyUid, seriesUid, accession = "ACC001", studyDate = "20240315";
    std::string seriesDescription = "GATED SA";
    std::string imageType = "ORIGINAL\\PRIMARY\\RECON GATED TOMO\\EMISSION";
};

// A gated short-axis NM object (16 gates x 16 slices of 64 x 64) of the default phantom heart,
// about 2 MB, as a Part 10 file's bytes. Empty UIDs in `ids` are made up and written back.
std::string MakeGatedNm(NmStudyIds &ids);
