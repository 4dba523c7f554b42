// The registry of platform services and the path helpers that need no toolkit.
#include "Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace Platform {

// Built on the first call, so code that runs during static initialisation can use it too. Every
// caller shares this one object; apart from Clock, its service pointers stay null until an
// installer sets them.
TServices& Services() {
  static TServices services;
  return services;
}

IClock& SystemClock() {
  class TSystemClock final : public IClock {
   public:
    TDate Today() override {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      // The C library counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2, 5
      // and leaves as 2024, 3, 5.
      return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
  };
  static TSystemClock clock;
  return clock;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  // readlink writes no terminating zero, so the length it returned must bound the string.
  return std::string(buffer, static_cast<size_t>(length));
}

std::string UserConfigDirectory() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // A relative value is passed over, as if the variable were unset, and HOME is tried next.
  if (configHome && configHome[0] == '/') return std::string(configHome) + "/cylindra/";
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable && variable[0] == '/') {
    home = variable;
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') {
    home = entry->pw_dir;
  }
  return home.empty() ? std::string() : home + "/.config/cylindra/";
}

std::string ExtractFilePath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // The slash is kept so that a file name can be appended directly; a bare name gives an empty
  // string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ApplicationTitle(const std::string& programFile) {
  std::string name = programFile.substr(ExtractFilePath(programFile).size());
  name = name.substr(0, name.find('.'));
  // The cast matters: tolower is undefined for negative values, which bytes above 127 have where
  // char is signed.
  for (size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

std::string IFiles::ReadFileAtMost(const std::string& path, std::uint64_t limit) {
  std::string bytes = ReadFile(path);
  // A file of exactly limit bytes passes. The error carries the true size, since everything has
  // been read by now.
  if (bytes.size() > limit) throw EFileTooLarge("Cannot read " + path + ": File too large", bytes.size());
  return bytes;
}

TLargeString IFiles::ReadLargeFileAtMost(const std::string& path, std::uint64_t limit) {
  const std::string bytes = ReadFileAtMost(path, limit);
  return TLargeString(bytes.data(), bytes.size());
}

void ShowMessage(const std::string& text) { Services().Messages->ShowMessage(text); }

TModalResult Confirm(const std::string& text, TButtons buttons) {
  return Services().Messages->Confirm(text, buttons);
}

}  // namespace Platform
