// Writes the larger seed inputs of the fuzz targets into a directory: word lists of
// a thousand words and more, made by a fixed pseudo-random generator, so that an
// import reaches the bucketed sort of long lists from the first run. They are made
// at build time and never kept in the repository.
// Usage: MakeFuzzSeeds <import|dict> <directory>
// "import" writes plain text as it is; "dict" puts the dictionary target's five
// control bytes in front (plain text forced, a range from a to z) and adds a
// compressed list.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct TListShape {
  const char* Name;
  int Words;
  const char* Letters;    // the letters words are made of
  int MaxLength;
  int LongPrefixPercent;  // words that begin with a shared 14-letter stem
  int CapitalPercent;
  const char* Separators; // chosen at random between words
  bool ByteOrderMark;
};

const TListShape kShapes[] = {
    {"many_short", 3000, "abcz", 6, 0, 10, " \n,\r\n", false},
    {"shared_stems", 1500, "aeinrst", 12, 60, 0, "\r\n", false},
    {"mixed_breaks", 1200, "abcdefghijklmnopqrstuvwxyz", 9, 20, 30, " \r\n\r\t.1\xC3\x9A-'", true},
    {"long_words", 1100, "abyz", 40, 40, 5, "\n \n", false},
};

std::string Word(std::mt19937& random, const TListShape& shape) {
  const std::string letters = shape.Letters;
  std::string word;
  if (static_cast<int>(random() % 100) < shape.LongPrefixPercent) word = "uncharacterist";
  const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(shape.MaxLength));
  for (int i = 0; i < length; ++i) word += letters[random() % letters.size()];
  if (random() % 200 == 0) word += std::string(240 + random() % 40, letters[0]);  // beyond 255 letters, now and then
  if (static_cast<int>(random() % 100) < shape.CapitalPercent) word[0] = static_cast<char>(word[0] - 32);
  return word;
}

std::string PlainList(const TListShape& shape, std::vector<std::string>& words) {
  std::mt19937 random(2026);
  std::string text = shape.ByteOrderMark ? "\xEF\xBB\xBF" : "";
  const std::string separators = shape.Separators;
  for (int i = 0; i < shape.Words; ++i) {
    const std::string word = Word(random, shape);
    words.push_back(word);
    text += word;
    text += separators[random() % separators.size()];
    if (i == shape.Words - 20 && shape.ByteOrderMark) text += "rest\x1Aof the line\n";  // Ctrl+Z inside a line
  }
  return text;
}

// The words lower-cased, sorted and without duplicates, one entry a line: a flag
// byte 0x80 plus the letters shared with the word before (at most 15), then the rest.
std::string CompressedList(const std::vector<std::string>& words) {
  std::set<std::string> sorted;
  for (std::string word : words) {
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    sorted.insert(word);
  }
  std::string text, previous;
  for (const std::string& word : sorted) {
    std::size_t shared = 0;
    while (shared < 15 && shared < previous.size() && shared < word.size() && previous[shared] == word[shared]) ++shared;
    text += static_cast<char>(0x80 + shared);
    text += word.substr(shared);
    text += "\r\n";
    previous = word;
  }
  return text;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3 || (std::string(argv[1]) != "import" && std::string(argv[1]) != "dict")) {
    std::fprintf(stderr, "usage: %s <import|dict> <directory>\n", argv[0]);
    return 2;
  }
  const bool dict = std::string(argv[1]) == "dict";
  const std::string directory = argv[2];
  // Control byte 2 (plain text), then the range a..z, lengths 1..255.
  const std::string header = dict ? std::string("\x02" "a\x01z\xFF", 5) : "";
  std::vector<std::string> all;
  for (const TListShape& shape : kShapes) {
    std::vector<std::string> words;
    if (!Write(directory + "/" + shape.Name, header + PlainList(shape, words))) return 1;
    all.insert(all.end(), words.begin(), words.end());
  }
  if (dict) {
    all.resize(2500);
    if (!Write(directory + "/compressed_large", std::string("\x01" "a\x01z\xFF", 5) + CompressedList(all))) return 1;
  }
  return 0;
}
