// The terminal's key decoder on any bytes a terminal or a pipe may send. Besides running clean
// under the sanitizers, the decoder keeps its contract: every step uses up at least one byte and
// no more than it was given, a key is a character code or 0 and a scan code, nothing waits for
// more input once the input has paused, and the keys do not depend on where the bytes were cut
// into reads (the first input byte gives the cut). That last holds for inputs shorter than the
// longest sequence the decoder waits for: one longer is dropped as far as it has come, by design,
// and what follows in the next read is decoded afresh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "platform/key_decoder.h"

namespace {

using tb::KeyDecodeStep;

constexpr size_t kLongestSequence = 64;  // the decoder's bound on the bytes it keeps back

// The pending bytes and decoded keys of a reader, as the terminal's key reader keeps them.
struct Decoding {
  std::string pending;
  std::string keys;
  bool afterCarriageReturn = false;

  void Decode(bool paused) {
    std::string_view rest(pending);
    while (!rest.empty()) {
      const KeyDecodeStep step = tb::DecodeKeyInput(rest, paused, afterCarriageReturn);
      if (step.kind == KeyDecodeStep::Kind::kNeedMore) {
        if (paused) tb::fuzz::Broken("the decoder waits for more input after a pause");
        break;
      }
      if (step.consumed == 0 || step.consumed > rest.size()) {
        tb::fuzz::Broken("a step uses up no byte, or more than it was given");
      }
      if (step.kind == KeyDecodeStep::Kind::kKey) {
        const bool plain = step.keyLength == 1;
        const bool extended = step.keyLength == 2 && step.key[0] == 0;
        if (!plain && !extended) tb::fuzz::Broken("a key that is neither a character nor 0, scan");
      } else if (step.keyLength != 0) {
        tb::fuzz::Broken("a dropped sequence gives key bytes");
      }
      afterCarriageReturn = step.kind == KeyDecodeStep::Kind::kKey && rest[0] == '\r';
      keys.append(reinterpret_cast<const char*>(step.key), step.keyLength);
      rest.remove_prefix(step.consumed);
    }
    pending.erase(0, pending.size() - rest.size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const size_t cutByte = input.Byte();
  const std::string_view bytes = input.Rest();
  const size_t cut = bytes.empty() ? 0 : cutByte % (bytes.size() + 1);

  Decoding whole;
  whole.pending = bytes;
  whole.Decode(false);
  whole.Decode(true);

  Decoding inTwoReads;
  inTwoReads.pending = bytes.substr(0, cut);
  inTwoReads.Decode(false);
  inTwoReads.pending += bytes.substr(cut);
  inTwoReads.Decode(false);
  inTwoReads.Decode(true);

  if (!whole.pending.empty() || !inTwoReads.pending.empty()) {
    tb::fuzz::Broken("bytes left undecoded after a pause");
  }
  if (bytes.size() < kLongestSequence && whole.keys != inTwoReads.keys) {
    tb::fuzz::Broken("the keys depend on where reads were cut");
  }
  return 0;
}
