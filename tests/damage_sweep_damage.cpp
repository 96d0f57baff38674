/*
 * Plans a random edit of one file and carries it out in two steps. PlanDamage draws a kind and has
 * a helper record the cut, the added bytes or the changed bytes, leaving its input untouched.
 * Damaged then applies that record without drawing anything. The helpers share one generator, so a
 * draw added, dropped or moved changes what a seed yields from there on.
 */
#include "tests/damage_sweep_damage.h"

#include <algorithm>
#include <filesystem>

#include "tests/damage_sweep_fields.h"

namespace tb::sweep {
namespace {

constexpr size_t kMostGarbage = 600;
constexpr size_t kMostFlips = 8;

// The distribution includes both its ends, hence bound - 1. The bound must be at least 1, since 0
// would wrap to the largest size_t.
size_t Below(std::mt19937_64& random, size_t bound) {
  return std::uniform_int_distribution<size_t>(0, bound - 1)(random);
}

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Needs at least two bytes, which PlanDamage ensures. Of 10 bytes it keeps 1 to 9.
void Truncate(std::mt19937_64& random, const std::string& bytes, Damage& damage) {
  damage.keep = 1 + Below(random, bytes.size() - 1);
  damage.what =
      "cut to " + std::to_string(damage.keep) + " of " + std::to_string(bytes.size()) + " bytes";
}

void Grow(std::mt19937_64& random, Damage& damage) {
  const size_t length = 1 + Below(random, kMostGarbage);
  for (size_t i = 0; i < length; ++i) damage.appended += static_cast<char>(Below(random, 256));
  damage.what = "grown by " + std::to_string(length) + " bytes of garbage";
}

void Flip(std::mt19937_64& random, const std::string& bytes, Damage& damage) {
  const size_t flips = 1 + Below(random, kMostFlips);
  damage.what = std::to_string(flips) + " bytes flipped at";
  for (size_t i = 0; i < flips; ++i) {
    const size_t at = Below(random, bytes.size());
    // The mask is never zero, so the byte is sure to change. Each value comes from the original
    // byte, so if an offset is drawn twice the later change wins: 0x41 with masks 0x01 and then
    // 0x03 ends as 0x42.
    const uint8_t mask = static_cast<uint8_t>(1 + Below(random, 255));
    damage.changes.emplace_back(at, static_cast<uint8_t>(bytes[at]) ^ mask);
    damage.what += " " + std::to_string(at);
  }
}

// The value a damaged field gets: 0, -1, the largest positive value of its width, or one past
// what it counts (a string's capacity, or the records of the file).
struct FieldValue {
  int32_t value;
  std::string name;
};

FieldValue PickValue(std::mt19937_64& random, const CountField& field, size_t records) {
  const int32_t largest = field.width == 2 ? 32767 : 127;
  // A string of capacity 20 gets 21, and a count in a file of 12 records gets 13. The width caps a
  // count: with 300 records a one-byte count gets 255.
  const int32_t pastEnd =
      field.capacity != 0
          ? field.capacity + 1
          : static_cast<int32_t>(std::min<size_t>(records + 1, field.width == 2 ? 32767 : 255));
  switch (Below(random, 4)) {
    case 0:
      return {0, "0"};
    case 1:
      return {-1, "-1"};
    case 2:
      return {largest, std::to_string(largest)};
    default:
      return {pastEnd, "past the end (" + std::to_string(pastEnd) + ")"};
  }
}

// False when the file holds no record with the field.
bool SetField(std::mt19937_64& random, int version, const std::string& bytes, Damage& damage) {
  const std::vector<CountField> fields = CountFieldsOf(version, BaseName(damage.file));
  if (fields.empty()) return false;
  const CountField& field = fields[Below(random, fields.size())];
  const size_t records = bytes.size() / field.recordLength;
  const size_t first = field.inHeader ? 0 : field.firstRecord;
  const size_t end = field.inHeader ? 1 : records;
  // A header field needs one whole record, and a file of 4 records has none from firstRecord 4 on.
  // Past this check the range is not empty, as Below requires.
  if (first >= end || end > records) return false;
  const size_t record = first + Below(random, end - first);
  const FieldValue value = PickValue(random, field, records);
  const size_t at = record * field.recordLength + field.offset;
  // The low byte goes first: 32767 is written as 0xFF 0x7F, and -1 as 0xFF in each byte.
  const auto raw = static_cast<uint32_t>(value.value);
  damage.changes.emplace_back(at, static_cast<uint8_t>(raw & 0xFF));
  if (field.width == 2) damage.changes.emplace_back(at + 1, static_cast<uint8_t>(raw >> 8));
  damage.what = field.name + " of record " + std::to_string(record) + " set to " + value.name;
  return true;
}

}  // namespace

const char* KindName(DamageKind kind) {
  switch (kind) {
    case DamageKind::kTruncated:
      return "truncated";
    case DamageKind::kCutToZero:
      return "cut to zero";
    case DamageKind::kGrown:
      return "grown";
    case DamageKind::kBytesFlipped:
      return "bytes flipped";
    case DamageKind::kFieldSet:
      return "field set";
  }
  return "?";
}

Damage PlanDamage(std::mt19937_64& random, int version, const std::string& file,
                  const std::string& bytes) {
  Damage damage;
  damage.file = file;
  // An empty file can only grow; a file of one byte cannot be cut at an offset inside it.
  damage.kind = bytes.empty() ? DamageKind::kGrown : static_cast<DamageKind>(Below(random, 5));
  if (damage.kind == DamageKind::kTruncated && bytes.size() < 2) damage.kind = DamageKind::kGrown;
  // SetField fills the plan within this condition, so its case below has nothing left to do. When
  // it fails it has left the damage unchanged, ready for Flip.
  if (damage.kind == DamageKind::kFieldSet && !SetField(random, version, bytes, damage)) {
    damage.kind = DamageKind::kBytesFlipped;
  }
  switch (damage.kind) {
    case DamageKind::kTruncated:
      Truncate(random, bytes, damage);
      break;
    case DamageKind::kCutToZero:
      damage.keep = 0;
      damage.what = "cut to zero";
      break;
    case DamageKind::kGrown:
      Grow(random, damage);
      break;
    case DamageKind::kBytesFlipped:
      Flip(random, bytes, damage);
      break;
    case DamageKind::kFieldSet:
      break;
  }
  return damage;
}

std::string Damaged(const Damage& damage, std::string bytes) {
  // The min keeps resize from padding the file, as keep is SIZE_MAX unless a cut was planned.
  bytes.resize(std::min(bytes.size(), damage.keep));
  bytes += damage.appended;
  for (const auto& [at, value] : damage.changes) {
    if (at < bytes.size()) bytes[at] = static_cast<char>(value);
  }
  return bytes;
}

}  // namespace tb::sweep
