// Placeholder until the INI reader lands: every key reads as its default.
#include "IniFile.h"

namespace Platform {

struct TIniFile::TImpl {};

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)), impl_(new TImpl) {}
TIniFile::~TIniFile() { delete impl_; }

std::string TIniFile::ReadString(const std::string&, const std::string&,
                                 const std::string& defaultValue) const {
  return defaultValue;
}

void TIniFile::WriteString(const std::string&, const std::string&, const std::string&) {}

}  // namespace Platform
