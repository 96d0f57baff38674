// Fault injection for tests: a file back end that makes a chosen file operation fail with a
// chosen result code, so that every error path of the kit can be exercised on a real directory.
// It is installed in front of the file operations (platform/file_backend.h) by the first call of
// any function here, and counts the operations from then on; what counts as one operation is
// said there.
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
// File operations performed since fault injection was installed (for tests that count them).
uint64_t FileOperationCount();

}  // namespace tb
