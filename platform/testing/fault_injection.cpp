#include "platform/testing/fault_injection.h"

#include <signal.h>
#include <unistd.h>

#include <map>

#include "platform/file_backend.h"

namespace tb {
namespace {

class FaultInjection : public FileBackend {
 public:
  uint64_t operations = 0;
  std::map<uint64_t, ResultCode> armed;  // operation number (1 = first one counted) -> code
  uint64_t killAt = 0;                   // operation number that kills the process; 0: none

  ResultCode BeforeFileOperation() override {
    ++operations;
    if (operations == killAt) kill(getpid(), SIGKILL);
    if (armed.empty()) return kOk;
    auto it = armed.find(operations);
    if (it == armed.end()) return kOk;
    const ResultCode code = it->second;
    armed.erase(it);
    return code;
  }
};

// The one fault-injection back end, installed when first asked for; it lives as long as the
// program, so the file operations never meet a destroyed back end.
FaultInjection& Faults() {
  static FaultInjection* faults = [] {
    auto* made = new FaultInjection;
    InstallFileBackend(made);
    return made;
  }();
  return *faults;
}

}  // namespace

void FailFileOperation(uint64_t nth, int code) {
  if (nth == 0) return;  // "from now" starts at 1: there is no 0th operation to fail
  // Any code a test names, the ones no operation of the kit gives included.
  Faults().armed[Faults().operations + nth] = static_cast<ResultCode>(code);
}

void KillAtFileOperation(uint64_t nth) {
  if (nth == 0) return;
  Faults().killAt = Faults().operations + nth;
}

void ClearFileFaults() {
  Faults().armed.clear();
  Faults().killAt = 0;
}

uint64_t FileOperationCount() { return Faults().operations; }

}  // namespace tb
