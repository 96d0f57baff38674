#include "platform/fault_injection.h"

#include <signal.h>
#include <unistd.h>

#include <map>

namespace tb {
namespace {

struct FaultState {
  uint64_t operations = 0;
  std::map<uint64_t, int> armed;  // operation number (1 = first of the program) -> code
  uint64_t killAt = 0;            // operation number that kills the process; 0: none
};

FaultState& Faults() {
  static FaultState state;
  return state;
}

}  // namespace

void FailFileOperation(uint64_t nth, int code) {
  if (nth == 0) return;  // "from now" starts at 1: there is no 0th operation to fail
  Faults().armed[Faults().operations + nth] = code;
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

int TakeFileOperation() {
  FaultState& state = Faults();
  ++state.operations;
  if (state.operations == state.killAt) kill(getpid(), SIGKILL);
  if (state.armed.empty()) return 0;
  auto it = state.armed.find(state.operations);
  if (it == state.armed.end()) return 0;
  int code = it->second;
  state.armed.erase(it);
  return code;
}

}  // namespace tb
