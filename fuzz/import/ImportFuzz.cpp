// Fuzzes the plain-text import against a plain model: arbitrary text is imported,
// and the entries must be exactly those of the model's words (lines split by the
// plain-text rules, every run of letters a word, collected in a std::set), front-
// coded in order. The list is then saved compressed and as ".txt", both files are
// read back, and each must give the same words again.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzServices.h"
#include "UDict.h"

namespace {

using Fuzzing::Check;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words of a plain-text list, written from the rules rather than from the
// import: a leading byte-order mark is passed over; lines end at LF; every CR is
// dropped from its line; Ctrl+Z as a line's first byte ends the text, and later in
// a line ends the line; A..Z are lower-cased and each run of a..z is a word.
std::set<std::string> ModelWords(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::set<std::string> words;
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    std::string line(text.substr(0, lineFeed));
    text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
    if (!line.empty() && line.front() == 26) break;
    line = line.substr(0, line.find('\x1A'));
    std::erase(line, '\r');
    std::string word;
    for (char c : line + ",") {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c >= 'a' && c <= 'z') {
        word += c;
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
  return words;
}

// The entries of the sorted words: a flag byte of 0x80 plus the letters shared with
// the word before, at most 15, followed by the rest of the word.
std::vector<std::string> ModelEntries(const std::vector<std::string>& words) {
  std::vector<std::string> entries;
  std::string previous;
  for (const std::string& word : words) {
    std::size_t shared = 0;
    while (shared < 15 && shared < previous.size() && shared < word.size() && previous[shared] == word[shared]) ++shared;
    entries.push_back(static_cast<char>(0x80 + shared) + word.substr(shared));
    previous = word;
  }
  return entries;
}

std::vector<std::string> Entries(const TDic& dic) {
  std::vector<std::string> entries;
  for (int i = 0; i < dic.WordList.Count(); ++i) entries.emplace_back(dic.WordList[i]);
  return entries;
}

// The words of the list, decoded one after the other from the first entry.
std::vector<std::string> DecodedWords(const TDic& dic) {
  std::vector<std::string> words;
  std::string previous, word;
  bool a, b, c;
  for (int i = 0; i < dic.WordList.Count(); ++i) {
    DecodeEntry(previous, std::string(dic.WordList[i]), a, b, c, word);
    Check(!a && !b && !c);
    words.push_back(word);
    previous = word;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void CheckLookups(TDic& dic, const std::vector<std::string>& words, const std::set<std::string>& model) {
  // A spread of the words, and each changed a little; words beyond 255 letters are
  // never found, as the range keeps only the low 8 bits of a length.
  const std::size_t step = std::max<std::size_t>(1, words.size() / 64);
  for (std::size_t i = 0; i < words.size(); i += step) {
    const std::string& word = words[i];
    Check(dic.IsWord(word) == (word.size() <= 255));
    for (const std::string& probe : {word + "a", word.substr(0, word.size() - 1), std::string(1, static_cast<char>(word[0] - 32)) + word.substr(1)}) {
      std::string lower = probe;
      if (!lower.empty()) lower[0] = static_cast<char>(lower[0] | 0x20);
      Check(dic.IsWord(probe) == (model.count(lower) > 0 && lower.size() <= 255));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzzing::TFuzzServices& services = Fuzzing::Services();
  services.Contents.clear();
  std::string text(reinterpret_cast<const char*>(data), size);
  // A first byte of 128 or more makes a compressed file, unless it begins the
  // byte-order mark; an empty first line keeps the text plain and adds no word.
  if (!text.empty() && static_cast<unsigned char>(text[0]) >= 0x80 && text.substr(0, 3) != kByteOrderMark)
    text.insert(0, "\n");
  services.Contents["/fuzz/in.txt"] = text;

  const std::set<std::string> model = ModelWords(text);
  const std::vector<std::string> words(model.begin(), model.end());
  TDic dic(false);
  dic.LoadDictionary("/fuzz/in.txt");
  Check(dic.Loaded && !dic.Modified);
  Check(Entries(dic) == ModelEntries(words));
  Check(DecodedWords(dic) == words);
  Check(dic.WordCount == static_cast<int>(words.size()));
  std::size_t longest = 0;
  for (const std::string& word : words) longest = std::max(longest, word.size());
  Check(dic.LongestLength == static_cast<int>(longest));
  CheckLookups(dic, words, model);

  // The compressed file: every entry and CR LF; read back, the same entries.
  dic.SaveDictionary("/fuzz/out.dic");
  Check(services.Contents["/fuzz/out.dic"] == Joined(ModelEntries(words)));
  TDic compressed(false);
  compressed.LoadDictionary("/fuzz/out.dic");
  Check(DecodedWords(compressed) == words);

  // The text file: the words of 1 to 255 letters, one a line; read back, those words.
  std::vector<std::string> exported;
  std::copy_if(words.begin(), words.end(), std::back_inserter(exported), [](const std::string& w) { return w.size() <= 255; });
  dic.SaveDictionary("/fuzz/out.txt");
  Check(services.Contents["/fuzz/out.txt"] == Joined(exported));
  TDic plain(false);
  plain.LoadDictionary("/fuzz/out.txt");
  Check(DecodedWords(plain) == exported);
  return 0;
}
