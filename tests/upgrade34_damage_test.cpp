// upgrade34 on damaged version-3 books: every data file missing, empty, cut inside a record, one
// byte too long, random bytes of its size, or holding nonsense in its fields. Each run must end
// in time with exit code 0 and no sanitizer report, its log must end normally or with an error
// that names the damaged file, and every version-4 file it writes must read back sound through
// tbdump.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

constexpr int kTimeoutSeconds = 60;
// Cases run side by side: the runs wait on the disk more than on a processor.
constexpr int kWorkers = 4;

// A file of the installation as a damage sees it: present or not, and its bytes.
struct FileState {
  bool exists = true;
  std::string bytes;
};
using Edit = std::function<void(FileState&)>;

struct DamageCase {
  std::string name;  // the test's name
  std::string file;  // relative to the installation root
  Edit edit;
  std::vector<std::string> logs;  // texts that lines of TB.LOG must hold (in any case)
  // Other files edited with it (the state a damaged file is found in).
  std::vector<std::pair<std::string, Edit>> beside = {};
};

// gtest shows a case by its name.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

// --- damages --------------------------------------------------------------------------------

Edit Missing() {
  return [](FileState& f) { f.exists = false; };
}
Edit Empty() {
  return [](FileState& f) { f.bytes.clear(); };
}
// Half the records, then half a record.
Edit CutInsideRecord(uint32_t recLen) {
  return [recLen](FileState& f) {
    const size_t records = f.bytes.size() / recLen;
    f.bytes.resize(std::min(f.bytes.size(), records / 2 * recLen + recLen / 2));
  };
}
Edit OneByteTooLong() {
  return [](FileState& f) { f.bytes += 'Z'; };
}
Edit RandomBytes(uint32_t seed) {
  return [seed](FileState& f) {
    std::mt19937 random(seed);
    for (char& c : f.bytes) c = static_cast<char>(random() & 0xFF);
  };
}
// The bytes `value` at `offset` of every record (or of record `only` alone).
Edit AtRecords(uint32_t recLen, size_t offset, std::string value, int only = -1) {
  return [=](FileState& f) {
    for (size_t at = 0; at + recLen <= f.bytes.size(); at += recLen) {
      if (only >= 0 && at / recLen != static_cast<size_t>(only)) continue;
      f.bytes.replace(at + offset, value.size(), value);
    }
  };
}
Edit All(std::vector<Edit> edits) {
  return [=](FileState& f) {
    for (const Edit& edit : edits) edit(f);
  };
}
// A file that was not there, of `bytes` zero bytes, then edited.
Edit NewFile(size_t bytes, Edit then) {
  return [=](FileState& f) {
    f.exists = true;
    f.bytes.assign(bytes, '\0');
    then(f);
  };
}
std::string Int16Bytes(int16_t value) {
  std::string out(2, '\0');
  std::memcpy(out.data(), &value, 2);
  return out;
}
// A DateRec: year, month, day, weekday.
std::string DateBytes(int16_t year, uint8_t month, uint8_t day) {
  return Int16Bytes(year) + std::string{static_cast<char>(month), static_cast<char>(day), '\0'};
}
const std::string kNoDate = DateBytes(0, 0, 0);
const std::string kBadDate = DateBytes(9999, 13, 32);
const std::string kLength255 = "\xFF";
const std::string kZeroByte(1, '\0');
// Real6 values: the largest magnitude, and a zero (exponent 0) with other bytes set.
const std::string kHugeAmount = "\xFF\xFF\xFF\xFF\xFF\x7F";
const std::string kOddZero = std::string(1, '\0') + "\x12\x34\x56\x78\x9A";

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// One data file and how the log speaks of it.
struct FileUnderTest {
  std::string tag;          // the prefix of its cases' names
  std::string file;         // relative to the installation root
  uint32_t recLen;          // its record length; its whole size for a file of one record
  bool oneRecord;           // TB.CFG and Control.Fil: recognised by their size
  std::string whenMissing;  // what the log says of it missing ("" for nothing in particular)
};

