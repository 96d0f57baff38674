// How the file services open an existing file.
#pragma once

namespace tb {

// How an existing file is opened. A read-only file refuses writes and truncation with
// kAccessDenied; it is what a program uses for files it only reads, so that a host file without
// write permission can still be read.
enum class FileAccess { kReadWrite, kReadOnly };

}  // namespace tb
