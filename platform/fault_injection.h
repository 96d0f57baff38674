// Fault injection for tests: makes a chosen file operation fail with a chosen result code, so
// that every error path of the kit can be exercised on a real directory. Every operation of
// files.h that returns a result code counts as one operation (the accessors IsOpen, Position, ...,
// TextFile::AtEnd and GetEnvironment do not count), whether it succeeds or not.
#pragma once

#include <cstdint>

namespace tb {

// The `nth` file operation from now (1 = the next one) returns `code` without touching the host:
// nothing is opened, read, written, moved or closed, and a file keeps its position. Several
// faults may be armed at once; arming the same operation again replaces its code.
void FailFileOperation(uint64_t nth, int code);
// The `nth` file operation from now (1 = the next one) ends the process at once with SIGKILL,
// before it touches the host: what a power cut or a kill leaves behind, at a chosen moment. For a
// test that runs a program in a child process and looks at its files afterwards.
void KillAtFileOperation(uint64_t nth);
// Disarms every fault (and the kill).
void ClearFileFaults();
// File operations performed since the program started (for tests that count them).
uint64_t FileOperationCount();

// Called by every counted operation of files.h before it does anything: counts it and returns
// the armed code for it, or 0 when it may go ahead.
int TakeFileOperation();

}  // namespace tb