// The damages every file gets.
void AddCommonDamages(std::vector<DamageCase>& cases, const FileUnderTest& f, uint32_t seed) {
  auto odd = [&f](const std::string& partial) {
    if (f.oneRecord) return std::vector<std::string>{"unexpected file size"};
    return std::vector<std::string>{FileName(f.file) + " ends in a partial record of " + partial};
  };
  std::vector<std::string> missing;
  if (!f.whenMissing.empty()) missing.push_back(f.whenMissing);
  cases.push_back({f.tag + "_Missing", f.file, Missing(), missing});
  cases.push_back(
      {f.tag + "_Empty", f.file, Empty(), f.oneRecord ? odd("") : std::vector<std::string>{}});
  cases.push_back({f.tag + "_CutInsideRecord", f.file, CutInsideRecord(f.recLen), odd("")});
  cases.push_back({f.tag + "_OneByteTooLong", f.file, OneByteTooLong(), odd("1 byte,")});
  cases.push_back({f.tag + "_RandomBytes", f.file, RandomBytes(seed), {}});
}

const std::string kYear = "DATA/1989/";

std::vector<DamageCase> AllCases() {
  std::vector<DamageCase> cases;
  uint32_t seed = 0;
  auto common = [&cases, &seed](const FileUnderTest& f) { AddCommonDamages(cases, f, ++seed); };
  auto add = [&cases](std::string name, std::string file, Edit edit,
                      std::vector<std::string> logs = {}) {
    cases.push_back({std::move(name), std::move(file), std::move(edit), std::move(logs)});
  };

  const std::string config = "TB/TB.CFG";
  common({"Config", config, sizeof(ConfigV3), true, "Cannot find "});
  add("Config_StringLengths255", config, [](FileState& f) {
    for (size_t at : {offsetof(ConfigV3, DataPath), offsetof(ConfigV3, PrinterFileName),
                      offsetof(ConfigV3, StartListingCodes), offsetof(ConfigV3, ResetCodes),
                      offsetof(ConfigV3, ReturnLabelCodes), offsetof(ConfigV3, MailingLabelCodes),
                      offsetof(ConfigV3, EnvelopeCodes)})
      f.bytes[at] = '\xFF';
  });

  const std::string control = kYear + "Control.Fil";
  const uint32_t ctl = sizeof(ControlV3);
  common({"Control", control, ctl, true, "Cannot find Control.Fil"});
  for (const auto& [tag, date] : {std::pair{"NoDates", kNoDate}, std::pair{"BadDates", kBadDate}}) {
    add(std::string("Control_") + tag, control,
        All({AtRecords(ctl, offsetof(ControlV3, FiscalYearStart), date),
             AtRecords(ctl, offsetof(ControlV3, ControlDate), date),
             AtRecords(ctl, offsetof(ControlV3, ControlDate2), date)}));
  }
  add("Control_CurrentAccount255", control,
      AtRecords(ctl, offsetof(ControlV3, CurrentAccount), "\xFF"));

  const std::string accounts = kYear + "Accounts.Fil";
  const uint32_t acc = sizeof(AccountV3);
  common({"Accounts", accounts, acc, false, "Error: File not found. on file <Accounts.fil>"});
  add("Accounts_EntryCountHuge", accounts,
      AtRecords(acc, offsetof(AccountV3, EntryCount), Int16Bytes(32767)));
  add("Accounts_EntryCountNegative", accounts,
      AtRecords(acc, offsetof(AccountV3, EntryCount), Int16Bytes(-1)));
  add("Accounts_StringLengths255", accounts,
      All({AtRecords(acc, offsetof(AccountV3, AccountName), kLength255),
           AtRecords(acc, offsetof(AccountV3, NumberText), kLength255)}));
  add("Accounts_FirstAccountNo0", accounts,
      AtRecords(acc, offsetof(AccountV3, AccountNo), kZeroByte, 0),
      {"Account <Checking> in Accounts.fil has the account number 0 and is not converted"});
  add("Accounts_FirstAccountNo255", accounts,
      AtRecords(acc, offsetof(AccountV3, AccountNo), "\xFF", 0),
      {"Error: File not found. on file <Account.255>"});
  add("Accounts_EveryAccountNo255", accounts,
      AtRecords(acc, offsetof(AccountV3, AccountNo), "\xFF"),
      {"Account <Checking> in Accounts.fil has the account number 255 of a later entry and is "
       "not converted"});
  add("Accounts_LinksNameNothing", accounts,
      AtRecords(acc, offsetof(AccountV3, LinkGroupNo), "\xFF\xFF"),
      {"Could not find the corresponding matching record of"});
  add("Accounts_TypesAndBalancesNonsense", accounts,
      All({AtRecords(acc, offsetof(AccountV3, AccountType), "\xC8\x00"),
           AtRecords(acc, offsetof(AccountV3, Balance), kHugeAmount)}));

  // Account.001 is the checking account, with transfers, card and loan payments.
  const std::string reg = kYear + "Account.001";
  const uint32_t rl = sizeof(RegisterEntryV3);
  common({"Register", reg, rl, false, "Error: File not found. on file <Account.001>"});
  const size_t date = offsetof(RegisterEntryV3, EntryDate);
  const size_t amount = offsetof(RegisterEntryV3, Amount);
  add("Register_NoDates", reg, AtRecords(rl, date, kNoDate), {") 00/***/00  Transfer to Savings"});
  add("Register_BadDates", reg, AtRecords(rl, date, kBadDate),
      {") 32/***/99  Transfer to Savings"});
  add("Register_DescriptionLength255", reg,
      AtRecords(rl, offsetof(RegisterEntryV3, Description), kLength255));
  add("Register_CategoriesNameNothing", reg,
      AtRecords(rl, offsetof(RegisterEntryV3, GroupNo), "\xC8\xC8"),
      {"Unknown Group/Item Number", "1) 01/Jan/89  Opening Balance 200:200   1,250.00"});
  add("Register_AmountsHuge", reg, AtRecords(rl, amount, kHugeAmount),
      {"Transfer to Savings   9:001 Overflow"});
  add("Register_AmountsOddZero", reg, AtRecords(rl, amount, kOddZero));
  // The register of an account the list lacks is dumped into the log record by record.
  const std::string unlisted = kYear + "Account.250";
  const std::string notListed =
      "File: Account.250 was not converted since it was not in the ACCOUNTS.FIL";
  add("UnlistedRegister_RandomBytes", unlisted, NewFile(rl * 7 + 11, RandomBytes(++seed)),
      {notListed, "Account.250 ends in a partial record of 11 bytes"});
  add("UnlistedRegister_Nonsense", unlisted,
      NewFile(rl * 2, All({AtRecords(rl, date, DateBytes(-32768, 255, 255)),
                           AtRecords(rl, offsetof(RegisterEntryV3, Description), kLength255),
                           AtRecords(rl, offsetof(RegisterEntryV3, GroupNo), "\xFF\xFF"),
                           AtRecords(rl, amount, kHugeAmount, 0),
                           AtRecords(rl, amount, "\x81\x00\x00\x00\x00\x80", 1)})),
      {notListed, "**/***/**", "255:255   Overflow", "File Account.250 deleted"});

  // Category.Fil: byte 0 ItemNo, 1 GroupNo, 2 Name, 24 ItemCount (group) or AccountNo (item).
  const std::string category = kYear + "Category.Fil";
  const uint32_t cl = sizeof(CategoryRecV3);
  common({"Category", category, cl, false, "Cannot find Category.FIL"});
  add("Category_NameLength255", category, AtRecords(cl, 2, kLength255));
  add("Category_CountsAndAccounts255", category, AtRecords(cl, 24, "\xFF"));
  add("Category_AccountNo0", category, AtRecords(cl, 24, kZeroByte));
  add("Category_EveryRecordAGroup", category, AtRecords(cl, 0, kZeroByte));
  add("Category_EveryRecordTheSame", category, AtRecords(cl, 0, "\x01\x07"));
  add("Category_GroupNo0", category, AtRecords(cl, 1, kZeroByte));
  // More groups than the 8-bit group ordinal counts.
  add("Category_300Groups", category, NewFile(cl * 300, [](FileState& f) {
        for (size_t g = 0; g < 300; ++g)
          f.bytes.replace(g * cl, 4, std::string{'\0', static_cast<char>(g), '\x01', 'G'});
      }));

  // Category.Fil already in version 4 (an empty keyed file) beside a damaged Category.Idx: the
  // keyed-file layer stops the run, and the log tells why.
  const Edit convertedCategories = [](FileState& f) {
    f.bytes.assign(cl, '\0');
    AtRecords(cl, 0, "\xFF\xFF\xFF\xFF")(f);
    AtRecords(cl, 12, std::string{static_cast<char>(cl), '\0'})(f);
  };
  cases.push_back({"CategoryIndex_RandomBytes",
                   kYear + "Category.Idx",
                   NewFile(115 * 4, RandomBytes(++seed)),
                   {"Converted Category.Fil", "on file <Category.Idx>"},
                   {{category, convertedCategories}}});

  const uint32_t sl = sizeof(SummaryRecV3);
  common({"Summary", kYear + "Summary.Fil", sl, false,
          "Error: File not found. on file <Summary.FIL>"});
  const std::string totals = kYear + "Summary.Tot";
  common({"SummaryTotals", totals, sl, false, ""});
  add("SummaryTotals_OneRecord", totals, [](FileState& f) { f.bytes.resize(sl); });
  add("SummaryTotals_FiveRecords", totals, NewFile(sl * 5, RandomBytes(++seed)),
      {"Summary.TOT holds 5 records; only the first 3 are converted"});

  const std::string bills = kYear + "Bills.Fil";
  const uint32_t bl = sizeof(BillRecV3);
  common({"Bills", bills, bl, false, "Cannot find Bills.Fil"});
  add("Bills_DescriptionLength255", bills,
      AtRecords(bl, offsetof(BillRecV3, Description), kLength255));
  add("Bills_NoDates", bills,
      All({AtRecords(bl, offsetof(BillRecV3, DueDate), kNoDate),
           AtRecords(bl, offsetof(BillRecV3, PayByDate), kNoDate)}));
  add("Bills_BadDates", bills,
      All({AtRecords(bl, offsetof(BillRecV3, DueDate), kBadDate),
           AtRecords(bl, offsetof(BillRecV3, PayByDate), kBadDate)}));

  const uint32_t pl2 = sizeof(PhoneLinesRec);
  const std::string phoneMissing = "Cannot find Phone Directory files";
  common({"PhoneEntries", "DATA/TB.PH1", sizeof(PhoneEntryRec), false, phoneMissing});
  common({"PhoneLines", "DATA/TB.PH2", pl2, false, phoneMissing});
  add("PhoneLines_Lengths255", "DATA/TB.PH2", [](FileState& f) {
    for (size_t line = 0; line < kPhoneLines; ++line) AtRecords(pl2, line * 32, kLength255)(f);
  });
  add("PhoneLines_FewerThanEntries", "DATA/TB.PH2",
      [](FileState& f) { f.bytes.resize(f.bytes.size() / pl2 / 2 * pl2); },
      {"TB.PH2 holds fewer records than TB.PH1"});
  // Lines records without their entries have no place in version 4: the old files are set aside.
  add("PhoneLines_MoreThanEntries", "DATA/TB.PH2", [](FileState& f) { f.bytes += f.bytes; },
      {"TB.PH2 holds more records than TB.PH1",
       "File TB.PH1 was not deleted: it is kept as TB_PH1.OLD",
       "File TB.PH2 was not deleted: it is kept as TB_PH2.OLD"});

  const uint32_t il1 = sizeof(InventoryGroupRecV3), il2 = sizeof(InventoryItemRecV3);
  const std::string groups = "DATA/TB.IN1", items = "DATA/TB.IN2";
  common({"InventoryGroups", groups, il1, false, "Cannot find Inventory files"});
  add("InventoryGroups_NameLength255", groups,
      AtRecords(il1, offsetof(InventoryGroupRecV3, GroupName), kLength255));
  add("InventoryGroups_GroupNo0And255", groups,
      All({AtRecords(il1, 0, kZeroByte), AtRecords(il1, 0, "\xFF", 0)}));
  common({"InventoryItems", items, il2, false, "Cannot find Inventory files"});
  add("InventoryItems_TextLengths255", items, [](FileState& f) {
    for (size_t at : {offsetof(InventoryItemRecV3, TextA), offsetof(InventoryItemRecV3, TextB),
                      offsetof(InventoryItemRecV3, TextC), offsetof(InventoryItemRecV3, TextD),
                      offsetof(InventoryItemRecV3, Note)})
      AtRecords(il2, at, kLength255)(f);
  });
  // Items of a group TB.IN1 lacks have no place in version 4: the old files are set aside.
  add("InventoryItems_GroupNo255", items, AtRecords(il2, 0, "\xFF"),
      {"of TB.IN2 names the group 255, which TB.IN1 lacks, and is not converted",
       "File TB.IN1 was not deleted: it is kept as TB_IN1.OLD",
       "File TB.IN2 was not deleted: it is kept as TB_IN2.OLD"});

  const std::string reminders = "DATA/TB.RMD";
  const uint32_t rml = sizeof(ReminderRecV3);
  common({"Reminders", reminders, rml, false, "Cannot find Reminder file"});
  add("Reminders_TextLength255", reminders,
      AtRecords(rml, offsetof(ReminderRecV3, ReminderText), kLength255));
  add("Reminders_BadDates", reminders,
      All({AtRecords(rml, offsetof(ReminderRecV3, FirstBlock), kBadDate),
           AtRecords(rml, offsetof(ReminderRecV3, SecondBlock), kNoDate)}));
  return cases;
}

