/*
 * Writes the text from scratch and notes where the record number starts and the text ends, the two
 * positions from which the header counts up in place.
 */
#include "upgrade34/register_progress_text.h"

#include <algorithm>
#include <charconv>

namespace tb {

void RegisterProgressText::Format(int accountNo, uint32_t recordNo) {
  char* const end = text_ + sizeof text_;
  char* at = text_;
  *at++ = '[';
  at = std::to_chars(at, end, accountNo).ptr;
  at = std::copy_n("]  (", 4, at);
  digitsAt_ = static_cast<size_t>(at - text_);
  at = std::to_chars(at, end, recordNo).ptr;
  *at++ = ')';
  length_ = static_cast<size_t>(at - text_);
  accountNo_ = accountNo;
}

}  // namespace tb
