// The dictionary object: construction, index, enumeration and lookup.
#include "UDict.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ByteBlocks.h"
#include "DecodeCursor.h"
#include "DicSettings.h"
#include "WordListLines.h"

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
  const TDicSettings ini(ProgramDir);
  SmallDicPath = ExistingOrEmpty(ini.ReadString("Files", "Small Dictionary", ProgramDir + "Small.Dic"));
  MediumDicPath = ExistingOrEmpty(ini.ReadString("Files", "Medium Dictionary", ProgramDir + "General.Dic"));
  LargeDicPath = ExistingOrEmpty(ini.ReadString("Files", "Large Dictionary", ProgramDir + "Full.Dic"));
}

template <class ForEachEntry>
void TDic::MakeIndex(ForEachEntry&& forEachEntry) {
  // In one pass, the longest length (in a register) and a count of entries by first
  // byte (0 for an empty entry), from which the flags are summed afterwards; and the
  // few entries that can change the letter: the first, which opens the first block
  // whatever it holds, and those that share nothing.
  std::array<std::int32_t, 256> byFirstByte{};
  std::size_t longest = 0;
  std::vector<std::int32_t> letterEntries;
  forEachEntry([&](std::int32_t position, std::string_view entry) __attribute__((always_inline)) {
    const int flagByte = FirstByte(entry);
    ++byFirstByte[static_cast<std::size_t>(flagByte)];
    const int shared = flagByte & DictEntry::kSharedMask;
    longest = std::max(longest, shared + (entry.empty() ? 0 : entry.size() - 1));
    if (shared == 0 || position == 0) [[unlikely]] letterEntries.push_back(position);
  });
  const std::int32_t count = WordList.Count();
  // The letters' slots from those entries. An entry with count 0 but no letter (an
  // empty word or an empty entry) stays in the block in which it stands.
  std::array<std::int32_t, kIndexSize> letterIndex;
  letterIndex.fill(-1);
  // Sets the slots of the letters from..to that lie within 'a'..'{'.
  auto setSlots = [&letterIndex](unsigned from, unsigned to, std::int32_t value) {
    for (unsigned letter = std::max<unsigned>(from, 'a'); letter <= std::min<unsigned>(to, kAfterZ); ++letter)
      letterIndex[letter - 'a'] = value;
  };
  unsigned char previousLetter = kBeforeA;
  unsigned char currentLetter = 'a';
  for (const std::int32_t position : letterEntries) {
    const std::string_view entry = WordList.At(position);
    if ((FirstByte(entry) & DictEntry::kSharedMask) == 0 && entry.size() >= 2)
      currentLetter = static_cast<unsigned char>(entry[1]);
    if (currentLetter != previousLetter) {
      // A letter lower than the previous one (an unsorted list) sets no slot.
      if (currentLetter > previousLetter) setSlots(previousLetter + 1u, currentLetter, position);
      previousLetter = currentLetter;
    }
  }
  setSlots(previousLetter + 1u, kAfterZ, count);
  std::int32_t flagA = 0, flagB = 0, flagC = 0;
  for (int flagByte = 0; flagByte < 256; ++flagByte) {
    const std::int32_t entriesWithByte = byFirstByte[static_cast<std::size_t>(flagByte)];
    if (flagByte & DictEntry::kFlagA) flagA += entriesWithByte;
    if (flagByte & DictEntry::kFlagB) flagB += entriesWithByte;
    if (flagByte & DictEntry::kFlagC) flagC += entriesWithByte;
  }
  LetterIndex = letterIndex;
  WordCount = count;
  FlagACount = flagA;
  FlagBCount = flagB;
  FlagCCount = flagC;
  LongestLength = static_cast<std::int32_t>(
      std::min<std::size_t>(longest, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
  IndexStale = false;
  Checkpoints.Reset(WordList, LetterIndex);
}

void TDic::BuildIndex() {
  MakeIndex([this](auto&& take) {
    const std::int32_t count = WordList.Count();
    const TWordList::TEntries entries = WordList.Entries();
    for (std::int32_t i = 0; i < count; ++i) take(i, entries.At(i));
  });
}

void TDic::TakeCompressedLines(Platform::TLargeString bytes) {
  MakeIndex([this, &bytes](auto&& take) { WordList.AssignLines(std::move(bytes), take); });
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

bool TDic::LookupWordByFullScan(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC) {
  const std::string target = AsciiLower(word);
  if (target.empty()) return false;
  if (!AllowNonLetters && !IsLetterWord(target)) return false;
  SaveRange();
  const auto length = static_cast<std::uint8_t>(target.size() & 0xFF);
  ApplyRange(target[0], length, target[0], length);
  const bool result = ScanByEnumeration(target, FlagA, FlagB, FlagC);
  RestoreRange();
  return result;
}

bool TDic::ScanByEnumeration(const std::string& target, bool& FlagA, bool& FlagB, bool& FlagC) {
  std::string found;
  while (GetNextWord(found, FlagA, FlagB, FlagC) && found < target) {
  }
  return found == target;
}

void TDic::ScanWordAt(std::int32_t position, std::size_t length, std::string& word) const {
  word.resize(length);
  std::size_t known = length;  // the letters from here on are in place
  for (std::int32_t at = position; at > ScanBasePosition && known > 0; --at) {
    const std::size_t shared = ScanShares[static_cast<std::size_t>(at - ScanBasePosition - 1)];
    // This entry's tail holds the letters from its shared count on; those that the
    // later entries took from it end where they begin.
    if (shared < known) {
      std::copy_n(WordList.At(at).data() + 1, known - shared, word.begin() + static_cast<std::ptrdiff_t>(shared));
      known = shared;
    }
  }
  std::copy_n(ScanBase.begin(), known, word.begin());
}

bool TDic::ScanToTarget(const std::string& target, bool& FlagA, bool& FlagB, bool& FlagC) {
  const std::int32_t blockStart = LetterIndex[static_cast<std::size_t>(IndexSlot(FirstLetter))];
  const auto checkpoint = Checkpoints.Find(WordList, FirstLetter, blockStart, EnumerationEnd(), target);
  ScanBasePosition = Position;
  ScanBase.clear();
  ScanShares.clear();
  int flagByte = -1;  // of the last entry read; none yet
  if (checkpoint) {
    // Every entry up to the checkpoint is smaller than the target: resume the scan
    // as it stands after reading the checkpoint's entry.
    ScanBasePosition = checkpoint->Position;
    ScanBase.assign(checkpoint->Word);
    flagByte = checkpoint->FlagByte;
  }
  const std::int32_t end = std::min(EnumerationEnd(), WordList.Count());
  const std::size_t wanted = MinLength;  // MaxLength too
  const auto lastLetter = static_cast<unsigned char>(LastLetter);
  std::int32_t position = ScanBasePosition;
  std::size_t length = ScanBase.size();  // of the word at position
  while (++position >= 0 && position < end) {
    const std::string_view entry = WordList.At(position);
    const int entryFlags = FirstByte(entry);
    const std::size_t shared = std::min<std::size_t>(entryFlags & DictEntry::kSharedMask, length);
    const std::string_view tail = entry.empty() ? std::string_view() : entry.substr(1);
    const std::size_t newLength = shared + tail.size();
    ScanShares.push_back(static_cast<std::uint8_t>(shared));
    flagByte = entryFlags;
    // A word that shares letters begins like the one before, which did not end the
    // scan (nor does the checkpoint's); an empty word has no first letter.
    const bool beyondLetter = shared == 0 && !tail.empty() && static_cast<unsigned char>(tail[0]) > lastLetter;
    if (beyondLetter || newLength == wanted) {
      // The word before in full, and this one from it.
      ScanWordAt(position - 1, length, PreviousWord);
      CurrentWord.assign(PreviousWord, 0, shared).append(tail);
      const int order = beyondLetter ? -1 : CurrentWord.compare(target);
      if (beyondLetter || order >= 0) return FinishScan(position, flagByte, FlagA, FlagB, FlagC, order == 0);
      // Smaller: rebuild later words from this one.
      ScanBase.swap(CurrentWord);
      ScanBasePosition = position;
      ScanShares.clear();
    }
    length = newLength;
  }
  ScanWordAt(position - 1, length, PreviousWord);
  CurrentWord.clear();
  return FinishScan(position, flagByte, FlagA, FlagB, FlagC, false);
}

namespace {

using ByteBlocks::AllSmallLetters;
using ByteBlocks::CompareBytes;

// Sets word to the n bytes at from, keeping its room.
inline void SetWord(std::string& word, const char* from, std::size_t n) {
  if (n > word.capacity() || n > 16) {
    word.assign(from, n);
    return;
  }
  word.resize(n);
  ByteBlocks::CopySmall(word.data(), from, n);
}

}  // namespace

bool TDic::JumpToTarget(const std::string& target, const TLookupCheckpoints::TOrderedSpan& span,
                        std::int32_t blockStart, std::int32_t blockEnd, bool& FlagA, bool& FlagB, bool& FlagC) {
  const std::size_t length = target.size();
  if (CursorWord.size() < span.Longest + TDecodeCursor::kSlack) CursorWord.resize(span.Longest + TDecodeCursor::kSlack);
  const TWordList::TEntries entries = WordList.Entries();
  TDecodeCursor cursor(entries, CursorWord.data());
  // The cursor at the checkpoint at or before position, or at the empty word before
  // the block.
  const auto startAtCheckpoint = [&](std::int32_t position) {
    if (position < blockStart) {
      cursor.Started(blockStart - 1, 0);
      return;
    }
    const TLookupCheckpoints::TSpelt checkpoint = Checkpoints.SpellCheckpoint(target[0], position, cursor.Buffer());
    cursor.Started(checkpoint.Position, checkpoint.Length);
  };
  startAtCheckpoint(span.Anchor);
  // The scan passes over every word of another length; of the target's length it
  // stops at the first that is not smaller. Only those before OpenEnd need a look.
  std::int32_t stop = blockEnd;
  for (const std::uint16_t* next = span.Next; next != span.Last; ++next) {
    const std::int32_t candidate = blockStart + *next;
    if (candidate >= span.OpenEnd) {
      stop = candidate;
      break;
    }
    cursor.StepTo(candidate - 1);
    // The candidate is the cursor's first letters and its entry's tail.
    const std::string_view before = cursor.Word();
    const std::string_view entry = entries.At(candidate);
    const std::size_t shared = std::min<std::size_t>(FirstByte(entry) & DictEntry::kSharedMask, before.size());
    int order = CompareBytes(before.data(), target.data(), shared);
    if (order == 0) order = CompareBytes(entry.data() + 1, target.data() + shared, length - shared);
    if (order >= 0) {
      SetWord(PreviousWord, before.data(), before.size());
      cursor.Step();
      SetWord(CurrentWord, cursor.Word().data(), length);
      return FinishScan(candidate, FirstByte(entry), FlagA, FlagB, FlagC, order == 0);
    }
    cursor.Step();
  }
  // Where the scan stops: the word before and the word there, or at the end of the
  // block the last word and none. The word before is decoded on from where the
  // cursor is when that lies after the checkpoint before it, else from that checkpoint.
  const std::int32_t before = stop - 1;
  const std::int32_t base =
      before < blockStart ? blockStart - 1
                          : blockStart + (before - blockStart) / TLookupCheckpoints::kSpacing * TLookupCheckpoints::kSpacing;
  if (cursor.Position() < base || cursor.Position() > before) startAtCheckpoint(before);
  cursor.StepTo(before);
  SetWord(PreviousWord, cursor.Word().data(), cursor.Word().size());
  if (stop == blockEnd) {
    CurrentWord.clear();
    return FinishScan(blockEnd, FirstByte(entries.At(blockEnd - 1)), FlagA, FlagB, FlagC, false);
  }
  cursor.Step();
  const std::string_view word = cursor.Word();
  SetWord(CurrentWord, word.data(), word.size());
  return FinishScan(stop, FirstByte(entries.At(stop)), FlagA, FlagB, FlagC,
                    word.size() == length && CompareBytes(word.data(), target.data(), length) == 0);
}

bool TDic::FinishScan(std::int32_t position, int flagByte, bool& FlagA, bool& FlagB, bool& FlagC, bool found) {
  Position = position;
  if (flagByte >= 0) {
    FlagA = (flagByte & DictEntry::kFlagA) != 0;
    FlagB = (flagByte & DictEntry::kFlagB) != 0;
    FlagC = (flagByte & DictEntry::kFlagC) != 0;
  }
  return found;
}

bool TDic::LookupWord(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC) {
  // The word lower-cased and tested as IsLetterWord tests it, in one pass over a
  // buffer that keeps its room from lookup to lookup.
  if (word.empty()) return false;
  const bool small = AllSmallLetters(word);  // the word is its own lower-cased form
  bool letters = small;
  if (!small) {
    LookupTarget.assign(word);
    letters = true;
    for (char& byte : LookupTarget) {
      byte = AsciiLower(byte);
      letters &= IsWordLetter(static_cast<unsigned char>(byte));
    }
  }
  // The scan rewrites CurrentWord and PreviousWord: a target that is one of them is
  // taken as a copy.
  const bool own = &word == &CurrentWord || &word == &PreviousWord;
  if (small && own) LookupTarget.assign(word);
  const std::string& target = small && !own ? word : LookupTarget;
  if (!AllowNonLetters && (!letters || target.size() > static_cast<std::size_t>(std::max(LongestLength, 0))))
    return false;
  SaveRange();
  // A block wholly in order is looked up where the scan would stop; the range that
  // the scan would set and then put back is left as it is.
  const auto letter = static_cast<unsigned char>(target[0]);
  if (IsWordLetter(letter)) {
    if (IndexStale) BuildIndex();
    const std::size_t slot = letter - 'a';
    const std::int32_t blockStart = LetterIndex[slot];
    const std::int32_t blockEnd = letter == 'z' ? WordList.Count() : LetterIndex[slot + 1];
    TLookupCheckpoints::TOrderedSpan span;
    if (Checkpoints.LocateOrdered(WordList, static_cast<char>(letter), blockStart, blockEnd, target, span))
      return JumpToTarget(target, span, blockStart, blockEnd, FlagA, FlagB, FlagC);
  }
  const auto length = static_cast<std::uint8_t>(target.size() & 0xFF);
  const bool accepted = ApplyRange(target[0], length, target[0], length);
  // A range refused (a first letter outside a..z, with AllowNonLetters) still
  // leaves the enumeration one step on.
  const bool result = accepted ? ScanToTarget(target, FlagA, FlagB, FlagC) : ScanByEnumeration(target, FlagA, FlagB, FlagC);
  RestoreRange();
  return result;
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
