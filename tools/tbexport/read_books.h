// Reads the books of an installation, of any version, for the export.
#pragma once

#include <string>

#include "tools/tbexport/books.h"

namespace tb::exporter {

// The books under `dir` (an installation's top folder, a data directory or one fiscal-year
// directory, as tbdump --summary takes it), the years `selection` takes. Nothing is written.
Books ReadBooks(const std::string& dir, const Selection& selection);

}  // namespace tb::exporter
