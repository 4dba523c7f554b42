// The dictionaries' settings: the program's Dic.ini, which is the system-wide
// default, and the user's own Dic.ini in the user's settings folder, whose keys
// are read first. A key is written to the program's file while the program's
// folder takes the write (a portable copy, a build tree) and to the user's file
// otherwise, or whenever the user's file already holds that key.
#pragma once

#include <string>

#include "IniFile.h"

class TDicSettings {
 public:
  // Reads both files; a file refused for its size is reported once per run, by a
  // notice that names it, and counts as missing.
  explicit TDicSettings(const std::string& programDir);

  // The user's value, else the program's, else the default.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;

  // Reads the files again just before, so that what another program or an editor
  // has changed meanwhile stays, and writes the one key. Throws EInOutError, with
  // both files' reasons when neither could take the key.
  static void WriteString(const std::string& programDir, const std::string& section, const std::string& key,
                          const std::string& value);

  static std::string ProgramFileName(const std::string& programDir) { return programDir + "Dic.ini"; }
  // Empty when the user has no settings folder.
  static std::string UserFileName();

 private:
  Platform::TIniFile user_;
  Platform::TIniFile program_;
};
