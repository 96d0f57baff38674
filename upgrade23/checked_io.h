// How the converters check a file operation: the result code and the name the error line shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// CheckIO of the screen library: returns when `code` is 0; otherwise shows "Error on File: " with
// `fileName` over the error's wording and ends the run (it does not return).
void Check(int code, std::string_view fileName);

// The count a header of `fileName` announces, taken as it stands: the records it names are read
// one by one, so that a count beyond the file's end stops the run at the first record that is
// not there. A count below zero names no records at all; it is damage too, and stops the run at
// once as a read past the end does.
uint32_t AnnouncedCount(int16_t count, std::string_view fileName);

// `name` inside the data directory `dataPath` (which ends in "/" or "\", or is empty).
std::string InDataDirectory(std::string_view dataPath, std::string_view name);

}  // namespace tb
