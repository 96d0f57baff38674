// The manual pages in man/: each one formats without a warning, has the sections a reader looks
// for, and lists in OPTIONS exactly the options that its program's --help names (-h among them,
// which prints the same).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

// Words of a space-separated list.
std::vector<std::string> Words(const std::string& list) {
  std::vector<std::string> words;
  std::istringstream stream(list);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

const std::vector<std::string> kPages = Words(TB_MANUAL_PAGES);

std::string PagePath(const std::string& program) {
  return std::string(TB_SOURCE_DIR) + "/man/" + program + ".1";
}

// The command that formats a page with every warning on and its output dropped; empty when the
// machine has no formatter.
std::string FormatCommand(const std::string& page) {
  if (HostHasCommand("groff")) return "groff -man -ww -z " + Quoted(page);
  if (HostHasCommand("man")) return "man --warnings -l " + Quoted(page) + " >/dev/null";
  return "";
}

// Options as a text names them: words that start with - or -- outside another word.
std::set<std::string> OptionWords(const std::string& text) {
  static const std::regex option(R"((?:^|[^\w-])(--?[A-Za-z][\w-]*))");
  std::set<std::string> words;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
    words.insert((*it)[1]);
  }
  return words;
}

// What --help names: every option word, and a bare command word such as UP where an option
// line starts with it.
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options = OptionWords(help);
  static const std::regex word(R"(^  ([A-Z]{2,})  )");
  for (const std::string& line : SplitLines(help)) {
    std::smatch match;
    if (std::regex_search(line, match, word)) options.insert(match[1]);
  }
  return options;
}

// A tag line of the page as text: font changes, macro name and quotes gone, \- a hyphen.
std::string TagText(std::string line) {
  line = std::regex_replace(line, std::regex(R"(^\.[A-Z]+\s*)"), "");
  line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
  line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
  line = std::regex_replace(line, std::regex("\""), "");
  return line;
}

// The tags of the .TP items of the OPTIONS section, as option words (and a leading UP).
std::set<std::string> PageOptions(const std::string& page) {
  std::set<std::string> options;
  const std::vector<std::string> lines = SplitLines(page);
  bool inOptions = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(".SH", 0) == 0) inOptions = lines[i] == ".SH OPTIONS";
    if (!inOptions || lines[i] != ".TP" || i + 1 >= lines.size()) continue;
    const std::string tag = TagText(lines[i + 1]);
    options.merge(OptionWords(tag));
    std::smatch match;
    if (std::regex_search(tag, match, std::regex(R"(^([A-Z]{2,})\b)"))) options.insert(match[1]);
  }
  return options;
}

std::string Joined(const std::set<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

TEST(ManPagesTest, EachPageFormatsWithoutWarningsAndHasItsSections) {
  for (const std::string& program : kPages) {
    SCOPED_TRACE(program);
    const std::string page = ReadFileBytes(PagePath(program));
    std::vector<std::string> sections = {"NAME",        "SYNOPSIS", "DESCRIPTION", "OPTIONS",
                                         "EXIT STATUS", "FILES",    "ENVIRONMENT", "EXAMPLES"};
    if (program.rfind("upgrade", 0) == 0) sections.push_back("BEFORE YOU START");
    for (const std::string& section : sections) {
      EXPECT_NE(page.find("\n.SH " + section + "\n"), std::string::npos) << "no " << section;
    }
    std::string title = program;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(page.rfind(".TH " + title + " 1 ", 0), 0u) << "the page starts with its title";
  }
  const std::string probe = FormatCommand(PagePath(kPages.front()));
  if (probe.empty()) GTEST_SKIP() << "neither groff nor man is installed";
  for (const std::string& program : kPages) {
    SCOPED_TRACE(program);
    TempDir scratch;
    const std::string command =
        FormatCommand(PagePath(program)) + " 2>" + Quoted(scratch.PathOf("warnings"));
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(scratch.PathOf("warnings")), "");
  }
}

TEST(ManPagesTest, OptionsAgreeWithHelpAndVersionWithTheProgram) {
  const std::vector<std::string> programs = Words(TB_MANUAL_PROGRAMS);
  ASSERT_FALSE(programs.empty());
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    TempDir scratch;
    const ProgramRun help = RunProgram(program, {"--help"}, scratch.Path(), "");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    const ProgramRun shortHelp = RunProgram(program, {"-h"}, scratch.Path(), "");
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.output, help.output) << "-h is --help";
    const std::string page = ReadFileBytes(PagePath(program));
    EXPECT_EQ(Joined(PageOptions(page)), Joined(HelpOptions(help.output)));

    const ProgramRun version = RunProgram(program, {"--version"}, scratch.Path(), "");
    ASSERT_EQ(version.exitCode, 0);
    // "tbgen 1.0.0": the page's title line names the same version.
    std::smatch number;
    ASSERT_TRUE(std::regex_search(version.output, number, std::regex(R"((\S+)\s*$)")));
    EXPECT_NE(page.find("\"Tallybooks upgrade kit " + number.str(1) + "\""), std::string::npos)
        << "the title line names another version than " << number.str(1);
  }
}

}  // namespace
}  // namespace tb::e2e
