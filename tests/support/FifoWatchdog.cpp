/*
 * Starts one thread that waits on stop_ until the limit passes or the destructor sets stopping_
 * under mutex_. Once the limit has passed, the thread sets fired_ and, every 50 ms until stopped,
 * opens each pipe for writing and closes it at once. The thread holds mutex_ except while it
 * waits.
 */
#include "FifoWatchdog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FifoWatchdog::FifoWatchdog(std::vector<std::string> fifos, std::chrono::milliseconds limit)
    : fifos_(std::move(fifos))
{
    thread_ = std::thread([this, limit] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stop_.wait_for(lock, limit, [this] { return stopping_; }))
            return;
        fired_ = true;
        // Keep ending waits until the test lets go: the code may open the pipes again.
        while (!stopping_) {
            for (const std::string &fifo : fifos_) {
                // With O_NONBLOCK, open fails at once when no reader has the pipe open; such
                // failures are simply ignored.
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            stop_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; });
        }
    });
}

FifoWatchdog::~FifoWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void MakeFifo(const std::string &path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        ADD_FAILURE() << path << ": mkfifo: " << std::strerror(errno);
}
