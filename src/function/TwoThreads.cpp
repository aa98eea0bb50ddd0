#include "TwoThreads.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace function {

namespace {

// The second thread: started on first use, waits for one part at a time, joined at exit.
class SecondThread {
public:
    ~SecondThread()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // The part run on the second thread, or false (nothing run) while another caller uses it.
    bool tryRun(const std::function<void(int)> &part, int index, std::unique_lock<std::mutex> &owner)
    {
        std::unique_lock use(use_, std::try_to_lock);
        if (!use.owns_lock())
            return false;
        owner = std::move(use);
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { loop(); });
        part_ = &part;
        index_ = index;
        done_ = false;
        wake_.notify_all();
        return true;
    }

    void wait()
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
    }

private:
    void loop()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || part_ != nullptr; });
            if (part_ == nullptr)
                return;
            const std::function<void(int)> *part = part_;
            lock.unlock();
            (*part)(index_);
            lock.lock();
            part_ = nullptr;
            done_ = true;
            finished_.notify_all();
        }
    }

    std::mutex use_; // held by the caller whose part the thread runs
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::thread thread_;
    const std::function<void(int)> *part_ = nullptr;
    int index_ = 0;
    bool done_ = true, stop_ = false;
};

SecondThread &Second()
{
    static SecondThread second;
    return second;
}

} // namespace

void OnTwoThreads(const std::function<void(int part)> &part)
{
    SecondThread &second = Second();
    std::unique_lock<std::mutex> owner;
    if (!second.tryRun(part, 1, owner)) {
        part(0);
        part(1);
        return;
    }
    part(0);
    second.wait();
}

} // namespace function
