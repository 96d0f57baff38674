// What version each part of an installation's books is in before an upgrade.
#pragma once

#include <string>
#include <vector>

namespace tb::upgrade {

struct YearVersion {
  int year = 0;
  int version = 0;  // 2, 3 or 4; 0 when its files tell none
};

struct Census {
  std::vector<YearVersion> years;  // ascending
  int configVersion = 0;           // TB.CFG: 3 (322 bytes), 4 (444 bytes), 0 when missing or other
  bool phoneAsked = false;         // TB.PH1 and TB.PH2 are there: upgrade23 asks about them
  bool phoneInVersion2 = false;    // and both still have their version-2 headers
  bool remindersAsked = false;     // TB.RMD is there: upgrade23 asks about it
  bool remindersInVersion2 = false;

  bool HasYearBelow(int version) const;
  std::vector<int> YearsIn(int version) const;
};

// The fiscal-year directories (1980 to 2099, those holding a Control.Fil) of `dataDir`, the
// phone directory and reminders there, and the TB.CFG of `installDir`.
Census TakeCensus(const std::string& installDir, const std::string& dataDir);

}  // namespace tb::upgrade
