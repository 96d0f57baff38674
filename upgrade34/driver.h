// The run of upgrade34: one confirmation, then TB.LOG, TB.CFG beside TB.EXE, every fiscal-year
// directory that is not converted yet, and the files of the start directory.
#pragma once

namespace tb {

// The whole run, on the platform already started. It never returns: every path ends in a
// ProgramStop (EndRun, a "no" to the question, a failed log write, a fatal keyed-file error).
[[noreturn]] void RunUpgrade34();

// Reads keys until y, Y, n, N or Esc; true for y or Y. An extended key (0 and a second code)
// never matches: it is taken as its second code with bit 7 set.
bool AskYesNo();

}  // namespace tb
