// Bills, the phone directory, reminders and the inventory.
//
// Each view writes the file's records as a table (a one-record file field by field) and reports
// what is wrong with them.
#pragma once

#include "tools/tbdump/dump_core.h"

namespace tb::dump {

void ShowBills(View& view);
void ShowPhoneEntries(View& view);
void ShowPhoneLines(View& view);
void ShowReminders(View& view);
void ShowInventoryGroups(View& view);
void ShowInventoryItems(View& view);
void ShowInventory(View& view);

}  // namespace tb::dump
