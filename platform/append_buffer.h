// A block of bytes that text is appended to and handed on from as a whole: the write buffers of
// text files and of the headless back end's console output. Appending is a copy into room that
// is already there; the block grows (keeping what it holds) only when a piece does not fit.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tb {

class AppendBuffer {
 public:
  // `capacity` is the room allocated with the first piece appended.
  explicit AppendBuffer(size_t capacity) : firstCapacity_(capacity) {}

  void Append(std::string_view text) { Append(text, {}); }
  // `text` and then `more` (a line end, most often) with one check for room.
  void Append(std::string_view text, std::string_view more) {
    const size_t size = text.size() + more.size();
    if (size > capacity_ - size_) Grow(size);
    char* at = data_.get() + size_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    if (more.size() <= 2) {
      // A line end (LF, CR LF, a line and a blank one): not worth a call of memcpy.
      if (!more.empty()) at[0] = more[0];
      if (more.size() == 2) at[1] = more[1];
    } else {
      std::memcpy(at, more.data(), more.size());
    }
    size_ += size;
  }
  std::string_view View() const { return std::string_view(data_.get(), size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char* data() { return data_.get(); }
  void Clear() { size_ = 0; }
  // Keeps the first `size` bytes (at most what it holds).
  void Truncate(size_t size) { size_ = size < size_ ? size : size_; }
  // Drops the first `count` bytes (what a writer has handed on), keeping the rest in order.
  void DropFront(size_t count);

 private:
  void Grow(size_t more);

  size_t firstCapacity_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace tb
