// The word dictionary: front-coded entries, the dictionary object TDic with its
// first-letter index, enumeration and lookup, loading and saving of dictionary files,
// and the two global dictionaries.
#pragma once

#include <string>

class TDic {
 public:
  explicit TDic(bool AllowNonLetters);

  bool IsWord(const std::string& word);
  void LoadLargeDictionary();
  void LoadDictionary(const std::string& fileName);
};

extern TDic* MainDic;
extern TDic* SpareDic;

namespace UDict {
void Initialization();  // creates MainDic, then SpareDic
void Finalization();    // frees nothing: both dictionaries live until the program ends
}  // namespace UDict
