// A limit on how long a test may wait on named pipes: should the code under test block on
// one of them (in open() or read()), the watchdog opens each pipe for writing and closes it
// again once the limit has passed, which ends the wait with an empty read, and says so. A test
// that would hang fails instead.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FifoWatchdog {
public:
    FifoWatchdog(std::vector<std::string> fifos, std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Whether the limit passed and the watchdog had to end a wait.
    bool fired() const { return fired_; }

private:
    std::vector<std::string> fifos_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// Makes a named pipe at `path`; fails the test when it cannot.
void MakeFifo(const std::string &path);
