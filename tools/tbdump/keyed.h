// The container of a version-4 keyed file as tbdump sees it (its format: isam/keyed_format.h).
#pragma once

#include <cstdint>
#include <vector>

#include "isam/keyed_format.h"
#include "tools/tbdump/dump_core.h"

namespace tb::dump {

// Whether the first bytes of a file (`size` of them, the file `fileBytes` long) are a keyed
// header for records of `recordLength` bytes (0: any record length an index file can have), as
// the keyed-file layer writes and accepts it.
bool LooksKeyed(const uint8_t* head, size_t size, uint64_t fileBytes, uint32_t recordLength);

// Shows the header and walks the free chain (never further than the file holds, never round a
// loop); what is wrong with either goes to the report. Returns, by record number, which records
// are on the chain.
std::vector<bool> ShowKeyedContainer(View& view);

}  // namespace tb::dump
