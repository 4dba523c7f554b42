// Fuzzes the settings file: arbitrary bytes as Dic.ini, the three keys of "Files"
// read, then "Large Dictionary" written. Read back, the key gives exactly the value
// written (in double quotes in the file when reading it bare would change it) and
// every other key what it gave before; in the file, every line but the one written
// is kept as it was, byte for byte.
//
// Input: a byte n, then n bytes of the value to write (fewer when the input is
// shorter), then the file's bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzServices.h"
#include "IniFile.h"

namespace {

using Fuzzing::Check;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
const std::string kFile = "/fuzz/Dic.ini";
const std::string kDefault = "\x01no such key";

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The value as a reader takes it: trimmed, one pair of surrounding quotes off.
std::string_view Unquoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::string AsWritten(const std::string& value) { return Unquoted(value) == value ? value : '"' + value + '"'; }

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The file's lines, split at LF, and whether the last one ended with LF.
struct TLines {
  std::vector<std::string> Lines;
  bool EndsWithLineFeed = true;
};

TLines Split(std::string_view text) {
  TLines lines;
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    lines.Lines.emplace_back(text.substr(0, lineFeed));
    lines.EndsWithLineFeed = lineFeed != std::string_view::npos;
    text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
  }
  return lines;
}

// Section and key names the file shows, found by a rough look at its lines: the
// probes whose values must survive the write. Each read scans the file, so there
// are a few dozen of them at most.
constexpr std::size_t kMostProbes = 40;

std::vector<std::pair<std::string, std::string>> Probes(const TLines& file) {
  std::vector<std::pair<std::string, std::string>> probes = {
      {"Files", "Small Dictionary"}, {"Files", "Medium Dictionary"}, {"Other", "Large Dictionary"}};
  std::string section;
  for (const std::string& line : file.Lines) {
    const std::string_view text = Trimmed(line);
    if (!text.empty() && text.front() == '[') {
      section = std::string(Trimmed(text.substr(1, text.find(']') == std::string_view::npos ? 0 : text.find(']') - 1)));
    } else if (line.find('=') != std::string::npos && probes.size() < kMostProbes) {
      std::pair<std::string, std::string> probe(section, Trimmed(std::string_view(line).substr(0, line.find('='))));
      if (std::find(probes.begin(), probes.end(), probe) == probes.end()) probes.push_back(std::move(probe));
    }
  }
  return probes;
}

bool IsLargeDictionaryLine(const std::string& line, const std::string& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos || !SameName(Trimmed(std::string_view(line).substr(0, equals)), "Large Dictionary"))
    return false;
  const std::string_view written = std::string_view(line).substr(equals + 1);
  return written == AsWritten(value) || written == AsWritten(value) + "\r";
}

// The new file holds the old one's lines with one line replaced by, or one line (or
// a "[Files]" header and one line at the end) added as, the written key; or it is
// the old file when the key already held the value.
void CheckOnlyTheKeyLineChanged(const TLines& before, const TLines& after, const std::string& value) {
  const std::vector<std::string>& old = before.Lines;
  const std::vector<std::string>& now = after.Lines;
  Check(now.size() >= old.size() && now.size() <= old.size() + 2);
  if (now == old && after.EndsWithLineFeed == before.EndsWithLineFeed) return;
  std::size_t prefix = 0;
  while (prefix < old.size() && old[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < old.size() - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
  const std::size_t removed = old.size() - prefix - suffix;
  const std::size_t added = now.size() - prefix - suffix;
  const bool atTheEnd = suffix == 0 && removed == 0;
  if (removed == 1) {
    Check(added == 1);
  } else {
    Check(removed == 0 && (added == 1 || (added == 2 && atTheEnd && Trimmed(now[prefix]) == "[Files]")));
  }
  Check(IsLargeDictionaryLine(now[prefix + added - 1], value));
  // Only lines added at the end may give the old last line its missing LF.
  Check(after.EndsWithLineFeed == before.EndsWithLineFeed || (atTheEnd && after.EndsWithLineFeed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Fuzzing::TFuzzServices& services = Fuzzing::Services();
  services.Contents.clear();
  const std::size_t valueLength = std::min<std::size_t>(data[0], size - 1);
  const std::string value(reinterpret_cast<const char*>(data) + 1, valueLength);
  const std::string text(reinterpret_cast<const char*>(data) + 1 + valueLength, size - 1 - valueLength);
  services.Contents[kFile] = text;

  Platform::TIniFile ini(kFile);
  const bool mark = std::string_view(text).substr(0, 3) == kByteOrderMark;
  const TLines before = Split(std::string_view(text).substr(mark ? 3 : 0));
  std::vector<std::pair<std::string, std::string>> probes = Probes(before);
  std::vector<std::string> values;
  for (const auto& [section, key] : probes) values.push_back(ini.ReadString(section, key, kDefault));
  ini.ReadString("Files", "Large Dictionary", kDefault);

  if (value.find_first_of("\r\n") != std::string::npos) {
    // Refused: nothing changes.
    bool refused = false;
    try {
      ini.WriteString("Files", "Large Dictionary", value);
    } catch (const Platform::EInOutError&) {
      refused = true;
    }
    Check(refused && services.Contents[kFile] == text);
    return 0;
  }
  ini.WriteString("Files", "Large Dictionary", value);
  const std::string& written = services.Contents[kFile];
  Check(std::string_view(written).substr(0, 3) == kByteOrderMark || !mark);
  CheckOnlyTheKeyLineChanged(before, Split(std::string_view(written).substr(mark ? 3 : 0)), value);

  const Platform::TIniFile reread(kFile);
  for (const Platform::TIniFile* file : std::initializer_list<const Platform::TIniFile*>{&ini, &reread}) {
    Check(file->ReadString("Files", "Large Dictionary", kDefault) == value);
    for (std::size_t i = 0; i < probes.size(); ++i) {
      const auto& [section, key] = probes[i];
      if (SameName(section, "Files") && SameName(key, "Large Dictionary")) continue;
      Check(file->ReadString(section, key, kDefault) == values[i]);
    }
  }
  return 0;
}
