#include "platform/headless_backend.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cell_memory_text.h"
#include "platform/clock.h"
#include "platform/console_output_buffer.h"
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
    // A console program's lines go straight into the block; a full-screen program prints none.
    if (kind_ == ProgramKind::kConsole) LendConsoleOutput(&pending_);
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
    if (kind_ == ProgramKind::kConsole && pending_.Append(utf8, more)) FlushOutput();
  }

  void HandOnConsoleOutput() override { FlushOutput(); }

  void Stop() override {
    FlushOutput();
    if (rawInput_) RestoreTerminal();
    rawInput_ = false;
    if (kind_ == ProgramKind::kFullScreen) WriteAll(outFd_, ScreenAsText());
  }

 private:
  void FlushOutput() {
    if (!pending_.Pending().empty()) WriteAll(outFd_, pending_.Pending());
    pending_.HandedOn();
  }

  ProgramKind kind_;
  int outFd_;
  KeyReader keys_;
  bool rawInput_ = false;
  // Console output not yet handed to stdout.
  ConsoleOutputBuffer pending_{kOutputBlockBytes, kOutputLatencyNs};
};

}  // namespace

std::unique_ptr<HostBackend> MakeHeadlessBackend(ProgramKind kind, int inFd, int outFd) {
  return std::make_unique<HeadlessBackend>(kind, inFd, outFd);
}

}  // namespace tb
