// The converters of upgrade34, in the order the driver runs them. Each works on the files of the
// current directory, logs its own progress through LogMessage and ends the run through EndRun
// only on a fatal condition.
//
// Each converter has a file of its own, named after what it converts: config_conversion.cpp,
// control_conversion.cpp, category_conversion.cpp, register_conversion.cpp (the registers and
// the account list), bills_conversion.cpp, phone_conversion.cpp, inventory_conversion.cpp and
// reminder_conversion.cpp. A question about files left in version 3 is answered in the file that
// converts them.
#pragma once

namespace tb {

// Once per run, in the start directory: TB.CFG beside TB.EXE (programDir).
void ConvertConfigV4();

// In each year directory that is not converted yet, in this order.
void ConvertControlV4();     // Control.Fil
void ConvertCategoriesV4();  // Category.Fil, Summary.Fil, Summary.Tot, with the account-list repair
void ConvertAccountsV4();    // Account.NNN into Register.Fil, Accounts.Fil into Acc_Log.Fil
void ConvertBillsV4();       // Bills.Fil

// True when Category.Fil of the current directory is there but still in version 3: its
// conversion met a failure, and the registers, which are looked up in it, must wait.
bool CategoriesLeftInVersion3();
// True when Bills.Fil of the current directory is still in version 3. The driver asks it in a
// directory that is otherwise converted, since bills are the last file a year directory's
// conversion writes.
bool BillsLeftInVersion3();
// In a directory that is otherwise converted: Summary.Fil and Summary.Tot when they are still in
// version 3 beside a version-4 Category.Fil (a failure kept them from their conversion).
void ConvertSummariesLeftInVersion3();

// Once per run, back in the start directory, in this order.
void ConvertPhoneV4();      // TB.PH1 and TB.PH2 into Tb_Phon1.Fil and Tb_Phon2.Fil
void ConvertInventoryV4();  // TB.IN1 and TB.IN2 into Tb_Inven.Fil
void ConvertRemindersV4();  // TB.RMD into Tb_Remin.Fil

}  // namespace tb
