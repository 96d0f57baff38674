// FormatDateTo's texts of one style kept in a small direct-mapped cache: a report that writes the
// dates of a year over and over formats each once and copies it after that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "tui/dates.h"

namespace tb {

class DateTextCache {
 public:
  constexpr explicit DateTextCache(int style) : style_(style) {}

  // FormatDateTo(out, date, style).
  void FormatTo(std::span<char, kDateText> out, const DateRec& date) {
    const uint64_t key = KeyOf(date);
    Slot& slot = slots_[SlotOf(date)];
    if (slot.key != key) {
      FormatDateTo(slot.text, date, style_);
      slot.key = key;
    }
    std::memcpy(out.data(), slot.text.data(), kDateText);
  }

 private:
  // Year, Month and Day, marked as a date so that no date matches an empty slot (key 0).
  static uint64_t KeyOf(const DateRec& date) {
    uint32_t yearMonthDay = 0;
    static_assert(offsetof(DateRec, Day) + 1 == sizeof yearMonthDay);
    std::memcpy(&yearMonthDay, &date, sizeof yearMonthDay);
    return uint64_t{1} << 32 | yearMonthDay;
  }
  // The days of one year take distinct slots, and those of the year after as well.
  static size_t SlotOf(const DateRec& date) {
    return ((date.Year & 1) * 512 + date.Month * 32 + date.Day) % kSlots;
  }

  static constexpr size_t kSlots = 1024;
  struct Slot {
    uint64_t key = 0;
    std::array<char, kDateText> text{};
  };
  std::array<Slot, kSlots> slots_{};
  int style_;
};

}  // namespace tb
