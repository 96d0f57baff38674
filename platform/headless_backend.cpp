#include "platform/headless_backend.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/cell_memory_text.h"
#include "platform/clock.h"
#include "platform/host_backend.h"
#include "platform/key_reader.h"
#include "platform/terminal_restore.h"

namespace tb {
namespace {

// How long a poll for a key waits when none is there, so that a loop polling does not spin.
constexpr int kKeyPollMs = 2;
// Console lines are handed to stdout in blocks, not one system call a line: when this much is
// waiting, when the last hand-over is this long ago, before every key wait and at the end.
constexpr size_t kOutputBlockBytes = 64 * 1024;
constexpr auto kOutputLatency = std::chrono::milliseconds(100);

// Writes all of `text`; a reader that has gone away is ignored.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

class HeadlessBackend : public HostBackend {
 public:
  HeadlessBackend(ProgramKind kind, int inFd, int outFd) : kind_(kind), outFd_(outFd), keys_(inFd) {
    if (isatty(inFd)) {
      RememberTerminal(inFd, -1, "");
      rawInput_ = EnterRawMode(inFd);
    }
  }

  ~HeadlessBackend() override { FlushOutput(); }

  bool KeyWaiting() override {
    FlushOutput();
    return keys_.Poll(kKeyPollMs);
  }
  uint8_t ReadKeyByte() override {
    FlushOutput();
    return keys_.Take(nullptr);
  }
  void Tone(uint32_t, uint32_t durationMs) override { Delay(durationMs); }

  // The screen is printed only when the program ends.
  bool ShowsCellsNow() override { return false; }

  void ConsoleOutput(std::string_view utf8) override {
    if (kind_ != ProgramKind::kConsole) return;
    pending_ += utf8;
    if (pending_.size() >= kOutputBlockBytes ||
        std::chrono::steady_clock::now() - lastFlush_ >= kOutputLatency) {
      FlushOutput();
    }
  }

  void Stop() override {
    FlushOutput();
    if (rawInput_) RestoreTerminal();
    rawInput_ = false;
    if (kind_ == ProgramKind::kFullScreen) WriteAll(outFd_, ScreenAsText());
  }

 private:
  void FlushOutput() {
    if (!pending_.empty()) WriteAll(outFd_, pending_);
    pending_.clear();
    lastFlush_ = std::chrono::steady_clock::now();
  }

  ProgramKind kind_;
  int outFd_;
  KeyReader keys_;
  bool rawInput_ = false;
  std::string pending_;  // console output not yet handed to stdout
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<HostBackend> MakeHeadlessBackend(ProgramKind kind, int inFd, int outFd) {
  return std::make_unique<HeadlessBackend>(kind, inFd, outFd);
}

}  // namespace tb
