#include "TwoThreads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace function {

namespace {

// A hand-off waits this long for the other thread by watching a flag before it sleeps: a
// measurement hands work over some ninety times, each share a fraction of a millisecond,
// and a sleeping thread takes tens of microseconds to wake. Bounded, so a thread whose partner
// is slow (descheduled on a busy machine) soon sleeps and leaves the core to others.
constexpr std::chrono::microseconds SpinTime{40};

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Whether ready() turned true within SpinTime. A spin that waited in vain (the other thread
// without a core, on a busy machine) makes the next seven waits of its kind sleep at once, so
// spinning costs little CPU where it does not pay.
template <typename Ready> bool SpinUntil(std::atomic<int> &skip, const Ready &ready)
{
    if (skip.load(std::memory_order_relaxed) > 0) {
        skip.fetch_sub(1, std::memory_order_relaxed);
        return ready();
    }
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (unsigned i = 1;; ++i) {
        if (ready())
            return true;
        CpuRelax();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) {
            skip.store(7, std::memory_order_relaxed);
            return false;
        }
    }
}

// The second thread: started on first use, runs one caller's part at a time, joined at exit.
// A part is claimed by whichever thread reaches it first: the caller, done with its own part,
// takes the second one itself when the second thread has not started it (on a busy machine the
// second thread may wait long for a core; the caller then never waits for it). One part may wait
// while the thread runs another: the thread takes it once free, unless its caller has by then.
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

    // Offers part(1) to the second thread: the offer's number, or 0 while another part waits for
    // it.
    unsigned long offer(const std::function<void(int)> &part)
    {
        std::lock_guard lock(mutex_);
        if (part_ != nullptr)
            return 0;
        if (!thread_.joinable()) {
            // A thread that cannot be started (memory or threads running out) leaves both
            // parts to the caller.
            try {
                failures_.reserve(8); // more than ever wait at once: the thread never allocates
                thread_ = std::thread([this] { loop(); });
            } catch (...) {
                return 0;
            }
        }
        part_ = &part;
        offered_ = ++offers_;
        pending_.store(true, std::memory_order_release);
        wake_.notify_all();
        return offered_;
    }

    // Once the caller's own part is done: part(1) of offer `number` run here if the second
    // thread has not claimed it (and `run`: not when the caller's own part failed), else waited
    // for. What part(1) threw on the second thread is thrown here, on the caller's.
    void finish(unsigned long number, const std::function<void(int)> &part, bool run)
    {
        std::unique_lock lock(mutex_);
        if (part_ != nullptr && offered_ == number) {
            part_ = nullptr;
            pending_.store(false, std::memory_order_relaxed);
            lock.unlock();
            if (run)
                part(1);
            return;
        }
        if (done_ < number) {
            lock.unlock();
            SpinUntil(callerSkips_, [this, number] { return doneSeen_.load(std::memory_order_acquire) >= number; });
            lock.lock();
        }
        finished_.wait(lock, [this, number] { return done_ >= number; });
        for (auto f = failures_.begin(); f != failures_.end(); ++f)
            if (f->first == number) {
                std::exception_ptr error = std::move(f->second);
                failures_.erase(f);
                std::rethrow_exception(error);
            }
    }

private:
    void loop()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!stop_ && part_ == nullptr) {
                // Only here, idle between a caller's parts: a thread busy with a part never spins.
                lock.unlock();
                SpinUntil(secondSkips_, [this] { return pending_.load(std::memory_order_acquire); });
                lock.lock();
            }
            wake_.wait(lock, [this] { return stop_ || part_ != nullptr; });
            if (part_ == nullptr)
                return;
            const std::function<void(int)> *part = part_;
            const unsigned long number = offered_;
            part_ = nullptr; // claimed
            pending_.store(false, std::memory_order_relaxed);
            lock.unlock();
            // An exception must not leave the thread (that would end the program): it goes to
            // the caller, which waits for this offer.
            std::exception_ptr error;
            try {
                (*part)(1);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            if (error) {
                // Kept for its caller, which may not ask before the thread has run another
                // caller's part.
                failures_.emplace_back(number, std::move(error));
            }
            done_ = number; // the parts are run in the order they were offered
            doneSeen_.store(number, std::memory_order_release);
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::thread thread_;
    const std::function<void(int)> *part_ = nullptr; // offered, not yet claimed
    unsigned long offers_ = 0, offered_ = 0;         // offers made; the last one's number
    unsigned long done_ = 0;                         // the number of the last offer the second thread ran
    std::vector<std::pair<unsigned long, std::exception_ptr>> failures_; // what offers threw, for their callers
    // Copies of part_ != nullptr and done_, read without the lock by a thread spinning for them
    // (set and cleared under the lock; the lock is taken again before they are acted on).
    std::atomic<bool> pending_{false};
    std::atomic<unsigned long> doneSeen_{0};
    std::atomic<int> callerSkips_{0}, secondSkips_{0}; // waits left to sleep at once (SpinUntil)
    bool stop_ = false;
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
    const unsigned long number = second.offer(part);
    if (number == 0) {
        part(0);
        part(1);
        return;
    }
    // The caller's part may throw (memory running out); the second thread's part, which reads
    // the caller's data, must be done or dropped before the exception leaves.
    std::exception_ptr error;
    try {
        part(0);
    } catch (...) {
        error = std::current_exception();
    }
    try {
        second.finish(number, part, !error);
    } catch (...) {
        if (!error)
            throw;
    }
    if (error)
        std::rethrow_exception(error);
}

void ShareOut(int count, const std::function<void(int item)> &item)
{
    if (count <= 0)
        return;
    if (count == 1) {
        item(0);
        return;
    }
    std::atomic<int> next{0};
    OnTwoThreads([&](int) {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            item(i);
    });
}

} // namespace function
