// tbexport on tbgen installations: the same books export alike in versions 2, 3 and 4 (the
// conversions' intended changes are named in tests/tbexport_readback.py, which reads the CSV and
// JSON exports back with Python's csv and json modules); ledger and hledger read the journal and
// give each account the balance tbdump --summary shows; names in code page 437 come out as
// UTF-8; a damaged file is named and the rest exported; the installation is never written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tools/tbdump/summary_read.h"

namespace tb::e2e {
namespace {

// A run of tbexport: its stdout into a file, its stderr kept.
struct ExportRun {
  int exitCode = -1;
  std::string errors;
};

ExportRun Export(const std::vector<std::string>& args, const std::string& outFile) {
  TempDir scratch;
  std::string command = Quoted(BinPath("tbexport"));
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >" + Quoted(outFile) + " 2>" + Quoted(scratch.PathOf("err"));
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(scratch.PathOf("err"))};
}

// Every export of the books under `books` into `dir`: csv/, export.json, export.jsonl, journal.
void ExportEverything(const std::string& books, const std::string& dir) {
  MakeHostDirectories(dir);
  const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
      {{"--csv", dir + "/csv"}, "/dev/null"},
      {{"--json"}, dir + "/export.json"},
      {{"--jsonl"}, dir + "/export.jsonl"},
      {{"--journal"}, dir + "/journal"}};
  for (auto [args, out] : runs) {
    args.push_back(books);
    const ExportRun run = Export(args, out);
    EXPECT_EQ(run.exitCode, 0) << args[0] << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << args[0];
  }
}

// Each account's balance in `journal` as `program` (ledger or hledger) reports it, in cents;
// accounts at zero are not reported.
std::map<std::string, int64_t> JournalBalances(const std::string& program,
                                               const std::string& journal) {
  TempDir scratch;
  // Lines of the account and its balance: ledger's with a tab between them, hledger's as CSV
  // ("Assets:Checking","10752.08") after a header line.
  const bool ledger = program == "ledger";
  const std::string report =
      ledger ? " balance --flat --no-total --balance-format '%(account)\\t%(display_total)\\n'"
             : " balance --flat --no-total -O csv";
  const std::string command =
      program + " -f " + Quoted(journal) + report + " >" + Quoted(scratch.PathOf("out")) + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadFileBytes(scratch.PathOf("out"));
  EXPECT_EQ(status, 0) << program << ": " << output;
  std::map<std::string, int64_t> balances;
  const std::vector<std::string> lines = SplitLines(output);
  for (size_t i = ledger ? 0 : 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string separator = ledger ? "\t" : "\",\"";
    const size_t at = line.rfind(separator);
    if (at == std::string::npos) continue;
    const size_t from = ledger ? 0 : 1;
    std::string amount = line.substr(at + separator.size());
    if (!ledger && !amount.empty()) amount.pop_back();
    balances[line.substr(from, at - from)] = std::llround(std::stod(amount) * 100);
  }
  return balances;
}

std::string JournalAccount(const dump::AccountSummary& a) {
  const bool liability = a.type == "credit card" || a.type == "loan";
  return (liability ? "Liabilities:" : "Assets:") + a.name;
}

// Ledger and hledger give every account of `year` in `journal` the balance its account list
// holds.
void ExpectListedBalances(const std::string& journal, const dump::YearSummary& year) {
  for (const std::string program : {"ledger", "hledger"}) {
    SCOPED_TRACE(program + " " + year.name);
    const std::map<std::string, int64_t> balances = JournalBalances(program, journal);
    for (const dump::AccountSummary& a : year.accounts) {
      const auto it = balances.find(JournalAccount(a));
      EXPECT_EQ(it == balances.end() ? 0 : it->second, a.listedBalanceCents) << a.name;
    }
  }
}

// The journal of each fiscal year of `books` alone ends at that year's balances, the journal of
// all years at the last year's.
void ExpectSummaryBalances(const std::string& books) {
  const dump::Summary summary = dump::ReadSummary(books);
  ASSERT_FALSE(summary.years.empty());
  TempDir scratch;
  for (const dump::YearSummary& year : summary.years) {
    const std::string journal = scratch.PathOf(year.name + ".journal");
    ASSERT_EQ(Export({"--journal", "--years", year.name, books}, journal).exitCode, 0);
    ExpectListedBalances(journal, year);
  }
  const std::string journal = scratch.PathOf("all.journal");
  ASSERT_EQ(Export({"--journal", books}, journal).exitCode, 0);
  ExpectListedBalances(journal, summary.years.back());
}

