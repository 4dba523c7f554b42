// The word dictionary: the dictionary object TDic with its first-letter index, its
// range-limited enumeration and its lookup, the loading and saving of dictionary
// files, the hidden form that holds the file dialog, and the two global dictionaries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DictEntry.h"
#include "LookupCheckpoints.h"
#include "Platform.h"
#include "WordList.h"

class TDic {
 public:
  explicit TDic(bool AllowNonLetters);

  // Index from 'a' to '{' (the character after 'z') of a letter's slot in LetterIndex.
  static constexpr int kIndexSize = 27;
  static int IndexSlot(char letter) { return static_cast<unsigned char>(letter) - 'a'; }

  TWordList WordList;
  char FirstLetter = 0;
  char LastLetter = 0;
  std::uint8_t MinLength = 0;
  std::uint8_t MaxLength = 0;
  char SavedFirstLetter = 0;
  char SavedLastLetter = 0;
  std::uint8_t SavedMinLength = 0;
  std::uint8_t SavedMaxLength = 0;
  std::int32_t Position = -1;
  std::string CurrentWord;
  std::string PreviousWord;
  std::array<std::int32_t, kIndexSize> LetterIndex{};  // slot 0 is 'a', slot 26 is '{'
  std::int32_t FlagACount = 0;
  std::int32_t FlagBCount = 0;
  std::int32_t FlagCCount = 0;
  std::int32_t WordCount = 0;
  bool Modified = false;
  bool AllowNonLetters;
  bool IndexStale = true;
  std::string ProgramDir;
  std::int32_t LongestLength = 0;
  bool Loaded = false;
  std::string FileName;
  std::string SmallDicPath;
  std::string MediumDicPath;
  std::string LargeDicPath;

  // Index and enumeration.
  void BuildIndex();
  void SetRange(char firstLetter, std::uint8_t minLength, char lastLetter, std::uint8_t maxLength);
  void SaveRange();
  void RestoreRange();
  bool GetNextWord(std::string& word, bool& FlagA, bool& FlagB, bool& FlagC);

  // Lookup.
  bool IsLetterWord(const std::string& word) const;
  bool LookupWord(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC);
  bool IsWord(const std::string& word);
  // The lookup scanning its letter's block from the start, without the checkpoints:
  // the reference that LookupWord's results and state must equal.
  bool LookupWordByFullScan(const std::string& word, bool& FlagA, bool& FlagB, bool& FlagC);

  // Files.
  void LoadDictionary(const std::string& fileName);
  void LoadLargeDictionary();
  // The user's own choice of the large dictionary: the open dialog, titled as for a
  // load without a name, then the chosen file loaded and, once loaded, remembered
  // as "Large Dictionary" for the next start (in the user's settings when the
  // program's folder does not take the write). Returns whether a file was chosen
  // and loaded; a cancelled dialog changes nothing. A load that fails raises, as
  // LoadDictionary does.
  bool ChooseLargeDictionary();
  Platform::TModalResult QuerySave();
  void SaveDictionary(const std::string& fileName);

 private:
  bool ApplyRange(char firstLetter, std::uint8_t minLength, char lastLetter, std::uint8_t maxLength);
  std::int32_t EnumerationEnd() const;
  // The lookup's loop as the enumeration runs it, GetNextWord after GetNextWord.
  bool ScanByEnumeration(const std::string& target, bool& FlagA, bool& FlagB, bool& FlagC);
  // The enumeration loop of a lookup, from the range just applied for target: it stops
  // where GetNextWord's loop would and leaves the same state. It starts after the
  // last checkpoint smaller than target and follows only the entries' lengths and
  // shared counts; the words of the target's length, and at the end CurrentWord and
  // PreviousWord, are rebuilt from those counts (ScanWordAt).
  bool ScanToTarget(const std::string& target, bool& FlagA, bool& FlagB, bool& FlagC);
  // The word of the given length at position, which lies between ScanBasePosition
  // and the last entry the scan has read: walking back to the base, each entry
  // supplies the letters from its shared count up to where the later ones begin.
  void ScanWordAt(std::int32_t position, std::size_t length, std::string& word) const;
  // The lookup in a block wholly in order: the checkpoints and the words listed by
  // length give where the scan would stop, and only the few entries after the
  // checkpoint before the target, and those before the stop, are decoded.
  bool JumpToTarget(const std::string& target, const TLookupCheckpoints::TOrderedSpan& span,
                    std::int32_t blockStart, std::int32_t blockEnd, bool& FlagA, bool& FlagB, bool& FlagC);
  // Leaves the scan at position with the flags of its last entry read (flagByte, or
  // none when negative); returns found.
  bool FinishScan(std::int32_t position, int flagByte, bool& FlagA, bool& FlagB, bool& FlagC, bool found);
  void ImportPlainText(std::string_view text);
  // Fills WordList from the file's bytes, of either kind; true when it has also made
  // the index, as BuildIndex would, while taking the lines of a compressed file.
  bool TakeFile(Platform::TLargeString bytes);
  // Takes a compressed file's lines as WordList and makes the index from each entry
  // as it is taken, while its bytes are fresh in the cache.
  void TakeCompressedLines(Platform::TLargeString bytes);
  // The index from the entries that forEachEntry(take) hands to take(position, entry),
  // all of WordList's in order; what BuildIndex makes.
  template <class ForEachEntry>
  void MakeIndex(ForEachEntry&& forEachEntry);
  bool SaveUnlessDeclined(const std::string& fileName);
  // Writes LargeDicPath to "Large Dictionary"; a failure is shown, not raised.
  void RememberLargeDictionary();
  void ExportPlainText(const std::string& fileName);

  TLookupCheckpoints Checkpoints;
  // The lookup's scan: the word at ScanBasePosition in full, and the shared count
  // (as decoded, never beyond the word before) of each entry read after it.
  std::int32_t ScanBasePosition = -1;
  std::string ScanBase;
  std::vector<std::uint8_t> ScanShares;
  // The lookup's target, lower-cased; kept for its room.
  std::string LookupTarget;
  // The buffer of JumpToTarget's decoding cursor, kept for its room.
  std::string CursorWord;
};

// The file-open dialog of DicForm: its settings persist between runs.
class TOpenDialog : public Platform::TOpenDialogSettings {
 public:
  // Runs the dialog modally; true when the user chose a file (then in FileName).
  bool Execute();
};

// The hidden form that holds the dictionaries' file dialog. It is never shown; its
// close query offers to save the two global dictionaries.
class TDicForm {
 public:
  TDicForm();
  std::string Caption = "DicForm";
  TOpenDialog OpenDialog1;
  // Sets CanClose to false when the user cancels a save question.
  void FormCloseQuery(void* Sender, bool& CanClose);
};

extern TDic* MainDic;
extern TDic* SpareDic;
// Created on first need; lives as long as the main window, whose destructor calls
// FreeDicForm().
extern TDicForm* DicForm;
void FreeDicForm();

namespace UDict {
void Initialization();  // creates MainDic, then SpareDic
void Finalization();    // frees nothing: both dictionaries live until the program ends
}  // namespace UDict
