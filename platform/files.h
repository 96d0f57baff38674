// The file services of the platform: the only code of the kit that touches the host's files.
//
// Paths are DOS-style texts resolved on the host (see dos_path.h): "\" counts as "/", every
// component is matched case-insensitively, and a leading drive letter names a drive the host does
// not have. Every operation returns a ResultCode (0 = success), never throws; errno is mapped to
// the DOS code a program of the kit tests. Each operation asks the file back end first
// (file_backend.h), through which tests make the n-th one fail with a chosen code.
//
// The services, one header each: record_file.h, byte_file.h, text_file.h, file_system_commit.h,
// file_system.h. This header brings them all.
#pragma once

#include "platform/byte_file.h"
#include "platform/file_system.h"
#include "platform/file_system_commit.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
