// Loading and saving dictionary files, the large dictionary found through Dic.ini,
// and the hidden form DicForm with its file dialog and close query.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "IniFile.h"
#include "PlainText.h"
#include "UDict.h"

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

// Sorting is a counting sort on the first three letters (a missing letter before
// a), then each bucket by a key of the next eight letters and, for equal keys, by
// the letters after those.
constexpr std::size_t kBucketLetters = 3;
constexpr std::size_t kKeyLetters = 8;

// A word to sort: its place in the letters buffer and, packed big-endian into a
// number, its letters after the bucket's (zero beyond its end, so that a shorter
// word comes first).
struct TSortItem {
  std::uint64_t Key;
  std::uint32_t Start;
  std::uint32_t Length;
};

std::uint64_t KeyOf(std::string_view word) {
  std::uint64_t key = 0;
  for (std::size_t i = kBucketLetters; i < kBucketLetters + kKeyLetters; ++i)
    key = (key << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
  return key;
}

// Sorts words of the letters a..z into ascending byte order.
std::vector<TSortItem> SortWords(const std::string& letters, const std::vector<TSortItem>& words) {
  constexpr std::size_t kSlots = 27;  // no letter, then a..z
  const auto bucketOf = [&](const TSortItem& item) {
    std::size_t bucket = 0;
    for (std::size_t i = 0; i < kBucketLetters; ++i)
      bucket = bucket * kSlots + (i < item.Length ? static_cast<std::size_t>(letters[item.Start + i] - 'a' + 1) : 0);
    return bucket;
  };
  std::vector<std::size_t> bucketStart(kSlots * kSlots * kSlots + 1, 0);
  for (const TSortItem& item : words) ++bucketStart[bucketOf(item) + 1];
  for (std::size_t i = 1; i < bucketStart.size(); ++i) bucketStart[i] += bucketStart[i - 1];
  std::vector<std::size_t> next(bucketStart.begin(), bucketStart.end() - 1);
  std::vector<TSortItem> sorted(words.size());
  for (const TSortItem& item : words) sorted[next[bucketOf(item)]++] = item;
  constexpr std::size_t kRest = kBucketLetters + kKeyLetters;
  const auto less = [&](const TSortItem& a, const TSortItem& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    const std::string_view restA = a.Length > kRest ? std::string_view(letters).substr(a.Start + kRest, a.Length - kRest) : "";
    const std::string_view restB = b.Length > kRest ? std::string_view(letters).substr(b.Start + kRest, b.Length - kRest) : "";
    return restA < restB;
  };
  // A bucket whose words end before its last letter holds copies of one word.
  for (std::size_t bucket = 0; bucket + 1 < bucketStart.size(); ++bucket)
    if (bucket % kSlots != 0)
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(bucketStart[bucket]),
                sorted.begin() + static_cast<std::ptrdiff_t>(bucketStart[bucket + 1]), less);
  return sorted;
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
    Platform::ShowMessage("Dictionary file " + name + " not found");
    return;
  }
  const TBusyCursor busy;
  try {
    std::string bytes = Files().ReadFile(name);
    if (IsCompressedFile(bytes)) {
      WordList.AssignLines(std::move(bytes));  // taken as they are, not examined
    } else {
      ImportPlainText(bytes);
    }
  } catch (...) {
    WordList.Clear();  // a failed load leaves the list empty and the rest as it was
    throw;
  }
  BuildIndex();
  Loaded = true;
  Modified = false;
  FileName = name;
}

void TDic::ImportPlainText(std::string_view text) {
  // The letters of every word found, back to back, and each word's place and key.
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("plain-text word list larger than 4 GiB");
  std::string letters;
  std::vector<TSortItem> words;
  words.reserve(text.size() / 8);
  ForEachPlainTextWord(text, letters, [&](std::size_t start, std::size_t length) {
    words.push_back({KeyOf(std::string_view(letters).substr(start, length)),
                     static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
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
  Platform::TIniFile ini(ProgramDir + "Dic.ini");
  LargeDicPath = ini.ReadString("Files", "Large Dictionary", ProgramDir + "Full.Dic");
  if (!Files().FileExists(LargeDicPath)) {
    EnsureDicForm();
    TOpenDialog& dialog = DicForm->OpenDialog1;
    dialog.Title = "Select Large dictionary";
    dialog.InitialDir = ProgramDir;
    if (dialog.Execute()) {
      LargeDicPath = dialog.FileName;
      try {
        ini.WriteString("Files", "Large Dictionary", LargeDicPath);
      } catch (const Platform::EInOutError& error) {
        // The choice cannot be remembered (say, the program's directory is not
        // writable); the dictionary is loaded all the same.
        Platform::ShowMessage(std::string(error.what()) +
                              "\rThe chosen dictionary is used now but will be asked for again at the next start.");
      }
    }
  }
  LoadDictionary(LargeDicPath);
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