// --- running and checking -------------------------------------------------------------------

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The files upgrade34 writes in version 4, by their names in lower case.
bool IsVersion4Name(const std::string& fileName) {
  static const std::set<std::string> names = {
      "tb.cfg",       "control.fil",  "category.fil", "category.idx", "summary.fil",
      "summary.tot",  "register.fil", "acc_log.fil",  "bills.fil",    "tb_phon1.fil",
      "tb_phon2.fil", "tb_inven.fil", "tb_remin.fil"};
  return names.count(Lower(fileName)) != 0;
}

// The file that the set-aside file `name` was, when it is one: TB.PH1, TB.PH2, TB.IN1 and TB.IN2
// are kept as TB_PH1.OLD and so on when something in them has no place in version 4.
std::string SetAsideFrom(const std::string& name) {
  for (const char* original : {"DATA/TB.PH1", "DATA/TB.PH2", "DATA/TB.IN1", "DATA/TB.IN2"}) {
    std::string kept = original;
    kept[7] = '_';
    if (name == kept + ".OLD") return original;
  }
  return "";
}

struct TimedRun {
  int exitCode = -1;
  bool timedOut = false;
  std::string output;
};

TimedRun RunWithin(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir, const std::string& input,
                   const std::map<std::string, std::string>& env, bool errorsOnly = false) {
  TempDir scratch;
  WriteFileBytes(scratch.PathOf("stdin"), input);
  std::string command = "cd " + Quoted(workDir) + " && timeout -s KILL " +
                        std::to_string(kTimeoutSeconds) + " env -u TB -u PATH";
  for (const auto& [name, value] : env) command += " " + name + "=" + Quoted(value);
  command += " " + Quoted(BinPath(program));
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " <" + Quoted(scratch.PathOf("stdin"));
  command += errorsOnly ? " >/dev/null 2>" + Quoted(scratch.PathOf("out"))
                        : " >" + Quoted(scratch.PathOf("out")) + " 2>&1";
  const int status = std::system(command.c_str());
  TimedRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.timedOut = run.exitCode == 137 || run.exitCode == 124;
  run.output = ReadFileBytes(scratch.PathOf("out"));
  return run;
}

