// Record layouts are packed structs read straight from the bytes of a file: the host must be
// little-endian, as the files are.
#pragma once

#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the record layouts mirror little-endian files byte for byte");
