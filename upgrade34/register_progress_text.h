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
    const bool next =
        valid_ && accountNo == accountNo_ && recordNo_ != UINT32_MAX && recordNo == recordNo_ + 1;
    if (!next || !CountUp()) Format(accountNo, recordNo);
    recordNo_ = recordNo;
    return std::string_view(text_, length_);
  }

 private:
  // The record number one up in place; false when it needs one more digit.
  bool CountUp() {
    // The digits end before the closing parenthesis.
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
  bool valid_ = false;
  int accountNo_ = 0;
  uint32_t recordNo_ = 0;
};

}  // namespace tb
