// The terminal back end on a pseudo-terminal of 80 x 25 whose other side this test reads.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/backend.h"
#include "platform/host_backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tb {
namespace {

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
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string Output() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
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

class TerminalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(pty_.slave(), 0);
    ResetScreenState();
    ResetConsoleState();
    auto backend = MakeTerminalBackend(pty_.slave(), pty_.slave(), "xterm-256color");
    ASSERT_NE(backend, nullptr);
    InstallBackend(std::move(backend));
  }
  void TearDown() override { StopPlatform(); }

  void Write(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) WriteCell(column++, row, Cell{static_cast<uint8_t>(c), attribute});
  }

  PseudoTerminal pty_;
};

TEST_F(TerminalBackendTest, DrawsCellsInColourAndCp437) {
  EXPECT_EQ(DetectAdapterKind(), 2);
  Write(2, 1, "PROBE", 0x1e);
  Write(2, 2, "\xc9\xcd\xbb", 0x07);
  PresentScreen(true);
  EXPECT_TRUE(pty_.WaitFor("PROBE"));
  EXPECT_TRUE(pty_.WaitFor("╔═╗"));
  EXPECT_NE(pty_.Output().find("\x1b[93"), std::string::npos);  // bright yellow foreground
}

TEST_F(TerminalBackendTest, KeysAreDecoded) {
  pty_.Type("\x1b[1;5Dq\x7f");
  const int expected[] = {0, 115, 'q', 8};
  for (int key : expected) EXPECT_EQ(ReadKeyByte(), key);
}

TEST_F(TerminalBackendTest, ProgressCostsCellWritesNotFrames) {
  PresentScreen(true);
  const TerminalDrawCounts before = TerminalCounts();
  const auto start = std::chrono::steady_clock::now();
  for (int record = 0; record < 100'000; ++record) {
    const std::string text = "Record " + std::to_string(record);
    Write(0, 24, text, 0x07);
    PresentScreen();
  }
  const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
  const TerminalDrawCounts after = TerminalCounts();
  EXPECT_LE(after.frames - before.frames, static_cast<uint64_t>(elapsedMs / kFrameIntervalMs + 2));
  PresentScreen(true);  // a key wait shows the last state at once
  EXPECT_TRUE(pty_.WaitFor("99999"));
}

TEST_F(TerminalBackendTest, StopLeavesTheFinalScreenAsText) {
  Write(0, 0, "Title", 0x07);
  Write(0, 23, "Conversion complete", 0x0f);
  StopPlatform();
  std::string expected = "Title\r\n";
  for (int row = 1; row < 23; ++row) expected += "\r\n";
  expected += "Conversion complete\r\n";  // the blank row 25 is left out
  ASSERT_TRUE(pty_.WaitFor(expected));
  const std::string output = pty_.Output();
  EXPECT_EQ(output.substr(output.size() - expected.size()), expected);
  EXPECT_EQ(TerminalCounts().frames, 0u);  // no terminal back end any more
}

}  // namespace
}  // namespace tb
