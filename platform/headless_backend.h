// The headless back end, for when no terminal can be driven.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/host_backend.h"

namespace tb {

// A back end that keeps the cell memory and, as the program ends, prints it (a full-screen
// program) or passes the console's lines on (a console program) to `outFd`; it reads keys from
// `inFd`.
std::unique_ptr<HostBackend> MakeHeadlessBackend(ProgramKind kind, int inFd, int outFd);

}  // namespace tb