bool HasSanitizerReport(const std::string& output) {
  return output.find("Sanitizer") != std::string::npos ||
         output.find("runtime error:") != std::string::npos;
}

// What one damaged run left: the run itself, TB.LOG's lines, the files it changed that are not
// version-4 files, and tbdump's verdict on those that are.
struct CaseOutcome {
  TimedRun run;
  std::vector<std::string> log;
  std::vector<std::string> leftBehind;
  bool dumped = false;
  TimedRun dump;
};

// Damages a copy of the installation at `pristine`, runs upgrade34 on it and tbdump on what it
// wrote. Safe to call from several threads: each case has its own directory.
CaseOutcome RunCase(const std::string& pristine, const DamageCase& damage) {
  TempDir dir;
  const std::string root = dir.PathOf("books");
  std::filesystem::copy(pristine, root, std::filesystem::copy_options::recursive);
  std::vector<std::pair<std::string, Edit>> edits = damage.beside;
  edits.emplace_back(damage.file, damage.edit);
  for (const auto& [file, edit] : edits) {
    const std::string path = root + "/" + file;
    FileState state;
    state.exists = HostFileExists(path);
    if (state.exists) state.bytes = ReadFileBytes(path);
    edit(state);
    if (state.exists) {
      WriteFileBytes(path, state.bytes);
    } else {
      std::filesystem::remove(path);
    }
  }
  const std::map<std::string, std::string> before = TreeBytes(root);

  CaseOutcome outcome;
  outcome.run = RunWithin("upgrade34", {}, root + "/DATA", "y",
                          {{"PATH", dir.PathOf("nowhere")}, {"TB", root + "/TB"}});
  if (HostFileExists(root + "/DATA/TB.LOG")) {
    outcome.log = SplitLines(ReadFileBytes(root + "/DATA/TB.LOG"));
  }
  while (!outcome.log.empty() && outcome.log.back().empty()) outcome.log.pop_back();

  std::vector<std::string> written;
  for (const auto& [name, bytes] : TreeBytes(root)) {
    if (name == "DATA/TB.LOG") continue;
    auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    const std::string fileName = FileName(name);
    if (IsVersion4Name(fileName)) {
      written.push_back(root + "/" + name);
    } else if (const std::string original = SetAsideFrom(name); !original.empty()) {
      // A version-3 file kept for records without a place in version 4, unchanged.
      auto kept = before.find(original);
      if (kept == before.end() || kept->second != bytes || HostFileExists(root + "/" + original)) {
        outcome.leftBehind.push_back(name + " (not " + original + " set aside)");
      }
    } else if (Lower(fileName) != "accounts.fil" && fileName != "KEYFILE.ERR") {
      // (the version-3 list is repaired in place; KEYFILE.ERR reports a keyed-file error)
      outcome.leftBehind.push_back(name);
    }
  }
  if (!written.empty()) {
    std::vector<std::string> args = {"--data-version", "4"};
    args.insert(args.end(), written.begin(), written.end());
    outcome.dump = RunWithin("tbdump", args, root, "", {}, true);
    outcome.dumped = true;
  }
  return outcome;
}

class DamagedBooksTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  // Every case runs here, a few at a time, on copies of one small sample installation; the
  // tests then look at what each left.
  static void SetUpTestSuite() {
    TempDir pristine;
    ProgramRun gen = GenerateBooks(pristine.Path(), {"--data-version", "3", "--seed", "3",
                                                     "--registers", "60", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
    const std::vector<DamageCase> cases = AllCases();
    std::vector<CaseOutcome> outcomes(cases.size());
    std::atomic<size_t> next = 0;
    auto work = [&] {
      for (size_t i = next++; i < cases.size(); i = next++) {
        outcomes[i] = RunCase(pristine.Path(), cases[i]);
      }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    for (size_t i = 0; i < cases.size(); ++i) outcomes_[cases[i].name] = std::move(outcomes[i]);
  }
  static void TearDownTestSuite() { outcomes_.clear(); }

  static std::map<std::string, CaseOutcome> outcomes_;
};

std::map<std::string, CaseOutcome> DamagedBooksTest::outcomes_;

std::string Tail(const std::string& text) {
  return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

TEST_P(DamagedBooksTest, EndsCleanlyAndWritesSoundFiles) {
  const DamageCase& damage = GetParam();
  ASSERT_EQ(outcomes_.count(damage.name), 1u);
  const CaseOutcome& outcome = outcomes_.at(damage.name);
  const TimedRun& run = outcome.run;
  ASSERT_FALSE(run.timedOut) << "no end within " << kTimeoutSeconds << " s";
  EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
  EXPECT_EQ(run.exitCode, 0) << Tail(run.output);

  const std::vector<std::string>& log = outcome.log;
  ASSERT_FALSE(log.empty());
  const std::string fileName = Lower(FileName(damage.file));
  // The reminders are converted last: their last message ends a normal run.
  if (log.back() != "Done with Reminder" && log.back() != "Cannot find Reminder file") {
    EXPECT_NE(Lower(log.back()).find(fileName), std::string::npos)
        << "the log ends in \"" << log.back() << "\", which names no " << fileName;
  }
  for (const std::string& text : damage.logs) {
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&text](const std::string& line) {
                              return Lower(line).find(Lower(text)) != std::string::npos;
                            }))
        << "no line of the log holds \"" << text << "\"";
  }

  for (const std::string& name : outcome.leftBehind) ADD_FAILURE() << name << " was left behind";
  if (outcome.dumped) {
    EXPECT_FALSE(HasSanitizerReport(outcome.dump.output)) << outcome.dump.output;
    EXPECT_EQ(outcome.dump.exitCode, 0) << "tbdump finds damage:\n" << Tail(outcome.dump.output);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileKind, DamagedBooksTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tb::e2e
