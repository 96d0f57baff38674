// What the harnesses share: a scratch directory for the process, where a harness writes its input
// as the file the reader under test opens. It is the working directory while the process runs
// (readers that write a report, KEYFILE.ERR, write it there), so the fuzzer is given absolute
// paths for its corpus and its findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tb::fuzz {

// The scratch directory (absolute, no trailing "/"), made and entered on first use and removed
// when the process ends.
const std::string& ScratchDir();
// Empties the scratch directory, so that no file of an earlier input is seen by the next one.
void ClearScratch();
// Writes `bytes` as the file `relative` below the scratch directory (making the directories on
// the way) and returns its full path.
std::string WriteScratchFile(std::string_view relative, std::string_view bytes);

// The input as text, and a reader that takes bytes off its front (0 once it is used up).
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

class InputBytes {
 public:
  explicit InputBytes(std::string_view bytes) : rest_(bytes) {}
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const uint8_t byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Stops the process as a finding of the fuzzer: a reader broke a promise of its contract.
[[noreturn]] void Broken(const char* what);

}  // namespace tb::fuzz
