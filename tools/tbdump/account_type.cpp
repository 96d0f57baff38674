/*
 * Turns a type code into a word; an undefined code keeps its number, such as "type 9".
 */
#include "tools/tbdump/account_type.h"

namespace tb::dump {

std::string AccountTypeName(int type) {
  switch (type) {
    case kOrdinaryAccount:
      return "ordinary";
    case kCreditCardAccount:
      return "credit card";
    case kLoanAccount:
      return "loan";
  }
  return "type " + std::to_string(type);
}

}  // namespace tb::dump
