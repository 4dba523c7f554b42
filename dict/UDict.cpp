// The dictionary object: construction, index, enumeration and lookup.
#include "UDict.h"

#include <algorithm>
#include <limits>

#include "IniFile.h"

TDic* MainDic = nullptr;
TDic* SpareDic = nullptr;

namespace {

constexpr unsigned char kBeforeA = 'a' - 1;
constexpr unsigned char kAfterZ = 'z' + 1;  // '{'

// The locale lower-casing of this program is the ASCII one: A..Z become a..z and
// every other byte stays, whatever the system's locale.
char LocaleLower(char byte) { return AsciiLower(byte); }

bool FileExists(const std::string& path) { return Platform::Services().Files->FileExists(path); }

std::string ExistingOrEmpty(std::string path) { return FileExists(path) ? path : std::string(); }

}  // namespace

TDic::TDic(bool AllowNonLetters)
    : AllowNonLetters(AllowNonLetters), ProgramDir(Platform::Services().ProgramDir) {
  const Platform::TIniFile ini(ProgramDir + "Dic.ini");
  SmallDicPath = ExistingOrEmpty(ini.ReadString("Files", "Small Dictionary", ProgramDir + "Small.Dic"));
  MediumDicPath = ExistingOrEmpty(ini.ReadString("Files", "Medium Dictionary", ProgramDir + "General.Dic"));
  LargeDicPath = ExistingOrEmpty(ini.ReadString("Files", "Large Dictionary", ProgramDir + "Full.Dic"));
}

void TDic::BuildIndex() {
  LetterIndex.fill(-1);
  unsigned char previousLetter = kBeforeA;
  unsigned char currentLetter = 'a';
  LongestLength = FlagACount = FlagBCount = FlagCCount = 0;
  const std::int32_t count = WordList.Count();
  WordCount = count;
  // Sets the slots of the letters from..to that lie within 'a'..'{'.
  auto setSlots = [this](unsigned from, unsigned to, std::int32_t value) {
    for (unsigned letter = std::max<unsigned>(from, 'a'); letter <= std::min<unsigned>(to, kAfterZ); ++letter)
      LetterIndex[letter - 'a'] = value;
  };
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string_view entry = WordList.At(i);
    const int flagByte = FirstByte(entry);
    if (flagByte & DictEntry::kFlagA) ++FlagACount;
    if (flagByte & DictEntry::kFlagB) ++FlagBCount;
    if (flagByte & DictEntry::kFlagC) ++FlagCCount;
    const int shared = flagByte & DictEntry::kSharedMask;
    const long long length = shared + static_cast<long long>(entry.empty() ? 0 : entry.size() - 1);
    if (length > LongestLength)
      LongestLength = static_cast<std::int32_t>(std::min<long long>(length, std::numeric_limits<std::int32_t>::max()));
    // An entry with count 0 but no letter (an empty word or an empty entry) has no
    // first letter: it stays in the block in which it stands.
    if (shared == 0 && entry.size() >= 2) currentLetter = static_cast<unsigned char>(entry[1]);
    if (currentLetter != previousLetter) {
      // A letter lower than the previous one (an unsorted list) sets no slot.
      if (currentLetter > previousLetter) setSlots(previousLetter + 1u, currentLetter, i);
      previousLetter = currentLetter;
    }
  }
  setSlots(previousLetter + 1u, kAfterZ, count);
  IndexStale = false;
  Checkpoints.Reset(WordList, LetterIndex);
}

bool TDic::ApplyRange(char firstLetter, std::uint8_t minLength, char lastLetter, std::uint8_t maxLength) {
  const char first = LocaleLower(firstLetter);
  const char last = LocaleLower(lastLetter);
  if (!IsWordLetter(static_cast<unsigned char>(first)) || !IsWordLetter(static_cast<unsigned char>(last))) {
    Position = WordList.Count();
    return false;
  }
  FirstLetter = LowerLetter(first);
  LastLetter = LowerLetter(last);
  MinLength = minLength;
  MaxLength = maxLength;
  if (IndexStale) BuildIndex();
  Position = LetterIndex[static_cast<std::size_t>(IndexSlot(FirstLetter))] - 1;
  PreviousWord.clear();
  CurrentWord.clear();
  return true;
}

void TDic::SetRange(char firstLetter, std::uint8_t minLength, char lastLetter, std::uint8_t maxLength) {
  ApplyRange(firstLetter, minLength, lastLetter, maxLength);
}

void TDic::SaveRange() {
  SavedFirstLetter = FirstLetter;
  SavedLastLetter = LastLetter;
  SavedMinLength = MinLength;
  SavedMaxLength = MaxLength;
}

void TDic::RestoreRange() {
  FirstLetter = SavedFirstLetter;
  LastLetter = SavedLastLetter;
  MinLength = SavedMinLength;
  MaxLength = SavedMaxLength;
}

std::int32_t TDic::EnumerationEnd() const {
  const auto last = static_cast<unsigned char>(LastLetter);
  if (last >= 'z') return WordList.Count();
  // Before any range has been accepted LastLetter is the zero character: there is
  // nothing to enumerate, and the index is not read.
  if (last < 'a') return 0;
  return LetterIndex[static_cast<std::size_t>(last + 1 - 'a')];
}

