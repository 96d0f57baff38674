// The version-4 keyed data files that the bills, phone-directory, inventory and reminder
// conversions write.
#pragma once

#include <cstdint>
#include <string>

#include "isam/keyed_file.h"

namespace tb {

// MakeFile on the run's keyed-file layer. A file that cannot be created is logged as an error
// ("Cannot create " + name) and gives false; the converter then leaves its old files alone.
bool MakeKeyedFile(KeyedFileRec& file, const std::string& name, uint16_t recordLength);

// Writes the header and makes the file durable (FlushFile), then closes it: the old files may be
// deleted after this.
void FinishKeyedFile(KeyedFileRec& file);

}  // namespace tb
