// Stand-ins for the category and account conversions until they land: they log that the step
// is missing, so that a run shows where it stands. Remove this file when the real ones arrive.
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"

namespace tb {

void ConvertCategoriesV4() { LogMessage("Category conversion not built yet", kLogError); }
void ConvertAccountsV4() { LogMessage("Account conversion not built yet", kLogError); }

}  // namespace tb
