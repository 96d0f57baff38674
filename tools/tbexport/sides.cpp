/*
 * Works out from the category list and the account links whether a record pays or receives, and
 * from that the sign of its effect on the balance. YearIndex keeps pointers into the Year it is
 * given, so that Year must outlive it, and its categories and accounts must not be added to or
 * removed meanwhile. SideOf needs the group, the item and the record's own account from that
 * index.
 */
#include "tools/tbexport/sides.h"

#include "data/categories.h"

namespace tb::exporter {

YearIndex::YearIndex(const Year& year) : year_(year) {
  for (const dump::CategorySummary& c : year.categories) {
    // Of categories with the same numbers the first is kept; of accounts with the same number, the
    // last.
    categories_.try_emplace({c.groupNo, c.itemNo}, &c);
  }
  for (const Account& a : year.accounts) accounts_[a.number] = &a;
}

const dump::CategorySummary* YearIndex::Category(int groupNo, int itemNo) const {
  const auto it = categories_.find({groupNo, itemNo});
  return it == categories_.end() ? nullptr : it->second;
}

const Account* YearIndex::FindAccount(int number) const {
  const auto it = accounts_.find(number);
  return it == accounts_.end() ? nullptr : it->second;
}

Side SideOf(const Transaction& t, const YearIndex& index) {
  if (t.groupNo == 0) return Side::kPlain;
  const dump::CategorySummary* group = index.Category(t.groupNo, 0);
  if (group == nullptr || index.Category(t.groupNo, t.itemNo) == nullptr) return Side::kPlain;
  const Account* own = index.FindAccount(t.account);
  const bool ownLink = own != nullptr && own->linkGroup == t.groupNo;
  switch (group->kind) {
    case kTransferGroup:
      return t.itemNo == 1 ? Side::kPaying : Side::kReceiving;
    case kCreditCardPaymentGroup:
      // With a card account linked to group 5, a record of group 5, item 1 is receiving in the
      // card's register and paying in the register of an account without that link.
      return ownLink && t.itemNo == 1 ? Side::kReceiving : Side::kPaying;
    case kLoanPaymentGroup:
      return ownLink && t.itemNo == own->linkItem ? Side::kReceiving : Side::kPaying;
  }
  return Side::kPlain;
}

int64_t Effect(const Transaction& t, Side side) {
  return side == Side::kPaying ? -t.amountCents : t.amountCents;
}

}  // namespace tb::exporter
