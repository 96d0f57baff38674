/*
 * Closes the gap after bytes are dropped and moves the contents to a larger block.
 */
#include "platform/append_buffer.h"

#include <algorithm>

namespace tb {

void AppendBuffer::DropFront(size_t count) {
  count = std::min(count, size_);
  if (count == 0) return;
  std::memmove(data_.get(), data_.get() + count, size_ - count);
  size_ -= count;
}

void AppendBuffer::Grow(size_t more) {
  // Doubling keeps copies rare; with 90 of 100 bytes used, 30 more give 200.
  const size_t capacity = std::max({firstCapacity_, 2 * capacity_, size_ + more});
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace tb
