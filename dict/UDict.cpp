// Placeholder until the dictionary lands.
#include "UDict.h"

TDic* MainDic = nullptr;
TDic* SpareDic = nullptr;

TDic::TDic(bool) {}
bool TDic::IsWord(const std::string&) { return false; }
void TDic::LoadLargeDictionary() {}
void TDic::LoadDictionary(const std::string&) {}

namespace UDict {
void Initialization() {
  MainDic = new TDic(false);
  SpareDic = new TDic(false);
}
void Finalization() {}
}  // namespace UDict