bool HaveJournalReaders() { return HostHasCommand("ledger") && HostHasCommand("hledger"); }

struct Books {
  int seed;
  int version;  // of the generated books; the upgrades take them on to version 4
};

class TbexportVersionsTest : public ::testing::TestWithParam<Books> {
 protected:
  void Upgrade(const std::string& program, const std::string& keys) {
    const ProgramRun run = UpgradeBooks(program, root_.Path(), keys);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }

  TempDir root_;
  TempDir exports_;
};

TEST_P(TbexportVersionsTest, TheSameBooksExportAlikeInEveryVersion) {
  const Books books = GetParam();
  const ProgramRun gen = GenerateBooks(
      root_.Path(), {"--data-version", std::to_string(books.version), "--seed",
                     std::to_string(books.seed), "--registers", "600", "--years", "2"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;
  std::vector<std::string> versions;
  for (int v = books.version; v <= 4; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    const std::string dir = exports_.PathOf(std::to_string(v));
    const auto before = TreeBytes(root_.Path());
    ExportEverything(root_.Path(), dir);
    EXPECT_TRUE(TreeBytes(root_.Path()) == before) << "the export wrote into the installation";
    versions.push_back(std::to_string(v) + ":" + dir);
    if (HaveJournalReaders() && (v == books.version || v == 4)) {
      ExpectSummaryBalances(root_.Path());
    }
    if (v == 2) {
      Upgrade("upgrade23", "\r1989\ryy");
      Upgrade("upgrade23", "\r1990\rnn");  // the data directory's files are converted already
    } else if (v == 3) {
      Upgrade("upgrade34", "y");
    }
  }
  // One journal for the same books, whatever their version.
  const std::string journal =
      ReadFileBytes(exports_.PathOf(std::to_string(books.version)) + "/journal");
  EXPECT_EQ(ReadFileBytes(exports_.PathOf("4/journal")), journal);
  EXPECT_NE(journal.find("    Liabilities:Visa Card"), std::string::npos);

  std::string command =
      "python3 " + Quoted(std::string(TB_SOURCE_DIR) + "/tests/tbexport_readback.py");
  for (const std::string& v : versions) command += " " + Quoted(v);
  const std::string report = exports_.PathOf("readback");
  EXPECT_EQ(std::system((command + " >" + Quoted(report) + " 2>&1").c_str()), 0)
      << ReadFileBytes(report);
  if (!HaveJournalReaders()) GTEST_SKIP() << "ledger or hledger is not installed";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TbexportVersionsTest,
                         ::testing::Values(Books{11, 2}, Books{23, 2}, Books{5, 3}),
                         [](const auto& info) {
                           return "seed" + std::to_string(info.param.seed) + "_version" +
                                  std::to_string(info.param.version);
                         });

class TbexportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramRun gen =
        GenerateBooks(root_.Path(), {"--seed", "3", "--registers", "120", "--years", "1"});
    ASSERT_EQ(gen.exitCode, 0) << gen.output;
  }
  // Sets the name of the first entry of the 1989 account list (CP437 bytes).
  void NameFirstAccount(const std::string& cp437) {
    const std::string path = root_.PathOf("DATA/1989/Accounts.Fil");
    std::string bytes = ReadFileBytes(path);
    bytes[0] = static_cast<char>(cp437.size());
    bytes.replace(1, cp437.size(), cp437);
    WriteFileBytes(path, bytes);
  }

  TempDir root_;
  TempDir out_;
};

TEST_F(TbexportTest, NamesInCodePage437ComeOutAsUtf8) {
  NameFirstAccount(
      "Cr\x82"
      "dit \x84 \xC9\xCD\xBB \xB3");
  const std::string utf8 = "Crédit ä ╔═╗ │";
  ASSERT_EQ(Export({"--csv", out_.PathOf("csv"), root_.Path()}, "/dev/null").exitCode, 0);
  EXPECT_NE(ReadFileBytes(out_.PathOf("csv/accounts.csv"))
                .find("\r\n\"1989\",1,\"" + utf8 + "\",\"123-456789\",\"ordinary\","),
            std::string::npos);
  ASSERT_EQ(Export({"--json", root_.Path()}, out_.PathOf("json")).exitCode, 0);
  EXPECT_NE(ReadFileBytes(out_.PathOf("json")).find("\"name\":\"" + utf8 + "\""),
            std::string::npos);
  ASSERT_EQ(Export({"--journal", root_.Path()}, out_.PathOf("journal")).exitCode, 0);
  EXPECT_NE(ReadFileBytes(out_.PathOf("journal")).find("    Assets:" + utf8 + "  "),
            std::string::npos);
  if (!HaveJournalReaders()) GTEST_SKIP() << "ledger or hledger is not installed";
  for (const std::string program : {"ledger", "hledger"}) {
    EXPECT_EQ(JournalBalances(program, out_.PathOf("journal")).count("Assets:" + utf8), 1u)
        << program;
  }
}

