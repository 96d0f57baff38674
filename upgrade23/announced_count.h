// The record count a header of a version-2 file announces, as the converters take it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// The count a header of `fileName` announces, taken as it stands: the records it names are read
// one by one, so that a count beyond the file's end stops the run at the first record that is
// not there. A count below zero names no records at all; it is damage too, and stops the run at
// once through CheckIO as a read past the end does.
uint32_t AnnouncedCount(int16_t count, std::string_view fileName);

}  // namespace tb
