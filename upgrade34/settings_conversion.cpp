/*
 * Builds version-4 settings records from version-3 ones in memory, field by field, and touches no
 * file.
 */
#include "upgrade34/settings_conversion.h"

namespace tb {
namespace {

// A copied counted string takes the length and the characters; the default's tail stays.
template <int N>
void CopyText(CountedString<N>& to, const CountedString<N>& from) {
  to.Assign(from.View());
}

}  // namespace

ConfigV4 ConfigV4From(const ConfigV3& v3, std::string_view currentDirectory, bool directVideo) {
  ConfigV4 v4;
  // The defaults must come first: the copies below overwrite them, and whatever is not copied,
  // such as DataPath, keeps what is set here. CopyText also needs the default characters in place
  // already, as it leaves those past the new length.
  ConfigV4Defaults(v4, currentDirectory, v3.SnowCheck != 0, directVideo);
  CopyText(v4.PrinterFileName, v3.PrinterFileName);
  CopyText(v4.StartListingCodes, v3.StartListingCodes);
  CopyText(v4.ResetCodes, v3.ResetCodes);
  CopyText(v4.ReturnLabelCodes, v3.ReturnLabelCodes);
  CopyText(v4.MailingLabelCodes, v3.MailingLabelCodes);
  CopyText(v4.EnvelopeCodes, v3.EnvelopeCodes);
  v4.PauseBetweenPages = v3.PauseBetweenPages;
  v4.SupportFormfeed = v3.SupportFormfeed;
  v4.PhonePrintMode = v3.PhonePrintMode;
  v4.PhonePrintFormat = v3.PhonePrintFormat;
  v4.EnvelopeLeftMargin = v3.EnvelopeLeftMargin;
  v4.FormLength = v3.FormLength;
  v4.EnvelopeTopMargin = v3.EnvelopeTopMargin;
  v4.CarriedOption = v3.CarriedOption;
  // The defaults were given only a yes or no; here the byte itself is carried, so a value such as
  // 2 stays 2.
  v4.SnowCheck = v3.SnowCheck;
  v4.Colours = SpreadColoursV4(v3.Colours);
  v4.WindowPositions = v3.WindowPositions;
  return v4;
}

ControlV4 ControlV4From(const ControlV3& v3) {
  ControlV4 v4;
  v4.VersionMajor = v3.VersionMajor;
  v4.VersionMinor = v3.VersionMinor;
  v4.CurrentAccount = v3.CurrentAccount;
  v4.FiscalYearStart = v3.FiscalYearStart;
  v4.ControlDate = v3.ControlDate;
  v4.CarriedFlag = v3.CarriedFlag;
  v4.BillsBlock = v3.BillsBlock;
  v4.ControlDate2 = v3.ControlDate2;
  return v4;
}

}  // namespace tb
