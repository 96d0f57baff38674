#include "platform/host_backend.h"

#include "platform/clock.h"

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
  static std::unique_ptr<HostBackend> backend = MakeQuietBackend();
  return backend;
}

}  // namespace

std::unique_ptr<HostBackend> MakeQuietBackend() { return std::make_unique<QuietBackend>(); }

HostBackend& ActiveBackend() { return *Active(); }

void InstallBackend(std::unique_ptr<HostBackend> backend) { Active() = std::move(backend); }

}  // namespace tb
