// The damages a sweep does to one file of an installation, planned from a random source so that
// a sweep is the same for the same seed: cut at a random offset, cut to zero, grown with
// garbage, random bytes flipped, or a count or length field set to 0, -1, 32767 (127 for a
// byte) or past the end of what it counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tb::sweep {

enum class DamageKind { kTruncated, kCutToZero, kGrown, kBytesFlipped, kFieldSet };

// A damage as the edit it makes: the file cut to `keep` bytes, `appended` added, then the
// single bytes of `changes` set.
struct Damage {
  std::string file;  // relative to the installation's root
  DamageKind kind = DamageKind::kTruncated;
  std::string what;  // for the report: "Control.Fil RecordCount set to -1"
  size_t keep = SIZE_MAX;
  std::string appended;
  std::vector<std::pair<size_t, uint8_t>> changes;
};

// Plans one damage of the file `file` of data version `version`, whose bytes are `bytes`.
Damage PlanDamage(std::mt19937_64& random, int version, const std::string& file,
                  const std::string& bytes);

// `bytes` with `damage` done.
std::string Damaged(const Damage& damage, std::string bytes);

const char* KindName(DamageKind kind);

}  // namespace tb::sweep
