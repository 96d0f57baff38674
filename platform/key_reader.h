// Keys from a file descriptor (a terminal in raw mode, or a headless program's stdin): bytes as
// they come, decoded into key bytes (key_decoder.h), with the lone-Esc timeout applied. Once the
// input has ended, an Esc is always waiting.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace tb {

class KeyReader {
 public:
  explicit KeyReader(int fd) : fd_(fd) {}

  // True when a key byte is waiting; first takes what input arrives within `waitMs`. A sequence
  // begun waits up to the lone-Esc timeout for its rest.
  bool Poll(int waitMs);
  // Waits for the next key byte and takes it; `whileWaiting` runs about every 100 ms of the wait.
  uint8_t Take(const std::function<void()>& whileWaiting);
  bool AtEnd() const { return ended_ && keys_.empty() && pending_.empty(); }

 private:
  // Appends what can be read within `waitMs`; false when nothing came.
  bool ReadAvailable(int waitMs);
  void Decode(bool paused);

  int fd_;
  std::string pending_;       // bytes not decoded yet (the start of a sequence)
  std::deque<uint8_t> keys_;  // decoded key bytes
  bool ended_ = false;
  bool afterCarriageReturn_ = false;
};

}  // namespace tb
