/*
 * Builds the name of an account's register file from the account's number.
 */
#include "data/accounts.h"

namespace tb {

std::string RegisterFileName(uint8_t accountNo) {
  const char digits[] = {static_cast<char>('0' + accountNo / 100),
                         static_cast<char>('0' + accountNo / 10 % 10),
                         static_cast<char>('0' + accountNo % 10)};
  // The array has no terminating zero, so its length is given.
  return "Account." + std::string(digits, 3);
}

}  // namespace tb
