// An account's type as the summary and the export name it, the same in every version:
// "ordinary", "credit card", "loan", "flagged" (an account whose flag is set: version 4 keeps no
// type for it), or "type N" for a code the package does not define.
#pragma once

#include <string>

#include "data/accounts.h"

namespace tb::dump {

std::string AccountTypeName(int type);

// Versions 2 and 3: the type, unless the flag is set.
template <typename Entry>
std::string AccountTypeOf(const Entry& e) {
  return e.AccountFlag != 0 ? "flagged" : AccountTypeName(e.AccountType);
}
// Version 4 keeps the type one up, and 0 for a flagged account.
inline std::string AccountTypeOf(const AccountV4& e) {
  return e.AccountTypeV4 == 0 ? "flagged" : AccountTypeName(e.AccountTypeV4 - 1);
}

}  // namespace tb::dump
