// Fault injection for tests: makes a chosen file operation fail with a chosen result code, so
// that every error path of the kit can be exercised on a real directory. Every public operation
// of files.h counts as one operation.
#pragma once

#include <cstdint>

namespace tb {

// The `nth` file operation from now (1 = the next one) returns `code` without touching the host.
// Several faults may be armed at once.
void FailFileOperation(uint64_t nth, int code);
// Disarms every fault.
void ClearFileFaults();
// File operations performed since the program started (for tests that count them).
uint64_t FileOperationCount();

}  // namespace tb
