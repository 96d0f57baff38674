// TB.CFG before and after. upgrade34 carries every setting but the data directory, which it sets
// to the directory it runs in. A version-2 installation keeps no TB.CFG: upgrade23 makes one from
// its defaults, takes the printer settings from each year's Control.Fil as it converts it (in
// year order, the last year's settings standing at the end) and the phone directory's print
// settings and label codes from the headers of TB.PH1 and TB.PH2 when it converts them.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/tbdump/compare_parts.h"

namespace tb::dump {

namespace {

constexpr size_t kCodesLength = 31;
const std::string kBlankCodes(kCodesLength, ' ');

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// `text` over the first characters of `field`, the rest of the field kept, as upgrade23 puts a
// version-2 text into a configuration field of 31 characters.
std::string Overlaid(const std::string& field, const std::string& text) {
  std::vector<std::string> chars = Characters(field);
  chars.resize(std::max(chars.size(), kCodesLength), " ");
  const std::vector<std::string> over = Characters(text);
  std::copy_n(over.begin(), std::min(over.size(), kCodesLength), chars.begin());
  chars.resize(kCodesLength);
  std::string out;
  for (const std::string& c : chars) out += c;
  return out;
}

std::string PrinterFileName(int port) {
  static const char* const kPorts[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
  if (port < 0 || port > 4) return kBlankCodes;
  return Overlaid(kBlankCodes, kPorts[port]);
}

// The configuration upgrade23 writes for a version-2 installation, the data directory aside.
// Every run puts the phone directory's print settings back to their presets unless it converts
// the phone directory: they are those of its headers only when `after` holds it converted.
ConfigSummary FromVersion2(const Summary& before, const Summary& after) {
  ConfigSummary c;
  if (before.config) {
    c = *before.config;
  } else {
    c.version = 3;
    c.printerFileName = Overlaid(kBlankCodes, "LPT1");
    c.startListingCodes = c.resetCodes = c.returnLabelCodes = c.mailingLabelCodes =
        c.envelopeCodes = kBlankCodes;
    c.formLength = 66;
  }
  for (const YearSummary& year : before.years) {
    if (!year.printer) continue;
    c.startListingCodes = Overlaid(c.startListingCodes, year.printer->startListingCodes);
    c.printerFileName = PrinterFileName(year.printer->printerPort);
    c.pauseBetweenPages = year.printer->pauseBetweenPages;
    c.supportFormfeed = year.printer->supportFormfeed;
  }
  if (before.phoneSettings && !after.phoneSettings) {
    const PhoneSettingsSummary& p = *before.phoneSettings;
    c.phonePrintMode = p.printMode;
    c.phonePrintFormat = p.printFormat;
    c.envelopeLeftMargin = p.envelopeLeftMargin;
    c.envelopeTopMargin = p.envelopeTopMargin;
    c.returnLabelCodes = p.returnLabelCodes;
    c.mailingLabelCodes = p.mailingLabelCodes;
    c.envelopeCodes = p.envelopeCodes;
  } else if (!before.config) {  // no phone directory converted: the presets stand
    c.phonePrintMode = 1;
    c.phonePrintFormat = 1;
    c.envelopeLeftMargin = 40;
    c.envelopeTopMargin = 5;
  }
  return c;
}

bool HasVersion2Year(const Summary& s) {
  return std::any_of(s.years.begin(), s.years.end(),
                     [](const YearSummary& y) { return y.version == 2; });
}

// The line of the log that tells upgrade34 converted TB.CFG: "Processing " and its path.
std::optional<LogLine> ConversionLine(const UpgradeLog& log) {
  for (const LogLine& l : log.lines) {
    if (l.text.rfind("--------- Processing Directory ", 0) == 0) break;
    if (l.text.rfind("Processing ", 0) == 0 && l.text.size() >= 6 &&
        l.text.substr(l.text.size() - 6) == "TB.CFG") {
      return l;
    }
  }
  return std::nullopt;
}

void Setting(Differences& out, const std::string& name, const std::string& expected,
             const std::string& found) {
  if (expected != found) {
    out.Unexplained(
        "TB.CFG", name + ": " + Quoted(found) + " where the conversions give " + Quoted(expected));
  }
}

void Setting(Differences& out, const std::string& name, int64_t expected, int64_t found) {
  Setting(out, name, std::to_string(expected), std::to_string(found));
}

}  // namespace

void CompareSettings(const Summary& before, const Summary& after, const UpgradeLog& log,
                     Differences& out) {
  if (!before.config && !after.config) return;
  if (!after.config) {
    out.Unexplained("TB.CFG", "is gone");
    return;
  }
  const ConfigSummary& a = *after.config;
  const bool fromVersion2 = HasVersion2Year(before) && a.version >= 3 && !HasVersion2Year(after);
  if (!before.config && !fromVersion2) {
    out.Unexplained("TB.CFG", "appeared, with no version-2 year converted to make it");
    return;
  }
  const ConfigSummary expected = fromVersion2 ? FromVersion2(before, after) : *before.config;
  const int wasVersion = before.config ? before.config->version : 2;
  const std::optional<LogLine> line =
      wasVersion <= 3 && a.version == 4 ? ConversionLine(log) : std::nullopt;
  if (a.version < wasVersion) {
    out.Unexplained("TB.CFG", "version " + std::to_string(wasVersion) + " became version " +
                                  std::to_string(a.version));
  } else if (a.version != wasVersion) {
    out.Intended(ChangeKind::kVersion, "TB.CFG",
                 before.config ? "converted from version " + std::to_string(wasVersion) +
                                     " to version " + std::to_string(a.version)
                               : "made by the conversion, in version " + std::to_string(a.version),
                 1, line);
  }
  if (a.dataPath != expected.dataPath) {
    out.Intended(ChangeKind::kDataPath, "TB.CFG",
                 "the data directory " +
                     (before.config ? Quoted(expected.dataPath) + " became " : std::string()) +
                     Quoted(a.dataPath) + ": each conversion writes the directory it works in",
                 1, line);
  }
  const auto unexplainedSoFar = [&out] { return out.UnexplainedCount(); };
  const size_t atPrinter = unexplainedSoFar();
  Setting(out, "the printer", expected.printerFileName, a.printerFileName);
  Setting(out, "the start listing codes", expected.startListingCodes, a.startListingCodes);
  Setting(out, "pause between pages", expected.pauseBetweenPages, a.pauseBetweenPages);
  Setting(out, "form feed", expected.supportFormfeed, a.supportFormfeed);
  if (fromVersion2 && unexplainedSoFar() == atPrinter) {
    out.Intended(ChangeKind::kPrinterSettings, "TB.CFG",
                 "the printer settings, from the version-2 Control.Fil", 4);
  }
  const size_t atPhone = unexplainedSoFar();
  Setting(out, "the return label codes", expected.returnLabelCodes, a.returnLabelCodes);
  Setting(out, "the mailing label codes", expected.mailingLabelCodes, a.mailingLabelCodes);
  Setting(out, "the envelope codes", expected.envelopeCodes, a.envelopeCodes);
  Setting(out, "the phone directory's print mode", expected.phonePrintMode, a.phonePrintMode);
  Setting(out, "the phone directory's print format", expected.phonePrintFormat, a.phonePrintFormat);
  Setting(out, "the envelope's left margin", expected.envelopeLeftMargin, a.envelopeLeftMargin);
  Setting(out, "the envelope's top margin", expected.envelopeTopMargin, a.envelopeTopMargin);
  if (fromVersion2 && before.phoneSettings && !after.phoneSettings &&
      unexplainedSoFar() == atPhone) {
    out.Intended(ChangeKind::kPhoneSettings, "TB.CFG",
                 "the phone directory's print settings and label codes, from the headers of "
                 "TB.PH1 and TB.PH2 as one conversion of the phone directory gives them",
                 7);
  }
  Setting(out, "the reset codes", expected.resetCodes, a.resetCodes);
  Setting(out, "the form length", expected.formLength, a.formLength);
}

}  // namespace tb::dump
