#include "platform/headless_backend.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/append_buffer.h"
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
constexpr int64_t kOutputLatencyNs = 100'000'000;

// A clock for the latency of console output, read for every line handed on: the coarse
// monotonic clock is cheap to read and fine enough for a tenth of a second.
int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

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

  void ConsoleOutput(std::string_view utf8) override { ConsoleOutputPieces(utf8, {}); }

  void ConsoleOutputPieces(std::string_view utf8, std::string_view more) override {
    if (kind_ != ProgramKind::kConsole) return;
    pending_.Append(utf8, more);
    if (pending_.size() >= kOutputBlockBytes || NowNs() - lastFlushNs_ >= kOutputLatencyNs) {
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
    if (!pending_.empty()) WriteAll(outFd_, pending_.View());
    pending_.Clear();
    lastFlushNs_ = NowNs();
  }

  ProgramKind kind_;
  int outFd_;
  KeyReader keys_;
  bool rawInput_ = false;
  // Console output not yet handed to stdout; a line never waits for room.
  AppendBuffer pending_{2 * kOutputBlockBytes};
  int64_t lastFlushNs_ = NowNs();
};

}  // namespace

std::unique_ptr<HostBackend> MakeHeadlessBackend(ProgramKind kind, int inFd, int outFd) {
  return std::make_unique<HeadlessBackend>(kind, inFd, outFd);
}

}  // namespace tb
