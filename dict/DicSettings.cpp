// The program's and the user's Dic.ini, read in layers and written where the key
// belongs.
#include "DicSettings.h"

#include <set>

#include "Platform.h"

namespace {

// Each refused file is reported once per run, although every dictionary reads the
// settings when it is made and again when it loads.
void ReportRefusal(const Platform::TIniFile& file) {
  static std::set<std::string> reported;
  if (file.Refusal().empty() || !reported.insert(file.FileName()).second) return;
  Platform::ShowMessage(file.Refusal() + "\rThe program goes on with the settings it has without it.");
}

}  // namespace

std::string TDicSettings::UserFileName() {
  const std::string& folder = Platform::Services().UserConfigDir;
  return folder.empty() ? std::string() : folder + "Dic.ini";
}

TDicSettings::TDicSettings(const std::string& programDir) : user_(UserFileName()), program_(ProgramFileName(programDir)) {
  ReportRefusal(user_);
  ReportRefusal(program_);
}

std::string TDicSettings::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
  if (user_.HasKey(section, key)) return user_.ReadString(section, key, defaultValue);
  return program_.ReadString(section, key, defaultValue);
}

void TDicSettings::WriteString(const std::string& programDir, const std::string& section, const std::string& key,
                               const std::string& value) {
  const std::string userFile = UserFileName();
  const auto writeUserFile = [&] {
    Platform::Services().Files->CreateFolders(Platform::Services().UserConfigDir);
    Platform::TIniFile(userFile).WriteString(section, key, value);
  };
  if (!userFile.empty() && Platform::TIniFile(userFile).HasKey(section, key)) {
    writeUserFile();
    return;
  }
  try {
    Platform::TIniFile(ProgramFileName(programDir)).WriteString(section, key, value);
  } catch (const Platform::EInOutError& programError) {
    if (userFile.empty()) throw;
    try {
      writeUserFile();
    } catch (const Platform::EInOutError& userError) {
      throw Platform::EInOutError(std::string(programError.what()) + "\r" + userError.what());
    }
  }
}
