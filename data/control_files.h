// The control and configuration layouts of control_config.h on file: reading the version-2
// control block and writing the version-4 files.
#pragma once

#include <string_view>

#include "data/control_config.h"
#include "platform/files.h"

namespace tb {

// Reads record 0 of a version-2 control file open with 65-byte records and keeps its first 63
// bytes; the file's position is left after record 0.
int ReadControlV2(RecordFile& file, ControlV2& control);
// The same on the file at `path`, opened and closed here.
int ReadControlV2(std::string_view path, ControlV2& control);

// Replaces the content of the file at `path` by the 44 bytes of `control`, written as one block
// and made durable before the file is closed.
int WriteControlV4(std::string_view path, const ControlV4& control);
// Replaces the content of the file at `path` by the 444 bytes of `config`, likewise.
int WriteConfigV4(std::string_view path, const ConfigV4& config);

}  // namespace tb
