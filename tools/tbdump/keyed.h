// The container of a version-4 keyed file as tbdump sees it: record 0 a header, free records
// chained through their first four bytes.
//
//   record 0: FreeHead int32 at 0 (-1: no free record), FreeCount int32 at 4, RootPage int32
//             at 8, RecLen uint16 at 12, zeros up to RecLen
#pragma once

#include <cstdint>
#include <vector>

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

struct KeyedHeader {
  int32_t freeHead = 0;
  int32_t freeCount = 0;
  int32_t rootPage = 0;
  uint16_t recLen = 0;
};

// The header fields from the first 14 bytes of record 0 (`size` bytes at `record0`, at least 14).
KeyedHeader ParseKeyedHeader(const uint8_t* record0);
// Whether the first bytes of a file (`size` of them, the file `fileBytes` long) are a keyed
// header for records of `recordLength` bytes (0: any record length an index file can have).
bool LooksKeyed(const uint8_t* head, size_t size, uint64_t fileBytes, uint32_t recordLength);
// The key length of an index file with records of `recordLength` bytes (0 when `recordLength` is
// none an index file has).
int IndexKeyLength(uint32_t recordLength);

// Shows the header and walks the free chain (never further than the file holds, never round a
// loop); what is wrong with either goes to the report. Returns, by record number, which records
// are on the chain.
std::vector<bool> ShowKeyedContainer(View& view);

}  // namespace tb::dump
