/*
 * Moves bytes from the descriptor through two buffers: raw bytes stay in pending_ until decoding
 * turns them into key bytes in keys_, which Take hands out in order. Poll drives both steps, and
 * Take repeats it until a key or the end of input comes. The end, once seen, is remembered for
 * good.
 */
#include "platform/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/key_decoder.h"

namespace tb {
namespace {

constexpr uint8_t kEsc = 27;
constexpr size_t kReadChunk = 4096;

}  // namespace

bool KeyReader::ReadAvailable(int waitMs) {
  if (ended_) return false;
  pollfd fds{fd_, POLLIN, 0};
  const int ready = poll(&fds, 1, waitMs);
  if (ready <= 0) return false;  // nothing yet, or interrupted: the caller asks again
  char buffer[kReadChunk];
  const ssize_t got = read(fd_, buffer, sizeof buffer);
  if (got > 0) {
    pending_.append(buffer, static_cast<size_t>(got));
    return true;
  }
  // A read of 0 bytes is the end of input; EINTR and EAGAIN pass, other errors end it too.
  if (got == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
  return false;
}

void KeyReader::Decode(bool paused) {
  size_t used = 0;
  std::string_view rest(pending_);
  while (!rest.empty()) {
    const KeyDecodeStep step = DecodeKeyInput(rest, paused, afterCarriageReturn_);
    if (step.kind == KeyDecodeStep::Kind::kNeedMore) break;
    // Kept in a member so that a CR LF split between two reads is still one Enter.
    afterCarriageReturn_ = step.kind == KeyDecodeStep::Kind::kKey && rest[0] == '\r';
    for (size_t i = 0; i < step.keyLength; ++i) keys_.push_back(step.key[i]);
    rest.remove_prefix(step.consumed);
    used += step.consumed;
  }
  // Erased only after the loop, since rest is a view into pending_.
  pending_.erase(0, used);
}

bool KeyReader::Poll(int waitMs) {
  if (!keys_.empty()) return true;
  ReadAvailable(pending_.empty() ? waitMs : 0);  // one chunk: endless input never piles up
  Decode(ended_);
  if (!pending_.empty() && keys_.empty()) {
    using Clock = std::chrono::steady_clock;
    // Set once for the whole wait: bytes that trickle in do not restart the 50 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kLoneEscTimeoutMs);
    while (!pending_.empty() && keys_.empty() && !ended_) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      if (ReadAvailable(static_cast<int>(left))) Decode(false);
    }
    Decode(true);
  }
  return !keys_.empty() || ended_;
}

uint8_t KeyReader::Take(const std::function<void()>& whileWaiting) {
  while (!Poll(100)) {
    if (whileWaiting) whileWaiting();
  }
  if (keys_.empty()) return kEsc;  // the input has ended
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tb
