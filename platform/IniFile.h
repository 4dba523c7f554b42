// The settings file (Dic.ini): reads as an INI reader does (section and key names
// without regard to case, values trimmed, defaults for a missing file, section or
// key) and writes a key back keeping every other section, key and comment.
#pragma once

#include <string>

namespace Platform {

class TIniFile {
 public:
  // Reads the file through Services().Files when it exists.
  explicit TIniFile(std::string fileName);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // Sets the key and writes the file at once, atomically; creates the file when it
  // is missing. Throws EInOutError.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

  const std::string& FileName() const { return fileName_; }

 private:
  struct TImpl;
  std::string fileName_;
  TImpl* impl_;
};

}  // namespace Platform
