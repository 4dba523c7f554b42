// Loading and saving dictionary files, the large dictionary found through Dic.ini,
// and the hidden form DicForm with its file dialog and close query.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "DicSettings.h"
#include "PlainText.h"
#include "UDict.h"
#include "WordSort.h"

using Platform::TModalResult;

TDicForm* DicForm = nullptr;

namespace {

Platform::IFiles& Files() { return *Platform::Services().Files; }

// Shows the busy cursor for its lifetime and then puts back the one it found, on
// every way out.
class TBusyCursor {
 public:
  TBusyCursor() : saved_(Platform::Services().Cursor->GetCursor()) {
    Platform::Services().Cursor->SetCursor(Platform::TCursor::HourGlass);
  }
  ~TBusyCursor() { Platform::Services().Cursor->SetCursor(saved_); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  Platform::TCursor saved_;
};

void EnsureDicForm() {
  if (!DicForm) DicForm = new TDicForm;
}

// The extension of a file name: from its last full stop after the last separator,
// the full stop included; empty when there is none.
std::string ExtractFileExt(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./");
  if (dot == std::string::npos || fileName[dot] != '.') return {};
  return fileName.substr(dot);
}

// A file is a compressed dictionary when its first byte has bit 7 set. A file
// without a first byte of its first line (empty, or beginning with a line break)
// is read as plain text, which yields the words of its other lines, if any.
bool IsCompressedFile(std::string_view bytes) {
  return !bytes.empty() && static_cast<unsigned char>(bytes.front()) >= 0x80;
}

// A size beyond the list's limit as the message shows it: GiB with one decimal, or
// bytes where that would not tell it from the limit.
std::string LargeSize(std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1u << 30));
  if (std::string_view(text) == "1.0 GiB")
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

// The dictionary file's bytes, in the room for large buffers where the word list
// keeps them; a file larger than the word list can hold is refused by its size
// before it is read.
Platform::TLargeString ReadDictionaryFile(const std::string& name) {
  try {
    return Files().ReadLargeFileAtMost(name, TWordList::kMaxBytes);
  } catch (const Platform::EFileTooLarge& error) {
    throw Platform::EInOutError(name + ": too large for a dictionary (" + LargeSize(error.Size) +
                                "; at most 1 GiB)");
  }
}

}  // namespace

bool TOpenDialog::Execute() { return Platform::Services().FileDialogs->RunOpenDialog(*this); }

TDicForm::TDicForm() {
  OpenDialog1.Title = "Select a dictionary";
  OpenDialog1.DefaultExt = "*.dic";
  OpenDialog1.Filter = "Dictionaries (*.dic)|*.dic|Text files (*.txt)|*.txt|Any file (*.*)|*.*";
  OpenDialog1.InitialDir = "";
}

void TDicForm::FormCloseQuery(void*, bool& CanClose) {
  CanClose = true;
  if (MainDic && MainDic->Loaded && MainDic->Modified && MainDic->QuerySave() == TModalResult::Cancel)
    CanClose = false;
  if (CanClose && SpareDic && SpareDic->Loaded && SpareDic->Modified &&
      SpareDic->QuerySave() == TModalResult::Cancel)
    CanClose = false;
}

void FreeDicForm() {
  delete DicForm;
  DicForm = nullptr;
}

void TDic::LoadDictionary(const std::string& fileName) {
  if (Loaded && Modified && QuerySave() == TModalResult::Cancel) return;
  WordList.Clear();
  std::string name = fileName;
  if (name.empty()) {
    EnsureDicForm();
    DicForm->OpenDialog1.Execute();
    name = DicForm->OpenDialog1.FileName;  // after Cancel, the name it returned last time
  }
  if (!Files().FileExists(name)) {
    Loaded = false;
    // A pipe or a device is named for what it is: reading one would wait for a
    // writer or never end.
    Platform::ShowMessage("Dictionary file " + name +
                          (Files().IsSpecialFile(name) ? " is not a regular file" : " not found"));
    return;
  }
  const TBusyCursor busy;
  bool indexed = false;
  try {
    indexed = TakeFile(ReadDictionaryFile(name));
  } catch (const std::bad_alloc&) {
    WordList.Clear();
    throw Platform::EInOutError(name + ": not enough memory to load it as a dictionary");
  } catch (const std::length_error&) {
    WordList.Clear();
    throw Platform::EInOutError(name + ": too large for a dictionary (its words take more than 1 GiB)");
  } catch (...) {
    WordList.Clear();  // a failed load leaves the list empty and the rest as it was
    throw;
  }
  if (!indexed) BuildIndex();
  Loaded = true;
  Modified = false;
  FileName = name;
}

