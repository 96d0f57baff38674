// Running upgrade23 in the test's own process, on the test platform: scripted keys and a virtual
// clock, so that a run ending in CheckIO's alarm takes no real time (the built program would
// wait 7.4 s for it).
#pragma once

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "upgrade23/driver.h"
#include "upgrade23/run_state.h"

namespace tb::e2e {

struct InProcessRun23 {
  bool stopped = false;      // ended through a stop with exit code 0 (else it returned)
  std::string failure;       // an exception no stop: main() would end with "internal error"
  std::string row24, row25;  // the message area at the end, trailing blanks cut
  size_t tones = 0;          // the tones sounded
};

// The keys that answer the data-directory prompt with `dataDir` (the field cleared with Home
// and Ctrl+End first) and the fiscal-year prompt with `year`, then `answers`.
inline std::string KeysFor23(const std::string& dataDir, const std::string& year,
                             const std::string& answers) {
  return std::string("\0\x47\0\x75", 4) + dataDir + "\r" + year + "\r" + answers;
}

// Runs upgrade23 as from `dataDir`, TB.EXE found through TB=`tbDir`, with `keys`.
inline InProcessRun23 RunUpgrade23InProcess(const std::string& tbDir, const std::string& dataDir,
                                            const std::string& keys) {
  StartTestPlatform();
  ResetRun23();
  const std::string started = std::filesystem::current_path();
  setenv("TB", tbDir.c_str(), 1);
  InProcessRun23 run;
  if (SetCurrentDirectory(dataDir) != 0) {
    run.failure = "no such data directory: " + dataDir;
    return run;
  }
  PushKeys(keys);
  try {
    RunUpgrade23({});
  } catch (const ProgramStop& stop) {
    run.stopped = stop.exitCode == 0;
  } catch (const std::exception& e) {
    run.failure = e.what();
  }
  ResetRun23();
  unsetenv("TB");
  (void)SetCurrentDirectory(started);  // back where the test started
  auto trimmed = [](std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  };
  run.row24 = trimmed(ScreenRow(23));
  run.row25 = trimmed(ScreenRow(24));
  run.tones = RecordedTones().size();
  return run;
}

}  // namespace tb::e2e
