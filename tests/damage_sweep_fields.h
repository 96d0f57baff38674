// The count and length fields of the data files a sweep damages, found through the record
// layouts of data/: where each field sits in its records and how wide it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tb::sweep {

struct CountField {
  std::string name;       // for the report: "Control.Fil RecordCount"
  uint32_t recordLength;  // of the file's records
  size_t offset;          // of the field in its record
  int width;              // 1 or 2 bytes
  bool inHeader;          // in record 0 only; else in every record from record `firstRecord`
  uint32_t firstRecord = 0;
  int capacity = 0;  // a string's length byte: the characters the field holds (0 for a count)
};

// The count and length fields of the file `fileName` (its base name, any case) in data
// version `version` (2 or 3); empty for a file without any.
std::vector<CountField> CountFieldsOf(int version, const std::string& fileName);

// Whether a file `fileName` of data version `version` of `size` bytes has the size by which the
// programs know the file as converted already (Control.Fil and TB.CFG are known by their sizes
// alone): a damage that leaves that size is one no program can see.
bool HasConvertedSize(int version, const std::string& fileName, size_t size);

}  // namespace tb::sweep
