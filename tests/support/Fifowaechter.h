#pragma once
// Keeps a test of a FIFO from hanging: a reader that waits in open() for a writer would wait for
// ever. After the time allowed the guard opens the FIFO for writing, which lets such a reader's
// open() return, and closes it again, so that the reader sees an empty file and the test fails on
// what it read instead of blocking CI.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace fw::test {

class Fifowaechter {
  public:
    explicit Fifowaechter(std::string fifo, std::chrono::seconds frist = std::chrono::seconds(20))
        : fifo_(std::move(fifo)), thread_([this, frist] { wachen(frist); }) {}
    ~Fifowaechter() {
        {
            const std::lock_guard<std::mutex> sperre(mutex_);
            fertig_ = true;
        }
        signal_.notify_all();
        thread_.join();
    }
    Fifowaechter(const Fifowaechter&) = delete;
    Fifowaechter& operator=(const Fifowaechter&) = delete;

    // Whether a reader was still waiting when the time ran out.
    bool Ausgeloest() {
        const std::lock_guard<std::mutex> sperre(mutex_);
        return ausgeloest_;
    }

  private:
    void wachen(std::chrono::seconds frist) {
        std::unique_lock<std::mutex> sperre(mutex_);
        if (signal_.wait_for(sperre, frist, [this] { return fertig_; })) {
            return;
        }
        // Opening for writing without waiting succeeds only while someone has it open to read.
        while (!fertig_) {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                ausgeloest_ = true;
            }
            signal_.wait_for(sperre, std::chrono::milliseconds(100), [this] { return fertig_; });
        }
    }

    std::string fifo_;
    std::mutex mutex_;
    std::condition_variable signal_;
    bool fertig_ = false;
    bool ausgeloest_ = false;
    std::thread thread_;
};

}  // namespace fw::test
