// The progress counter "[n]  (r)" that the register conversion shows for every record r of the
// register of account n.
#pragma once

#include <cstdint>
#include <string_view>

namespace tb {

// The account part stays the same for a whole register and the record numbers come one after
// the other, so the text is kept from one record to the next and only its last digits change.
class RegisterProgressText {
 public:
  // The text for `recordNo` of `accountNo`, good until the next call. (Inline: it is asked for
  // every record.)
  std::string_view For(int accountNo, uint32_t recordNo) {
    if (recordNo != nextRecordNo_ || accountNo != accountNo_ || !CountUp()) {
      Format(accountNo, recordNo);
    }
    nextRecordNo_ = uint64_t{recordNo} + 1;
    return std::string_view(text_, length_);
  }

 private:
  // The record number one up in place; false when it needs one more digit.
  bool CountUp() {
    // The digits end before the closing parenthesis; most often only the last one changes.
    char& last = text_[length_ - 2];
    if (last != '9') {
      ++last;
      return true;
    }
    for (size_t at = length_ - 1; at-- > digitsAt_;) {
      if (text_[at] != '9') {
        ++text_[at];
        return true;
      }
      text_[at] = '0';
    }
    return false;
  }
  void Format(int accountNo, uint32_t recordNo);

  char text_[32] = {};
  size_t length_ = 0;
  size_t digitsAt_ = 0;  // where the record number starts
  int accountNo_ = 0;
  // The record number that counts up from the text (none before the first: no uint32_t is it).
  uint64_t nextRecordNo_ = UINT64_MAX;
};

}  // namespace tb
