// A pseudo-terminal of 80 x 25 whose far side is read by a thread of its own (so that a back end
// drawing on it never blocks), for the tests and the benchmark of the terminal back end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tb {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &size);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    reader_ = std::thread([this] { Drain(); });
  }
  ~PseudoTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  int slave() const { return slave_; }
  // Sends `bytes` as typed at the terminal; false when they could not all be sent.
  bool Type(std::string_view bytes) {
    return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // Everything the terminal was sent so far. `keep` false drops it once read (for long runs).
  std::string Output(bool keep = true) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text = output_;
    if (!keep) output_.clear();
    return text;
  }
  // Waits (a little, for the reader thread) until the output holds `text`.
  bool WaitFor(std::string_view text) {
    for (int i = 0; i < 400; ++i) {
      if (Output().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  void Drain() {
    char buffer[8192];
    while (!stop_) {
      pollfd fds{master_, POLLIN, 0};
      if (poll(&fds, 1, 10) <= 0) continue;
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buffer, static_cast<size_t>(got));
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

}  // namespace tb
