// The settings file, kept as its lines so that a write changes the one line of its
// key and leaves every other byte of the file as it was. Reading follows the usual
// INI rules: "[Section]" lines open sections, "key=value" lines hold values, names
// match without regard to ASCII case, names and values are trimmed of blanks, lines
// beginning with ';' or '#' are comments, and the first matching section and key
// win. A value in double quotes loses one pair of them, so that blanks inside the
// quotes stay. A UTF-8 byte-order mark at the start of the file is passed over, and kept
// when the file is written. A file that cannot be read counts as missing for
// reading; writing then refuses, rather than replace settings it could not see.
#include "IniFile.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "Platform.h"

namespace Platform {

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A value as read: trimmed, and one pair of surrounding double quotes taken off.
std::string_view Unquoted(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// A value as written: in double quotes when reading it bare would change it.
std::string Quoted(const std::string& value) {
  return Unquoted(value) == value ? value : '"' + value + '"';
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(text.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && (text.front() == ';' || text.front() == '#');
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line) || SectionName(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

}  // namespace

struct TIniFile::TImpl {
  std::string Mark;                // the byte-order mark the file began with, if any
  std::vector<std::string> Lines;  // without their LF; a CR before it stays in the line
  bool EndsWithNewline = true;
  std::string NewLine = "\n";
  std::optional<EInOutError> ReadError;
  std::string Refusal;

  void Parse(const std::string& text) {
    std::size_t start = 0;
    if (BeginsWithByteOrderMark(text)) {
      Mark = kByteOrderMark;
      start = Mark.size();
    }
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string::npos) {
        Lines.push_back(text.substr(start));
        EndsWithNewline = false;
        break;
      }
      Lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    if (!Lines.empty() && !Lines.front().empty() && Lines.front().back() == '\r') NewLine = "\r\n";
  }

  // Index of the first header line of the section, or Lines.size().
  std::size_t FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      const auto name = SectionName(Lines[i]);
      if (name && SameName(*name, section)) return i;
    }
    return Lines.size();
  }

  // End of the section that begins at header: the next header, or Lines.size().
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < Lines.size() && !SectionName(Lines[i])) ++i;
    return i;
  }

  std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == Lines.size()) return std::nullopt;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      const auto name = KeyName(Lines[i]);
      if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
  }

  std::string Text() const {
    std::string text = Mark;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      text += Lines[i];
      if (i + 1 < Lines.size() || EndsWithNewline) text += '\n';
    }
    return text;
  }

  // The line ending this file uses, for the lines a write adds.
  std::string Ended(std::string line) const {
    if (NewLine == "\r\n") line += '\r';
    return line;
  }
};

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)), impl_(new TImpl) {
  IFiles& files = *Services().Files;
  if (!files.FileExists(fileName_)) return;
  try {
    impl_->Parse(files.ReadFileAtMost(fileName_, kMaxBytes));
  } catch (const EFileTooLarge& error) {
    impl_->Refusal = fileName_ + " is larger than 4 MiB, too large for a settings file: it is not read.";
    impl_->ReadError = EInOutError("Cannot write " + fileName_ + ": it is too large to be read first");
  } catch (const EInOutError& error) {
    impl_->ReadError = error;
  } catch (const std::bad_alloc&) {
    *impl_ = TImpl();
    impl_->Refusal = "There is not enough memory to read " + fileName_ + ": it is not read.";
    impl_->ReadError = EInOutError("Cannot write " + fileName_ + ": not enough memory to read it first");
  }
}

const std::string& TIniFile::Refusal() const { return impl_->Refusal; }

bool TIniFile::HasKey(const std::string& section, const std::string& key) const {
  return impl_->FindKey(section, key).has_value();
}

TIniFile::~TIniFile() { delete impl_; }

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const auto line = impl_->FindKey(section, key);
  if (!line) return defaultValue;
  const std::string& text = impl_->Lines[*line];
  return std::string(Unquoted(std::string_view(text).substr(text.find('=') + 1)));
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (impl_->ReadError) throw *impl_->ReadError;
  // A line break in the value would end its line and could add keys of its own.
  if (value.find_first_of("\r\n") != std::string::npos)
    throw EInOutError("Cannot write " + fileName_ + ": the value of \"" + key + "\" contains a line break");
  const std::string written = Quoted(value);
  std::vector<std::string> saved = impl_->Lines;
  const bool savedEnding = impl_->EndsWithNewline;
  std::vector<std::string>& lines = impl_->Lines;
  if (const auto keyLine = impl_->FindKey(section, key)) {
    std::string& line = lines[*keyLine];
    const bool hadCr = !line.empty() && line.back() == '\r';
    line = line.substr(0, line.find('=') + 1) + written + (hadCr ? "\r" : "");
  } else {
    const std::size_t header = impl_->FindSection(section);
    if (header == lines.size()) {
      if (!impl_->EndsWithNewline && !lines.empty()) impl_->EndsWithNewline = true;
      lines.push_back(impl_->Ended("[" + section + "]"));
      lines.push_back(impl_->Ended(key + "=" + written));
    } else {
      // After the section's last key line, or right after its header.
      std::size_t insertAt = header + 1;
      const std::size_t end = impl_->SectionEnd(header);
      for (std::size_t i = header + 1; i < end; ++i)
        if (KeyName(lines[i])) insertAt = i + 1;
      if (insertAt == lines.size() && !impl_->EndsWithNewline) impl_->EndsWithNewline = true;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), impl_->Ended(key + "=" + written));
    }
  }
  try {
    Services().Files->WriteFileAtomically(fileName_, impl_->Text());
  } catch (...) {
    impl_->Lines = std::move(saved);  // the object keeps what the file still holds
    impl_->EndsWithNewline = savedEnding;
    throw;
  }
}

}  // namespace Platform
