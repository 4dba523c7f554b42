// The platform services that Cylindra's rules need: notices and questions, the
// file-open dialog, the screen cursor, the URL opener and files on disk.
// The rules (board, dictionary, maths) see only these interfaces; the Qt front end
// installs the real implementations at start-up and tests install scripted ones.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "LargeBlocks.h"

namespace Platform {

// The UTF-8 byte-order mark, which editors often write at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool BeginsWithByteOrderMark(std::string_view bytes) {
  return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

// Raised by every file operation that fails; the text names the file and the
// system's reason ("Cannot read /x/Full.Dic: Permission denied").
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a file holds more bytes than its reader can take; Size is what it
// was found to hold (at least the reader's limit plus one).
class EFileTooLarge : public EInOutError {
 public:
  EFileTooLarge(const std::string& text, std::uint64_t size) : EInOutError(text), Size(size) {}
  std::uint64_t Size;
};

// Buttons of a question box, and the button that closed a box.
enum class TButtons { YesNoCancel, YesNo };
enum class TModalResult { OK, Yes, No, Cancel };

// Modal notices (one OK button, no icon, centred, titled with ApplicationTitle();
// a carriage return starts a new line) and confirmation questions.
class IMessages {
 public:
  virtual ~IMessages() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual TModalResult Confirm(const std::string& text, TButtons buttons) = 0;
};

// The settings of a file-open dialog; the dialog object that holds them keeps them
// between runs, as a real dialog keeps its title and last file name.
struct TOpenDialogSettings {
  std::string Title;
  std::string DefaultExt;
  std::string Filter;  // "Description|pattern|Description|pattern..."
  std::string InitialDir;
  std::string FileName;
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // Runs the dialog modally. Returns true when the user chose a file, whose name
  // is then in dialog.FileName; on Cancel FileName keeps its previous value.
  virtual bool RunOpenDialog(TOpenDialogSettings& dialog) = 0;
};

enum class TCursor { Default, HourGlass };

class ICursor {
 public:
  virtual ~ICursor() = default;
  virtual TCursor GetCursor() = 0;
  virtual void SetCursor(TCursor cursor) = 0;
};

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Shows a web address in the default browser; failures are not reported.
  virtual void OpenUrl(const std::string& url) = 0;
};

// A day of the calendar: month 1 to 12, day 1 to 31.
struct TDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  bool operator==(const TDate&) const = default;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // Today's date where the user is (the local time zone).
  virtual TDate Today() = 0;
};

// The system's clock; needs no toolkit.
IClock& SystemClock();

class ITextInput {
 public:
  virtual ~ITextInput() = default;
  // Asks for a text of one or more lines in a modal dialog titled with
  // ApplicationTitle(), under the prompt. The text as typed (UTF-8), or nothing when
  // the user cancels.
  virtual std::optional<std::string> AskText(const std::string& prompt) = 0;
};

// Files on disk. File names are byte strings.
class IFiles {
 public:
  virtual ~IFiles() = default;
  // True for an existing regular file; a directory does not count.
  virtual bool FileExists(const std::string& path) = 0;
  // True for an existing name that is neither a regular file nor a directory: a
  // pipe, a device or a socket (symbolic links followed).
  virtual bool IsSpecialFile(const std::string& /*path*/) { return false; }
  // The whole file's bytes. Throws EInOutError.
  virtual std::string ReadFile(const std::string& path) = 0;
  // The whole file's bytes when it holds at most limit of them. A larger file is
  // refused with EFileTooLarge, before it is read when its size is known at the
  // start. This form reads the file first; files on disk look at its size instead.
  virtual std::string ReadFileAtMost(const std::string& path, std::uint64_t limit);
  // The same in room meant for a large buffer that is kept, such as a dictionary's
  // (LargeBlocks.h). This form copies what ReadFileAtMost reads.
  virtual TLargeString ReadLargeFileAtMost(const std::string& path, std::uint64_t limit);
  // Writes the bytes to a temporary file beside path and puts it in place only when
  // everything has been written and flushed; a failure leaves the old file as it was.
  // Only a regular file is replaced so; an existing target of another kind (a
  // device, a pipe) is written in place or refused, never replaced. Throws EInOutError.
  //
  // Writing keeps what the user set on the file: a symbolic link is written through
  // to its target (a dangling link's target is created when its folder exists) and
  // refused, naming the link, when the target cannot be reached; a read-only file is
  // refused; a file with other names (hard links), a file in a folder that takes no
  // new files, or one whose owner and group a new file could not keep, is written in
  // place, its old contents put back when that fails part-way. No file is left
  // setuid or setgid.
  virtual void WriteFileAtomically(const std::string& path, const std::string& bytes) = 0;
  // Creates the folder and the folders above it that are missing, for the user
  // alone. Throws EInOutError. Files kept in memory have no folders.
  virtual void CreateFolders(const std::string& /*folder*/) {}
};

// The services in use. Every pointer must be set before a rule that needs it runs.
struct TServices {
  IMessages* Messages = nullptr;
  IFileDialogs* FileDialogs = nullptr;
  ICursor* Cursor = nullptr;
  IUrlOpener* UrlOpener = nullptr;
  IFiles* Files = nullptr;
  IClock* Clock = &SystemClock();
  ITextInput* TextInput = nullptr;
  std::string ProgramDir;   // directory of the executable, ending in '/'
  std::string ProgramFile;  // full path of the executable
  // The user's own settings folder ("$XDG_CONFIG_HOME/cylindra/", by default
  // "~/.config/cylindra/"), ending in '/'; empty when the user has no home.
  std::string UserConfigDir;
};

TServices& Services();

// The executable's real path (symbolic links resolved), read from /proc/self/exe.
std::string ExecutablePath();
// The user's settings folder for this program, from XDG_CONFIG_HOME when it is an
// absolute path, else from HOME (or the password database) followed by ".config";
// empty when neither gives a folder.
std::string UserConfigDirectory();
// The directory part of a path, with its trailing separator.
std::string ExtractFilePath(const std::string& path);
// The application's title: the program file's name without its directory and
// without anything from its first full stop, every character after the first in
// lower case ("/opt/x/CYLINDRA.bin" gives "Cylindra").
std::string ApplicationTitle(const std::string& programFile);

// Shorthands for the services in use.
void ShowMessage(const std::string& text);
TModalResult Confirm(const std::string& text, TButtons buttons);

}  // namespace Platform
