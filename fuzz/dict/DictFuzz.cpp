// Fuzzes the dictionary with arbitrary bytes loaded as a dictionary file of either
// kind: the load, the index, an enumeration with a range drawn from the input, and
// lookups, whose checkpointed form must agree with the full scan in every result
// and every piece of state. A compressed save read back must give the same entries.
//
// Input: a control byte (bit 0: force a compressed file, bit 1: force plain text,
// bit 2: allow non-letters), four range bytes (first letter, minimum length, last
// letter, maximum length), then the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FuzzServices.h"
#include "UDict.h"

namespace {

using Fuzzing::Check;
using Fuzzing::Services;
using Fuzzing::TFuzzServices;

void CompareLookups(TDic& fast, TDic& full, const std::string& word) {
  bool fa = true, fb = false, fc = true, ra = true, rb = false, rc = true;
  const bool fastResult = fast.LookupWord(word, fa, fb, fc);
  const bool fullResult = full.LookupWordByFullScan(word, ra, rb, rc);
  Check(fastResult == fullResult && fa == ra && fb == rb && fc == rc);
  Check(fast.Position == full.Position && fast.CurrentWord == full.CurrentWord &&
        fast.PreviousWord == full.PreviousWord);
  Check(fast.FirstLetter == full.FirstLetter && fast.LastLetter == full.LastLetter &&
        fast.MinLength == full.MinLength && fast.MaxLength == full.MaxLength);
}

std::vector<std::string> Entries(const TDic& dic) {
  std::vector<std::string> entries;
  for (int i = 0; i < dic.WordList.Count(); ++i) entries.emplace_back(dic.WordList[i]);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  TFuzzServices& services = Services();
  services.Contents.clear();
  const std::uint8_t control = data[0];
  std::string content(reinterpret_cast<const char*>(data) + 5, size - 5);
  if (!content.empty() && (control & 1)) content[0] = static_cast<char>(content[0] | 0x80);
  if (!content.empty() && (control & 2)) content[0] = static_cast<char>(content[0] & 0x7F);
  services.Contents["/fuzz/in.dic"] = content;
  const bool allowNonLetters = (control & 4) != 0;

  TDic fast(allowNonLetters), full(allowNonLetters);
  // Before any range: nothing to find, nothing read outside the index.
  std::string word;
  bool a, b, c;
  Check(!fast.GetNextWord(word, a, b, c));
  Check(!full.GetNextWord(word, a, b, c));
  fast.LoadDictionary("/fuzz/in.dic");
  full.LoadDictionary("/fuzz/in.dic");
  Check(fast.Loaded && fast.WordCount == fast.WordList.Count());

  // An enumeration with the input's range; its words and bits of the input are looked up.
  // Both dictionaries go through the same calls, so that their states stay comparable.
  std::vector<std::string> probes;
  for (TDic* dic : {&fast, &full}) {
    dic->SetRange(static_cast<char>(data[1]), data[2], static_cast<char>(data[3]), data[4]);
    probes.clear();
    for (int steps = 0; steps < 5000 && dic->GetNextWord(word, a, b, c); ++steps)
      if (probes.size() < 300) probes.push_back(word);
  }
  for (std::size_t start = 0; start + 1 < content.size() && probes.size() < 600; start += 7)
    probes.push_back(content.substr(start, 1 + (static_cast<unsigned char>(content[start]) % 12)));
  for (const std::string& probe : probes) {
    CompareLookups(fast, full, probe);
    if (!probe.empty()) CompareLookups(fast, full, probe + "a");
  }

  // Saving: a compressed file reads back as the same entries when it is taken for a
  // compressed file again; the export runs to its end.
  fast.SaveDictionary("/fuzz/out.dic");
  const std::vector<std::string> before = Entries(fast);
  if (!before.empty() && !before.front().empty() && static_cast<unsigned char>(before.front()[0]) >= 0x80) {
    TDic reread(allowNonLetters);
    reread.LoadDictionary("/fuzz/out.dic");
    Check(Entries(reread) == before);
  }
  fast.SaveDictionary("/fuzz/out.txt");
  return 0;
}
