// The one way a program of the kit stops before its end: AlarmAndStop, EndRun, the keyed-file
// layer's fatal error and ProgramNotFound throw ProgramStop; main() catches it and returns
// `exitCode`, and tests catch it to see the stop. Open files close as the stack unwinds.
#pragma once

namespace tb {

struct ProgramStop {
  int exitCode = 0;
};

}  // namespace tb
