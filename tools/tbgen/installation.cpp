/*
 * Lays out a whole installation on disk from books that are already generated. WriteInstallation
 * has PrepareRoot refuse a directory in use, then makes the directories from the top down, each
 * before the files that go into it, and leaves the year and data files to the writers of the
 * chosen version. Failures found here are thrown as WriteError, which main turns into a message
 * and exit status 1.
 */
#include "tools/tbgen/installation.h"

#include <string>

#include "platform/files.h"
#include "platform/join_path.h"
#include "platform/result_codes.h"
#include "tools/tbgen/file_writer.h"
#include "tools/tbgen/write_v2.h"
#include "tools/tbgen/write_v3.h"

namespace tb::gen {

namespace {

// The colour set of a colour display, as the screen library sets it when no TB.CFG exists.
constexpr std::array<uint8_t, kColoursV3> kDefaultColours = {
    0x17, 0x1F, 0x1E, 0x70, 0x04, 0x74, 0x03, 0x0C, 0x20, 0x71, 0x07, 0x17, 0x1E,
    0x40, 0x47, 0x17, 0x70, 0x30, 0x0E, 0x47, 0x27, 0x0C, 0x0B, 0x17, 0x0D, 0x03,
    0x0A, 0x03, 0x09, 0x07, 0x0E, 0x02, 0x04, 0x07, 0x03, 0x0C, 0x03};

constexpr char kPlaceholderExe[] =
    "MZ This is not a program: a stand-in for TB.EXE written by tbgen, so that the upgrade\r\n"
    "programs find the directory of TB.CFG.\r\n";

// Cuts or fills text to exactly length characters: "LPT1" at 31 becomes 4 characters and 27
// blanks.
std::string Padded(const std::string& text, size_t length) {
  std::string out = text.substr(0, length);
  out.resize(length, ' ');
  return out;
}

// Makes OUT when it is missing; refuses an OUT that already holds TB or DATA.
void PrepareRoot(const std::string& root) {
  uint8_t attributes = 0;
  if (GetFileAttributes(root, attributes) != kOk) MakeDir(root);
  // Both names are tested before WriteInstallation makes either, so a refused run adds nothing to
  // an OUT that was already there.
  for (const char* name : {kProgramDirName, kDataDirName}) {
    const std::string path = JoinPath(root, name);
    if (GetFileAttributes(path, attributes) == kOk)
      throw WriteError{path, kAccessDenied, "already exists; tbgen writes only a new installation"};
  }
}

std::string FullPath(const std::string& path) {
  std::string full;
  if (int code = ExpandFullPath(path, full); code != kOk) throw WriteError{path, code, {}};
  return full;
}

}  // namespace

ConfigV3 MakeConfigV3(const Books& books, const std::string& dataPath) {
  ConfigV3 c;
  std::string path = dataPath;
  // The closing slash counts toward the 67: a path of 66 characters without one still fits, one of
  // 67 does not. An empty path gets no slash, which would make it the root directory.
  if (!path.empty() && path.back() != '/') path += '/';
  if (path.size() <= 67) c.DataPath.Assign(path);
  c.PrinterFileName.Assign(Padded("LPT1", 31));
  c.StartListingCodes.Assign(Padded(books.startListingCodes, 31));
  c.ResetCodes.Assign(Padded("", 31));
  c.ReturnLabelCodes.Assign(books.returnLabelCodes);
  c.MailingLabelCodes.Assign(books.mailingLabelCodes);
  c.EnvelopeCodes.Assign(books.envelopeCodes);
  c.PauseBetweenPages = 0;
  c.SupportFormfeed = 1;
  c.PhonePrintMode = books.phonePrintMode;
  c.PhonePrintFormat = books.phonePrintFormat;
  c.EnvelopeLeftMargin = books.envelopeLeftMargin;
  c.FormLength = 66;
  c.EnvelopeTopMargin = books.envelopeTopMargin;
  c.CarriedOption = 2;
  c.SnowCheck = 0;
  c.Colours = kDefaultColours;
  c.WindowPositions = {{{2, 2}, {11, 6}, {15, 6}, {29, 5}, {15, 14}, {48, 2}}};
  return c;
}

void WriteInstallation(const GenOptions& options, const Books& books) {
  PrepareRoot(options.outDir);
  const std::string programDir = JoinPath(options.outDir, kProgramDirName);
  const std::string dataDir = JoinPath(options.outDir, kDataDirName);
  MakeDir(programDir);
  MakeDir(dataDir);
  // The minus 1 keeps the string's closing null out of the file.
  WriteWholeFile(JoinPath(programDir, "TB.EXE"), kPlaceholderExe, sizeof(kPlaceholderExe) - 1);
  // A negative config leaves the choice to the version: 3 writes the file, 2 does not.
  const bool writeConfig = options.config < 0 ? options.dataVersion == 3 : options.config == 1;
  if (writeConfig) {
    const ConfigV3 config = MakeConfigV3(books, FullPath(dataDir));
    // The struct's bytes go out as they are, so its layout in memory is the file format.
    WriteWholeFile(JoinPath(programDir, kConfigFileName), &config, sizeof(config));
  }
  for (const FiscalYear& fy : books.years) {
    const std::string yearDir = JoinPath(dataDir, std::to_string(fy.year));
    MakeDir(yearDir);
    if (options.dataVersion == 2) {
      WriteYearV2(yearDir, fy);
    } else {
      WriteYearV3(yearDir, fy);
    }
  }
  if (options.dataVersion == 2) {
    WriteDataV2(dataDir, books);
  } else {
    WriteDataV3(dataDir, books);
  }
}

}  // namespace tb::gen
