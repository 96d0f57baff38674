// The fatal error path of the keyed-file layer: every unexpected condition beeps, writes the
// report KEYFILE.ERR in the current directory, shows the error box, waits for a key and stops the
// program with exit code 0 (throws ProgramStop).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "isam/keyed_file.h"
#include "isam/keyed_layer.h"

namespace tb {

constexpr std::string_view kKeyedErrorFileName = "KEYFILE.ERR";
constexpr size_t kMaxReportedFileName = 66;

// Stops through KeyedFatalError with the file's name (at most 66 characters) and `recNo`.
[[noreturn]] void StopWithKeyedStatus(KeyedLayer& layer, const KeyedFileRec& file, int32_t recNo);

// Returns when KeyedStatus is 0; otherwise stops as above. `recNo` is the record or page number
// for GetRec and PutRec, 0 for every other check. Inline: every record read or written is
// checked twice.
inline void CheckKeyedStatus(KeyedLayer& layer, const KeyedFileRec& file, int32_t recNo) {
  if (layer.KeyedStatus != 0) StopWithKeyedStatus(layer, file, recNo);
}
// Sets KeyedStatus to `code`, then checks as above.
void StopOnKeyedStatus(KeyedLayer& layer, const KeyedFileRec& file, int code, int32_t recNo);

// Reports KeyedStatus for `fileName` and `recNo` and stops the program.
[[noreturn]] void KeyedFatalError(KeyedLayer& layer, std::string_view fileName, int32_t recNo);

// Writes KEYFILE.ERR for KeyedStatus, `text` (": " and the status text, or empty), the file and
// record (when `fileName` is not empty) and the operations in progress. False when the file
// could not be created or written.
bool WriteKeyedErrorFile(const KeyedLayer& layer, std::string_view fileName, int32_t recNo,
                         std::string_view text);

}  // namespace tb
