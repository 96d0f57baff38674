#include "platform/backend.h"

#include <unistd.h>

#include <csignal>

#include "platform/clock.h"
#include "platform/host_backend.h"

namespace tb {
namespace {

// In use before any start and after a stop: cells are only kept, there is no more input.
class QuietBackend : public HostBackend {
 public:
  bool KeyWaiting() override { return true; }
  uint8_t ReadKeyByte() override { return 27; }
  void Tone(uint32_t, uint32_t durationMs) override { Delay(durationMs); }
};

std::unique_ptr<HostBackend>& Active() {
  static std::unique_ptr<HostBackend> backend = std::make_unique<QuietBackend>();
  return backend;
}

}  // namespace

HostBackend& ActiveBackend() { return *Active(); }

void InstallBackend(std::unique_ptr<HostBackend> backend) { Active() = std::move(backend); }

void StartPlatform(ProgramKind kind) {
  StopPlatform();
  ResetScreenState();
  ResetConsoleState();
  // A reader of our output that goes away must not end the program in the middle of its work.
  std::signal(SIGPIPE, SIG_IGN);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = MakeTerminalBackend(STDIN_FILENO, STDOUT_FILENO, nullptr)) {
      InstallBackend(std::move(terminal));
      return;
    }
  }
  InstallBackend(MakeHeadlessBackend(kind, STDIN_FILENO, STDOUT_FILENO));
}

void StopPlatform() {
  FinishConsoleOutput();
  HostBackend& backend = ActiveBackend();
  backend.Stop();
  if (!backend.StaysAfterStop()) InstallBackend(std::make_unique<QuietBackend>());
}

}  // namespace tb
