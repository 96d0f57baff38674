// The converters of upgrade23, in the order the driver runs them. Each works in the current
// directory (the fiscal-year directory) except the phone and reminder conversions, which work in
// the data directory, its parent. They keep what the rest of the run needs in Run23()
// (run_state.h). Every file operation inside a converter is followed by CheckIO, so the first
// failure ends the run with its message.
#pragma once

namespace tb {

void ConvertControlV3();        // Control.Fil into Accounts.Fil and the control record
void ConvertCodesAndSummary();  // Codes.fil and Summary.Fil into Category.Fil, Summary.Fil, .Tot
void ConvertBillsV3();          // Bills.Fil
void ConvertPhoneV3();          // TB.PH1, TB.PH2 (asks first)
void ConvertRemindersV3();      // TB.RMD (asks first)
void ConvertRegistersV3();      // Account.NNN
void CountCategoryUse();        // category usage counts, missing summary files

// At the end of the run, after the configuration (WriteConfigV3, config_v3.h).
void WriteControlV3();  // Control.Fil of version 3

}  // namespace tb
