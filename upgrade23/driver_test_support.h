// For the in-process tests of upgrade23: the test platform (scripted keys, virtual clock), a
// fresh run state and the library started as the program starts it.
#pragma once

#include <string>

#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "tui/keys.h"
#include "tui/library.h"
#include "upgrade23/run_state.h"

namespace tb {

inline void StartUpgrade23ForTest() {
  StartTestPlatform();
  ResetRun23();
  StartScreenLibrary({.config = &Run23().config});
  Keys().KeyReadHook = &GetKey;
}

// Runs `step`; true when it ended the program (ProgramStop with exit code 0).
template <typename F>
bool Stops(F step) {
  try {
    step();
  } catch (const ProgramStop& stop) {
    return stop.exitCode == 0;
  }
  return false;
}

// Screen row `row` (1 to 25) with its trailing blanks cut.
inline std::string TrimmedRow(int row) {
  std::string text = ScreenRow(row - 1);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tb
