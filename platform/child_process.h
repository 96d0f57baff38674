// Running another program of the kit as a child process: an argument vector (never a shell), a
// working directory, an environment of its own, its stdin fed from a text and its output kept.
#pragma once

#include <string>
#include <vector>

namespace tb {

struct ChildCommand {
  std::string program;                   // full path of the executable
  std::vector<std::string> args;         // after the program's name
  std::string workDir;                   // the child starts there
  std::vector<std::string> environment;  // NAME=VALUE, the child's whole environment
  std::string input;                     // written to its stdin, which then ends
  std::string outputPath;                // its stdout and stderr go to this file (replaced)
};

struct ChildResult {
  bool started = false;  // false: the program could not be started (see error)
  int exitCode = -1;     // when it exited
  int signal = 0;        // the signal that ended it, 0 when it exited
  std::string output;    // what it wrote to stdout and stderr
  std::string error;     // why it could not be started or waited for
};

// Runs `command` to its end. The child is killed when this process dies before it, so that no
// conversion goes on behind a stopped caller.
ChildResult RunChild(const ChildCommand& command);

// The directory of the running executable, without a final "/"; empty when the host cannot say.
std::string ExecutableDirectory();

}  // namespace tb