bool TDic::TakeFile(Platform::TLargeString bytes) {
  // A compressed dictionary never begins with a byte-order mark (EF BB BF): a first
  // entry has no word before it to share 15 letters with. Such a file is plain text
  // after the mark.
  if (Platform::BeginsWithByteOrderMark(bytes)) {
    ImportPlainText(std::string_view(bytes).substr(Platform::kByteOrderMark.size()));
    return false;
  }
  if (!IsCompressedFile(bytes)) {
    ImportPlainText(bytes);
    return false;
  }
  TakeCompressedLines(std::move(bytes));  // taken as they are, not examined
  return true;
}

void TDic::ImportPlainText(std::string_view text) {
  // The letters of every word found, back to back, and each word's place and key.
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("plain-text word list larger than 4 GiB");
  std::string letters;
  std::vector<TSortItem> words;
  words.reserve(text.size() / 8);
  ForEachPlainTextWord(text, letters, [&](std::size_t start, std::size_t length) {
    words.push_back(MakeSortItem(letters, start, length));
  });
  const std::vector<TSortItem> sorted = SortWords(letters, words);
  words = std::vector<TSortItem>();
  std::string_view previous;
  std::string entry;
  for (const TSortItem& item : sorted) {
    const std::string_view word = std::string_view(letters).substr(item.Start, item.Length);
    if (word == previous) continue;
    EncodeEntry(previous, word, false, false, false, entry);
    WordList.Add(entry);
    previous = word;
  }
}

void TDic::LoadLargeDictionary() {
  const TDicSettings ini(ProgramDir);
  LargeDicPath = ini.ReadString("Files", "Large Dictionary", ProgramDir + "Full.Dic");
  if (!Files().FileExists(LargeDicPath)) {
    EnsureDicForm();
    TOpenDialog& dialog = DicForm->OpenDialog1;
    dialog.Title = "Select Large dictionary";
    dialog.InitialDir = ProgramDir;
    if (dialog.Execute()) {
      LargeDicPath = dialog.FileName;
      RememberLargeDictionary();
    }
  }
  LoadDictionary(LargeDicPath);
}

void TDic::RememberLargeDictionary() {
  try {
    TDicSettings::WriteString(ProgramDir, "Files", "Large Dictionary", LargeDicPath);
  } catch (const Platform::EInOutError& error) {
    // The choice cannot be remembered (say, neither the program's folder nor the
    // user's settings folder takes the write); the dictionary is loaded all the same.
    Platform::ShowMessage(std::string(error.what()) +
                          "\rThe chosen dictionary is used now but will be asked for again at the next start.");
  }
}

bool TDic::ChooseLargeDictionary() {
  // The dialog runs first, as the load with an empty name would run it, so that a
  // cancelled dialog leaves the dictionary that is loaded as it is.
  EnsureDicForm();
  TOpenDialog& dialog = DicForm->OpenDialog1;
  if (!dialog.Execute()) return false;
  const std::string chosen = dialog.FileName;
  LoadDictionary(chosen);
  if (!Loaded || FileName != chosen) return false;
  LargeDicPath = chosen;
  RememberLargeDictionary();
  return true;
}

TModalResult TDic::QuerySave() {
  const TModalResult answer = Platform::Confirm("Save " + FileName + "?", Platform::TButtons::YesNoCancel);
  // When the user then declines to overwrite, nothing was saved: answering Cancel
  // stops the load that asked, so the unsaved words are not dropped.
  if (answer == TModalResult::Yes && !SaveUnlessDeclined(FileName)) return TModalResult::Cancel;
  return answer;
}

void TDic::SaveDictionary(const std::string& fileName) { SaveUnlessDeclined(fileName); }

bool TDic::SaveUnlessDeclined(const std::string& fileName) {
  if (Files().FileExists(fileName) &&
      Platform::Confirm("Overwrite " + fileName + "?", Platform::TButtons::YesNo) != TModalResult::Yes)
    return false;
  if (AsciiLower(ExtractFileExt(fileName)) == ".txt") {
    ExportPlainText(fileName);
  } else {
    Files().WriteFileAtomically(fileName, WordList.Text());
  }
  Modified = false;
  return true;
}

void TDic::ExportPlainText(const std::string& fileName) {
  // Lengths in the range are 8-bit: a longest length beyond 255 covers up to 255
  // rather than only its low 8 bits, so that no word is dropped for it.
  const auto longest = static_cast<std::uint8_t>(std::clamp(LongestLength, 0, 255));
  SetRange('a', 1, 'z', longest);
  std::string text;
  std::string word;
  bool flagA = false, flagB = false, flagC = false;
  while (GetNextWord(word, flagA, flagB, flagC)) {
    text.append(word);
    text.append("\r\n");
  }
  Files().WriteFileAtomically(fileName, text);
}