TEST_F(TbexportTest, ADamagedFileIsNamedAndTheRestExported) {
  const std::string csv = out_.PathOf("whole");
  ASSERT_EQ(Export({"--csv", csv, root_.Path()}, "/dev/null").exitCode, 0);
  const std::filesystem::path reg = root_.PathOf("DATA/1989/Account.002");
  std::filesystem::resize_file(reg, std::filesystem::file_size(reg) - 3);
  const ExportRun run = Export({"--csv", out_.PathOf("damaged"), root_.Path()}, "/dev/null");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("tbexport: left out: " + reg.string() +
                            ": ends in 54 bytes that are no whole record of 57"),
            std::string::npos)
      << run.errors;
  // Account 2 loses its last, partial record; everything else is as before, but for the other
  // sides that record was paired with (the last six columns, all numbers).
  const auto withoutOtherSides = [](const std::string& csvText) {
    std::vector<std::string> lines = SplitLines(csvText);
    for (std::string& line : lines) {
      for (int column = 0; column < 6; ++column) line.erase(line.rfind(','));
    }
    return lines;
  };
  std::vector<std::string> whole = withoutOtherSides(ReadFileBytes(csv + "/transactions.csv"));
  const auto lastOfAccount2 = std::find_if(whole.rbegin(), whole.rend(), [](const auto& line) {
    return line.rfind("\"1989\",2,", 0) == 0;
  });
  ASSERT_NE(lastOfAccount2, whole.rend());
  whole.erase(std::next(lastOfAccount2).base());
  EXPECT_EQ(withoutOtherSides(ReadFileBytes(out_.PathOf("damaged/transactions.csv"))), whole);
  EXPECT_EQ(ReadFileBytes(out_.PathOf("damaged/accounts.csv")),
            ReadFileBytes(csv + "/accounts.csv"));
}

TEST(TbexportFaultsTest, BooksWithTheFaultsOfRealFilesGiveAJournalThatBalances) {
  TempDir root;
  ASSERT_EQ(GenerateBooks(root.Path(), {"--seed", "2", "--registers", "400", "--faults"}).exitCode,
            0);
  TempDir out;
  const ExportRun run = Export({"--journal", root.Path()}, out.PathOf("journal"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("/1989/Account.001: ends in 15 bytes that are no whole record of 57"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("/1989/Account.020: cannot be read"), std::string::npos);
  const std::string journal = ReadFileBytes(out.PathOf("journal"));
  EXPECT_NE(journal.find("    Unresolved:Unknown category 99-1  "), std::string::npos);
  if (!HaveJournalReaders()) GTEST_SKIP() << "ledger or hledger is not installed";
  const dump::Summary summary = dump::ReadSummary(root.Path());
  ExpectListedBalances(out.PathOf("journal"), summary.years.back());
}

TEST_F(TbexportTest, ExportsThePartAskedFor) {
  ASSERT_EQ(Export({"--csv", out_.PathOf("csv"), "--accounts", "2,4", root_.Path()}, "/dev/null")
                .exitCode,
            0);
  for (const std::string table : {"accounts", "transactions"}) {
    const std::vector<std::string> lines =
        SplitLines(ReadFileBytes(out_.PathOf("csv/" + table + ".csv")));
    ASSERT_GT(lines.size(), 2u) << table;
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].rfind("\"1989\",2,", 0) == 0 || lines[i].rfind("\"1989\",4,", 0) == 0)
          << table << ": " << lines[i];
    }
  }
  const ExportRun none = Export({"--json", "--years", "1990", root_.Path()}, out_.PathOf("json"));
  EXPECT_EQ(none.exitCode, 0) << none.errors;
  EXPECT_EQ(ReadFileBytes(out_.PathOf("json")).find("\"year\":\"1989\""), std::string::npos);
}

TEST_F(TbexportTest, NeverWritesIntoTheInstallation) {
  const auto before = TreeBytes(root_.Path());
  const ExportRun run = Export({"--csv", root_.PathOf("DATA/export"), root_.Path()}, "/dev/null");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("lies in the installation"), std::string::npos) << run.errors;
  EXPECT_TRUE(TreeBytes(root_.Path()) == before);
  EXPECT_FALSE(HostFileExists(root_.PathOf("DATA/export")));
}

}  // namespace
}  // namespace tb::e2e
