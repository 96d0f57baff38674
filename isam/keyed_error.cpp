/*
 * Turns a nonzero KeyedStatus into a report and the end of the program. The checks lead to
 * StopWithKeyedStatus and from there to KeyedFatalError, which writes the report file, informs the
 * layer's callback if one is set, shows the box and throws ProgramStop. The status and the names
 * of the running operations are read from the layer, so they must still be as they were at the
 * failure.
 */
#include "isam/keyed_error.h"

#include <string>

#include "isam/keyed_status.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program_stop.h"

namespace tb {
namespace {

constexpr size_t kMaxStatusText = 80;

std::string TimeStamp(const DateTime& now) {
  return std::to_string(now.hour) + ":" + std::to_string(now.minute) + ":" +
         std::to_string(now.second) + " " + std::to_string(now.month) + "/" +
         std::to_string(now.day) + "/" + std::to_string(now.year);
}

// The operation in which the error arose: the innermost one when operations are nested.
std::string_view FailedOperation(const KeyedLayer& layer) {
  if (layer.KeyedOpDepth >= 2) return layer.InnerOpName;
  if (layer.KeyedOpDepth == 1) return layer.OuterOpName;
  return {};
}

}  // namespace

void StopWithKeyedStatus(KeyedLayer& layer, const KeyedFileRec& file, int32_t recNo) {
  const std::string_view name = file.FileName;
  KeyedFatalError(layer, name.substr(0, kMaxReportedFileName), recNo);
}

void StopOnKeyedStatus(KeyedLayer& layer, const KeyedFileRec& file, int code, int32_t recNo) {
  // A code of 0 is stored too, and the check then returns to the caller.
  layer.KeyedStatus = code;
  CheckKeyedStatus(layer, file, recNo);
}

bool WriteKeyedErrorFile(const KeyedLayer& layer, std::string_view fileName, int32_t recNo,
                         std::string_view text) {
  TextFile report;
  if (report.Create(kKeyedErrorFileName) != kOk) return false;
  std::string lines[] = {
      "Keyed Access Fatal Error generated at  " + TimeStamp(Now()),
      "",
      "Error " + std::to_string(layer.KeyedStatus) + std::string(text),
      "",
  };
  int result = kOk;
  // The first failure stays in `result` and stops later writes, while the close below still runs
  // and can fail the report by itself.
  for (const std::string& line : lines) {
    if (result == kOk) result = report.WriteLine(line);
  }
  if (!fileName.empty() && result == kOk) {
    result = report.WriteLine("File: " + std::string(fileName));
    if (result == kOk) result = report.WriteLine("Record: " + std::to_string(recNo));
  }
  if (result == kOk) result = report.WriteLine("");
  if (result == kOk) {
    result = report.WriteLine("Error occured in procedure/function " +
                              std::string(FailedOperation(layer)));
  }
  // With two nested operations only the inner name appears; the outer one is added from depth 3
  // on.
  if (layer.KeyedOpDepth >= 3 && result == kOk) {
    result = report.WriteLine("As a result from a call to " + std::string(layer.OuterOpName));
  }
  const int closed = report.Close();
  return result == kOk && closed == kOk;
}

void KeyedFatalError(KeyedLayer& layer, std::string_view fileName, int32_t recNo) {
  layer.Console.Tone(220, 200);
  std::string text = KeyedErrorText(layer.KeyedStatus);
  // Joined straight to the number: status 100 gives "100: Disk read error", while a status without
  // text shows the number alone.
  if (!text.empty()) text = (": " + text).substr(0, kMaxStatusText);
  // Comes before the box because the box's second line depends on whether the report was written.
  const bool written = WriteKeyedErrorFile(layer, fileName, recNo, text);
  if (layer.OnFatalError) layer.OnFatalError(std::to_string(layer.KeyedStatus) + text, fileName);
  const std::string_view secondLine =
      written ? "See KEYFILE.ERR for more information" : "Could not create error file KEYFILE.ERR";
  ShowKeyedErrorBox(layer.Console, std::to_string(layer.KeyedStatus) + text, secondLine);
  throw ProgramStop{0};
}

}  // namespace tb
