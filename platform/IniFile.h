// The settings file (Dic.ini): reads as an INI reader does (section and key names
// without regard to case, values trimmed and one pair of surrounding double quotes
// taken off, defaults for a missing file, section or key) and writes a key back
// keeping every other section, key and comment. A file larger than kMaxBytes is
// not read: it gives the defaults, and Refusal() says why.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

class TIniFile {
 public:
  // A settings file holds a few lines; one of more than 4 MiB is not one.
  static constexpr std::uint64_t kMaxBytes = 4u << 20;

  // Reads the file through Services().Files when it exists.
  explicit TIniFile(std::string fileName);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  bool HasKey(const std::string& section, const std::string& key) const;
  // Sets the key and writes the file at once, atomically; creates the file when it
  // is missing. A value with a blank at either end, or one that is itself in double
  // quotes, is written in double quotes, so that it reads back as it was. Throws
  // EInOutError.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

  const std::string& FileName() const { return fileName_; }
  // Why an existing file was not read although it is a file (too large, or too large
  // for the memory left); empty otherwise. A file that the system refuses to read
  // is not reported: it counts as missing.
  const std::string& Refusal() const;

 private:
  struct TImpl;
  std::string fileName_;
  TImpl* impl_;
};

}  // namespace Platform
