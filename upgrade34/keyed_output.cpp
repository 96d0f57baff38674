/*
 * Wraps the making and closing of keyed files on the run's shared layer, turning its KeyedOK flag
 * into a log entry and a result.
 */
#include "upgrade34/keyed_output.h"

#include "upgrade34/conversion_log.h"
#include "upgrade34/keyed_sets.h"

namespace tb {

bool MakeKeyedFile(KeyedFileRec& file, const std::string& name, uint16_t recordLength) {
  MakeFile(Keyed34(), file, name, recordLength);
  if (Keyed34().KeyedOK) return true;
  LogMessage("Cannot create " + name, kLogError);
  return false;
}

void FinishKeyedFile(KeyedFileRec& file) {
  FlushFile(Keyed34(), file);
  CloseFile(Keyed34(), file);
}

}  // namespace tb
