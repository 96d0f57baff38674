// The record-level rules of the configuration and control conversions, apart from their files.
#pragma once

#include <string_view>

#include "data/control_config.h"

namespace tb {

// The version-4 configuration made from a version-3 one: the version-4 defaults, DataPath the
// current directory (the version-3 DataPath is not carried), then the printer texts and options,
// margins, CarriedOption, SnowCheck, the colours spread over the 42 entries and the window
// positions of version 3. `directVideo` is the screen's setting.
ConfigV4 ConfigV4From(const ConfigV3& v3, std::string_view currentDirectory, bool directVideo);

// The version-4 control record: every field of version 3 but BillsFlag and the two unused bytes.
ControlV4 ControlV4From(const ControlV3& v3);

}  // namespace tb
