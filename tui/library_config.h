// The configuration record the library's settings screens work on, and the flag that tells the
// program a setting changed. The record belongs to the program (upgrade23 keeps it for the whole
// run and writes it to TB.CFG at the end); the library only edits it in place.
#pragma once

#include "data/control_config.h"

namespace tb {

struct LibraryConfigState {
  ConfigV3* Config = nullptr;   // the program's configuration, once attached
  bool ConfigModified = false;  // set by the printer setup screen and by window moves
};

// The one state of the configuration link.
LibraryConfigState& LibraryConfig();

// Makes `config` the record the printer setup screen edits; it must outlive every use.
void AttachConfiguration(ConfigV3& config);

}  // namespace tb