bool TDic::GetNextWord(std::string& word, bool& FlagA, bool& FlagB, bool& FlagC) {
  for (;;) {
    std::swap(PreviousWord, CurrentWord);
    CurrentWord.clear();
    if (Position < std::numeric_limits<std::int32_t>::max()) ++Position;
    if (Position >= EnumerationEnd()) return false;
    if (Position > WordList.Count() - 1) return false;
    // A position before the list is reachable only by setting the field by hand.
    if (Position < 0) return false;
    DecodeEntry(PreviousWord, WordList.At(Position), FlagA, FlagB, FlagC, CurrentWord);
    // An empty word has no first letter and does not end the range.
    if (!CurrentWord.empty() && static_cast<unsigned char>(CurrentWord[0]) > static_cast<unsigned char>(LastLetter))
      return false;
    if (CurrentWord.size() >= MinLength && CurrentWord.size() <= MaxLength) {
      word = CurrentWord;
      return true;
    }
  }
}

bool TDic::IsLetterWord(const std::string& word) const {
  if (word.empty() || word.size() > static_cast<std::size_t>(std::max(LongestLength, 0))) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char byte) { return IsWordLetter(static_cast<unsigned char>(LocaleLower(byte))); });
}

bool TDic::Lookup(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC, bool useCheckpoints) {
  const std::string target = AsciiLower(word);
  if (target.empty()) return false;
  if (!AllowNonLetters && !IsLetterWord(target)) return false;
  SaveRange();
  const auto length = static_cast<std::uint8_t>(target.size() & 0xFF);
  const bool accepted = ApplyRange(target[0], length, target[0], length);
  bool result;
  if (accepted && useCheckpoints) {
    result = ScanToTarget(target, FlagA, FlagB, FlagC);
  } else {
    std::string found;
    while (GetNextWord(found, FlagA, FlagB, FlagC) && found < target) {
    }
    result = found == target;
  }
  RestoreRange();
  return result;
}

namespace {
// The order of the word head + tail against target, without joining the two.
int CompareJoined(std::string_view head, std::string_view tail, std::string_view target) {
  const std::size_t headPart = std::min(head.size(), target.size());
  if (const int order = head.substr(0, headPart).compare(target.substr(0, headPart))) return order;
  if (head.size() > target.size()) return 1;
  return tail.compare(target.substr(head.size()));
}
}  // namespace

bool TDic::ScanToTarget(const std::string& target, bool& FlagA, bool& FlagB, bool& FlagC) {
  std::int32_t position = Position;
  std::string& word = PreviousWord;  // the last word decoded, in place; its bytes up to `length`
  word.clear();
  int flagByte = -1;  // of the last entry decoded; none yet
  const std::int32_t blockStart = LetterIndex[static_cast<std::size_t>(IndexSlot(FirstLetter))];
  if (const auto checkpoint = Checkpoints.Find(WordList, FirstLetter, blockStart, EnumerationEnd(), target)) {
    // Every entry up to the checkpoint is smaller than the target: resume the scan
    // as it stands after reading the checkpoint's entry.
    position = checkpoint->Position;
    word.assign(checkpoint->Word);
    flagByte = checkpoint->FlagByte;
  }
  std::size_t length = word.size();
  word.resize(std::max(word.capacity(), length));
  const std::int32_t end = std::min(EnumerationEnd(), WordList.Count());
  const std::size_t wanted = MinLength;  // MaxLength too
  const auto lastLetter = static_cast<unsigned char>(LastLetter);
  bool found = false;
  CurrentWord.clear();  // as it stays when the scan runs off the range
  while (++position >= 0 && position < end) {
    const std::string_view entry = WordList.At(position);
    const int entryFlags = FirstByte(entry);
    const std::size_t shared = std::min<std::size_t>(entryFlags & DictEntry::kSharedMask, length);
    const std::string_view head(word.data(), shared);
    const std::string_view tail = entry.empty() ? std::string_view() : entry.substr(1);
    const std::size_t newLength = shared + tail.size();
    // An empty word has no first letter and does not end the range.
    const int firstByte = shared > 0 ? FirstByte(head) : tail.empty() ? -1 : FirstByte(tail);
    const bool beyondLetter = firstByte > lastLetter;
    const int order = !beyondLetter && newLength == wanted ? CompareJoined(head, tail, target) : -1;
    if (beyondLetter || order >= 0) {
      CurrentWord.assign(head).append(tail);
      flagByte = entryFlags;
      found = order == 0;
      break;
    }
    if (word.size() < newLength) word.resize(std::max(newLength, 2 * word.size()));
    std::copy(tail.begin(), tail.end(), word.begin() + static_cast<std::ptrdiff_t>(shared));
    length = newLength;
    flagByte = entryFlags;
  }
  word.resize(length);
  Position = position;
  if (flagByte >= 0) {
    FlagA = (flagByte & DictEntry::kFlagA) != 0;
    FlagB = (flagByte & DictEntry::kFlagB) != 0;
    FlagC = (flagByte & DictEntry::kFlagC) != 0;
  }
  return found;
}

bool TDic::LookupWord(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC) {
  return Lookup(word, FlagA, FlagB, FlagC, true);
}

bool TDic::LookupWordByFullScan(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC) {
  return Lookup(word, FlagA, FlagB, FlagC, false);
}

bool TDic::IsWord(const std::string& word) {
  bool flagA = false, flagB = false, flagC = false;
  return LookupWord(word, flagA, flagB, flagC);
}

namespace UDict {
void Initialization() {
  MainDic = new TDic(false);
  SpareDic = new TDic(false);
}
void Finalization() {}
}  // namespace UDict
