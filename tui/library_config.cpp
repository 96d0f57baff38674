/*
 * Holds the single link to a caller-owned configuration, stored by address.
 */
#include "tui/library_config.h"

namespace tb {

LibraryConfigState& LibraryConfig() {
  static LibraryConfigState state;
  return state;
}

void AttachConfiguration(ConfigV3& config) { LibraryConfig().Config = &config; }

}  // namespace tb
