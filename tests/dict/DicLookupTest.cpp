// The dictionary object: construction, letter index, enumeration and lookup, and the
// lookup's checkpoints compared with the full scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "FakePlatform.h"
#include "MemoryFiles.h"
#include "UDict.h"

namespace {

using Words = std::vector<std::string>;

struct TFlagged {
  std::string Word;
  bool A = false, B = false, C = false;
};

// Encodes the words in the order given (each against the one before) and indexes them.
void Fill(TDic& dic, const std::vector<TFlagged>& words) {
  std::string previous, entry;
  for (const TFlagged& w : words) {
    EncodeEntry(previous, w.Word, w.A, w.B, w.C, entry);
    dic.WordList.Add(entry);
    previous = w.Word;
  }
  dic.BuildIndex();
}

void Fill(TDic& dic, const Words& words) {
  std::vector<TFlagged> flagged;
  for (const std::string& w : words) flagged.push_back({w});
  Fill(dic, flagged);
}

Words Enumerate(TDic& dic, char first, int minLength, char last, int maxLength) {
  dic.SetRange(first, static_cast<std::uint8_t>(minLength), last, static_cast<std::uint8_t>(maxLength));
  Words words;
  std::string word;
  bool a, b, c;
  while (dic.GetNextWord(word, a, b, c)) words.push_back(word);
  return words;
}

int Slot(char letter) { return TDic::IndexSlot(letter); }

class DicTest : public ::testing::Test {
 protected:
  Testing::TMemoryFiles files;
  Testing::TFakePlatform platform;
};

TEST_F(DicTest, ConstructionReadsThePathsOfDicIniAndKeepsOnlyExistingFiles) {
  files.Contents["/prog/Dic.ini"] =
      "[files]\r\n small dictionary = /d/small.dic \r\nMedium Dictionary=/d/none.dic\r\n";
  files.Contents["/d/small.dic"] = "";
  files.Contents["/prog/Full.Dic"] = "";
  const TDic dic(true);
  EXPECT_EQ(dic.ProgramDir, "/prog/");
  EXPECT_EQ(dic.SmallDicPath, "/d/small.dic");
  EXPECT_EQ(dic.MediumDicPath, "");  // named in the file, but missing
  EXPECT_EQ(dic.LargeDicPath, "/prog/Full.Dic");  // the default
  EXPECT_TRUE(dic.AllowNonLetters);
  EXPECT_EQ(dic.Position, -1);
  EXPECT_TRUE(dic.IndexStale);
  EXPECT_FALSE(dic.Loaded || dic.Modified);
  EXPECT_EQ(dic.LongestLength, 0);
  EXPECT_EQ(files.Written.size(), 0u);
}

TEST_F(DicTest, InitializationCreatesBothGlobalDictionaries) {
  UDict::Initialization();
  ASSERT_NE(MainDic, nullptr);
  ASSERT_NE(SpareDic, nullptr);
  EXPECT_NE(MainDic, SpareDic);
  EXPECT_FALSE(MainDic->AllowNonLetters || SpareDic->AllowNonLetters);
  UDict::Finalization();
  delete MainDic;
  delete SpareDic;
  MainDic = SpareDic = nullptr;
}

TEST_F(DicTest, IndexCountsFlagsLengthsAndLetterStarts) {
  TDic dic(false);
  Fill(dic, std::vector<TFlagged>{{"cab", true}, {"cat", false, true, true}, {"cats"},
                                  {"ewe", true, true}, {"uncharacteristically"}, {"xi", false, false, true}});
  EXPECT_EQ(dic.WordCount, 6);
  EXPECT_EQ(dic.FlagACount, 2);
  EXPECT_EQ(dic.FlagBCount, 2);
  EXPECT_EQ(dic.FlagCCount, 2);
  EXPECT_EQ(dic.LongestLength, 20);  // 15 shared at most: the length is count + tail
  EXPECT_FALSE(dic.IndexStale);
  const std::pair<char, int> starts[] = {{'a', 0}, {'b', 0}, {'c', 0}, {'d', 3}, {'e', 3}, {'f', 4},
                                         {'u', 4}, {'v', 5}, {'x', 5}, {'y', 6}, {'z', 6}, {'{', 6}};
  for (const auto& [letter, start] : starts) EXPECT_EQ(dic.LetterIndex[Slot(letter)], start) << letter;
}

TEST_F(DicTest, IndexOfAnEmptyListIsAllZero) {
  TDic dic(false);
  dic.BuildIndex();
  for (int slot = 0; slot < TDic::kIndexSize; ++slot) EXPECT_EQ(dic.LetterIndex[slot], 0);
  EXPECT_EQ(Enumerate(dic, 'a', 0, 'z', 255), Words{});
}

TEST_F(DicTest, IndexOfMalformedListsStaysWithinItsSlots) {
  // Unsorted letters set no slot going down; capitals and bytes beyond 'z' come
  // before or after the letters; letterless entries stay in their block.
  struct Case { std::vector<std::string> entries; std::vector<std::pair<char, int>> starts; };
  const Case cases[] = {
      {{"\x80" "cat", "\x80" "ant", "\x80" "bee"}, {{'a', 0}, {'b', 2}, {'c', 3}, {'d', 3}, {'{', 3}}},
      {{"\x80" "Zoo", "\x80" "apple", "\x80" "\xE9t\xE9"}, {{'a', 1}, {'b', 2}, {'z', 2}, {'{', 2}}},
      {{"\x80" "apple", "", "\x80", "\x80" "bee"}, {{'a', 0}, {'b', 3}, {'c', 4}, {'{', 4}}},
      // A first entry that claims shared letters still opens the first block.
      {{"\x83" "cat", "\x80" "bee"}, {{'a', 0}, {'b', 1}, {'c', 2}, {'{', 2}}},
  };
  for (const Case& c : cases) {
    TDic dic(false);
    for (const std::string& entry : c.entries) dic.WordList.Add(entry);
    dic.BuildIndex();
    for (const auto& [letter, start] : c.starts) EXPECT_EQ(dic.LetterIndex[Slot(letter)], start) << letter;
  }
}

TEST_F(DicTest, EnumeratesWithinLetterAndLengthRanges) {
  TDic dic(false);
  Fill(dic, Words{"ant", "antelope", "bee", "cat", "cats", "cattle", "dog", "eel"});
  struct Case { char first; int min; char last; int max; Words words; };
  const Case cases[] = {
      {'a', 1, 'z', 255, {"ant", "antelope", "bee", "cat", "cats", "cattle", "dog", "eel"}},
      {'b', 3, 'd', 3, {"bee", "cat", "dog"}},
      {'C', 4, 'C', 6, {"cats", "cattle"}},       // capitals as small letters
      {'d', 1, 'c', 255, {}},                     // first after last
      {'a', 9, 'z', 2, {}},                       // minimum above maximum
      {'f', 1, 'z', 255, {}},                     // no words from 'f' on
      {'1', 1, 'z', 255, {}},                     // not a letter
      {'a', 1, '\xE9', 255, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Enumerate(dic, c.first, c.min, c.last, c.max), c.words) << c.first << ".." << c.last;
}

TEST_F(DicTest, RefusedRangeKeepsTheRangeAndEndsTheEnumeration) {
  TDic dic(false);
  Fill(dic, Words{"ant", "bee"});
  dic.SetRange('a', 2, 'b', 4);
  dic.SaveRange();
  dic.SetRange('?', 1, 'z', 9);
  EXPECT_EQ(dic.FirstLetter, 'a');
  EXPECT_EQ(dic.LastLetter, 'b');
  EXPECT_EQ(dic.MinLength, 2);
  EXPECT_EQ(dic.MaxLength, 4);
  EXPECT_EQ(dic.SavedLastLetter, 'b');
  EXPECT_EQ(dic.Position, 2);
  std::string word = "kept";
  bool a, b, c;
  EXPECT_FALSE(dic.GetNextWord(word, a, b, c));
  EXPECT_EQ(word, "kept");
}

TEST_F(DicTest, GetNextWordBeforeAnyRangeFindsNothing) {
  TDic dic(false);
  Fill(dic, Words{"ant", "bee"});
  std::string word;
  bool a, b, c;
  EXPECT_FALSE(dic.GetNextWord(word, a, b, c));
  EXPECT_EQ(dic.LastLetter, 0);
}

TEST_F(DicTest, FirstRangeOnANewDictionaryBuildsTheIndex) {
  TDic dic(false);
  dic.WordList.Add("\x80" "ant");
  dic.WordList.Add("\x80" "bee");
  EXPECT_EQ(Enumerate(dic, 'b', 1, 'z', 255), Words{"bee"});
  EXPECT_FALSE(dic.IndexStale);
}

TEST_F(DicTest, EnumerationEndsWhenTheListShrankBelowItsIndex) {
  TDic dic(false);
  Fill(dic, Words{"ant", "bee", "cat"});
  dic.WordList.Clear();  // as a load of a missing file does, without a new index
  EXPECT_EQ(Enumerate(dic, 'a', 1, 'z', 255), Words{});
  EXPECT_FALSE(dic.IsWord("bee"));
}

TEST_F(DicTest, LooksUpWordsAndTheirFlags) {
  TDic dic(false);
  Fill(dic, std::vector<TFlagged>{{"able", true, false, true}, {"cat"}, {"cat", false, true}, {"cats"},
                                  {"dog"}, {"doge", true}, {"xylophone"}});
  bool a = false, b = false, c = false;
  EXPECT_TRUE(dic.LookupWord("able", a, b, c));
  EXPECT_TRUE(a && !b && c);
  EXPECT_TRUE(dic.IsWord("ABLE"));
  EXPECT_TRUE(dic.LookupWord("cat", a, b, c));  // the first of two duplicates
  EXPECT_FALSE(a || b || c);
  EXPECT_TRUE(dic.IsWord("xylophone"));
  const char* absent[] = {"ab1e", "", "ca", "cau", "do", "zebra", "yak", "xylophones", "aaaaaaaaaaa"};
  for (const char* word : absent) EXPECT_FALSE(dic.IsWord(word)) << word;
  // For an absent word the flags are those of the last entry decoded.
  a = b = c = false;
  EXPECT_FALSE(dic.LookupWord("dogs", a, b, c));
  EXPECT_TRUE(a);
}

TEST_F(DicTest, EveryByteOfAWordIsTestedForALetterAtEveryLength) {
  // The letters test reads a word in blocks of four and eight bytes: a byte next to
  // a..z, or with its top bit set, is refused (the enumeration is left where it was)
  // in every place of words of 1 to 20 letters, and capitals are still taken as their
  // small letters.
  Words words;
  for (std::size_t length = 1; length <= 20; ++length) {
    std::string word;
    for (std::size_t i = 0; i < length; ++i) word += static_cast<char>(i % 2 ? 'z' : 'a' + i % 26);
    words.push_back(word);
  }
  std::sort(words.begin(), words.end());
  TDic dic(false);
  Fill(dic, words);
  for (const std::string& word : words) {
    ASSERT_TRUE(dic.IsWord(word)) << word;
    for (std::size_t at = 0; at < word.size(); ++at) {
      std::string capital = word;
      capital[at] = static_cast<char>(capital[at] - 'a' + 'A');
      EXPECT_TRUE(dic.IsWord(capital)) << capital;
      for (const char bad : {'`', '{', '@', '[', '0', ' ', '\x80', '\xC1', '\xE1', '\xFF'}) {
        std::string changed = word;
        changed[at] = bad;
        dic.SetRange('a', 1, 'z', 255);
        std::string first;
        bool a, b, c;
        ASSERT_TRUE(dic.GetNextWord(first, a, b, c));
        EXPECT_FALSE(dic.IsWord(changed));
        EXPECT_EQ(dic.Position, 0) << word << " with byte " << int(static_cast<unsigned char>(bad)) << " at " << at;
      }
    }
  }
}

TEST_F(DicTest, RefusedWordsLeaveRangeAndEnumerationUntouched) {
  TDic dic(false);
  Fill(dic, Words{"able", "bee", "cat"});
  dic.SetRange('a', 1, 'z', 9);
  std::string word;
  bool a, b, c;
  ASSERT_TRUE(dic.GetNextWord(word, a, b, c));
  for (const char* refused : {"", "ab1e", "toolong", "caf\xC3\xA9"}) {
    EXPECT_FALSE(dic.IsWord(refused));
    EXPECT_EQ(dic.Position, 0);
    EXPECT_EQ(dic.CurrentWord, "able");
    EXPECT_EQ(dic.FirstLetter, 'a');
  }
}

TEST_F(DicTest, LookupRestoresTheRangeButMovesTheEnumeration) {
  TDic dic(false);
  Fill(dic, Words{"able", "bee", "cat", "cod"});
  dic.SetRange('a', 1, 'z', 9);
  ASSERT_TRUE(dic.IsWord("cod"));
  EXPECT_EQ(dic.FirstLetter, 'a');
  EXPECT_EQ(dic.LastLetter, 'z');
  EXPECT_EQ(dic.MaxLength, 9);
  EXPECT_EQ(dic.Position, 3);
  EXPECT_EQ(dic.CurrentWord, "cod");
  EXPECT_EQ(dic.PreviousWord, "cat");
}

TEST_F(DicTest, BeforeAnyLoadEveryWordIsRefused) {
  TDic dic(false);
  EXPECT_FALSE(dic.IsWord("a"));
  EXPECT_FALSE(dic.IsWord("cat"));
}

TEST_F(DicTest, OutOfOrderEntryHidesLaterWordsOfItsLength) {
  TDic dic(false);
  Fill(dic, Words{"cat", "cow", "cab", "cod"});
  EXPECT_TRUE(dic.IsWord("cow"));
  EXPECT_FALSE(dic.IsWord("cab"));  // follows the greater "cow"
  EXPECT_FALSE(dic.IsWord("cod"));
}

TEST_F(DicTest, LongWordsAreFoundButNotBeyond255Letters) {
  TDic dic(false);
  const std::string long16(16, 'q');
  const std::string long17 = long16 + "r";
  const std::string huge(300, 'r');
  Fill(dic, Words{long16, long17, huge});
  EXPECT_EQ(dic.LongestLength, 300);
  EXPECT_TRUE(dic.IsWord(long16));
  EXPECT_TRUE(dic.IsWord(long17));
  EXPECT_FALSE(dic.IsWord(huge));  // the range keeps only the low 8 bits of its length
}

TEST_F(DicTest, NonLetterWordsAreLookedUpWhenAllowed) {
  TDic dic(true);
  dic.WordList.Add("\x80" "a-b");
  dic.BuildIndex();
  EXPECT_TRUE(dic.IsWord("A-B"));
  EXPECT_FALSE(dic.IsWord("-ab"));  // a first character outside a..z gives no range
}

// --- The checkpoints against the full scan --------------------------------------

struct TState {
  bool Result, A, B, C;
  std::int32_t Position;
  std::string Current, Previous;
  char First, Last;
  std::uint8_t Min, Max;
  bool operator==(const TState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TState& s) {
  return out << s.Result << s.A << s.B << s.C << " pos " << s.Position << " [" << s.Current << "] ["
             << s.Previous << "] " << int(s.First) << '-' << int(s.Last) << ' ' << int(s.Min) << '-' << int(s.Max);
}

template <class Lookup>
TState Probe(TDic& dic, const std::string& word, Lookup lookup) {
  TState s{};
  s.A = s.B = s.C = true;  // untouched flags must stay as they were
  s.Result = (dic.*lookup)(word, s.A, s.B, s.C);
  s.Position = dic.Position;
  s.Current = dic.CurrentWord;
  s.Previous = dic.PreviousWord;
  s.First = dic.FirstLetter;
  s.Last = dic.LastLetter;
  s.Min = dic.MinLength;
  s.Max = dic.MaxLength;
  return s;
}

// Builds the same list of entries into two dictionaries and compares the fast and
// the full lookup of every listed word, of its neighbours and of absent words.
void ExpectLookupsMatchTheFullScan(const std::vector<std::string>& entries, const Words& probes,
                                   bool allowNonLetters = false) {
  TDic fast(allowNonLetters), full(allowNonLetters);
  for (const std::string& entry : entries) {
    fast.WordList.Add(entry);
    full.WordList.Add(entry);
  }
  fast.BuildIndex();
  full.BuildIndex();
  for (const std::string& word : probes) {
    const TState expected = Probe(full, word, &TDic::LookupWordByFullScan);
    const TState actual = Probe(fast, word, &TDic::LookupWord);
    ASSERT_EQ(actual, expected) << "looking up \"" << word << '"';
  }
}

std::string RandomWord(std::mt19937& random, int maxLength, const char* letters = "abcdefghijklmnopqrstuvwxyz") {
  const int letterCount = static_cast<int>(std::strlen(letters));
  std::uniform_int_distribution<int> length(1, maxLength), letter(0, letterCount - 1);
  std::string word(static_cast<std::size_t>(length(random)), 'a');
  for (char& c : word) c = letters[letter(random)];
  return word;
}

std::vector<std::string> Encode(const std::vector<TFlagged>& words) {
  std::vector<std::string> entries;
  std::string previous, entry;
  for (const TFlagged& w : words) {
    EncodeEntry(previous, w.Word, w.A, w.B, w.C, entry);
    entries.push_back(entry);
    previous = w.Word;
  }
  return entries;
}

// The listed words, their prefixes and extensions, and random absent words.
Words Probes(const std::vector<TFlagged>& words, std::mt19937& random) {
  Words probes;
  for (const TFlagged& w : words) {
    probes.push_back(w.Word);
    probes.push_back(w.Word.substr(0, w.Word.size() / 2 + 1));
    probes.push_back(w.Word + "a");
    probes.push_back(w.Word + "zz");
    std::string changed = w.Word;
    changed.back() = changed.back() == 'a' ? 'b' : static_cast<char>(changed.back() - 1);
    probes.push_back(changed);
  }
  for (int i = 0; i < 500; ++i) probes.push_back(RandomWord(random, 20, "abcdez"));
  return probes;
}

std::vector<TFlagged> GeneratedWords(std::mt19937& random, int count, int maxLength) {
  std::vector<TFlagged> words;
  std::bernoulli_distribution flag(0.3);
  for (int i = 0; i < count; ++i)
    words.push_back({RandomWord(random, maxLength, "abcdez"), flag(random), flag(random), flag(random)});
  std::sort(words.begin(), words.end(), [](const TFlagged& x, const TFlagged& y) { return x.Word < y.Word; });
  return words;
}

TEST(LookupCheckpoints, MatchTheFullScanOnGeneratedLists) {
  Testing::TMemoryFiles files;
  std::mt19937 random(20261222);
  for (int round = 0; round < 6; ++round) {
    std::vector<TFlagged> words = GeneratedWords(random, 800, round % 2 ? 24 : 6);
    // Duplicates, with their own flags.
    for (int i = 0; i < 60; ++i) {
      const std::size_t at = random() % words.size();
      TFlagged copy = words[at];
      copy.A = !copy.A;
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), copy);
    }
    SCOPED_TRACE(round);
    ExpectLookupsMatchTheFullScan(Encode(words), Probes(words, random));
  }
}

TEST(LookupCheckpoints, MatchTheFullScanOnDisorderedAndMalformedLists) {
  Testing::TMemoryFiles files;
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    std::vector<TFlagged> words = GeneratedWords(random, 600, 20);
    // Out-of-order words moved into the middle of blocks.
    for (int i = 0; i < 5; ++i) std::swap(words[random() % words.size()], words[random() % words.size()]);
    std::vector<std::string> entries = Encode(words);
    // Malformed entries: empty, letterless, a capital or a high byte as first
    // letter, a count with no word before it, a clear bit 7.
    const std::string malformed[] = {"", "\x80", "\x80Zed", "\x80\xE9t\xE9", "\x85oops", "\x01" "ab"};
    for (int i = 0; i < round % 4; ++i)
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(random() % entries.size()),
                     malformed[random() % std::size(malformed)]);
    SCOPED_TRACE(round);
    ExpectLookupsMatchTheFullScan(entries, Probes(words, random));
  }
}

TEST(LookupCheckpoints, MatchTheFullScanOnWordsAlikeInTheirFirstEightBytes) {
  // Checkpoints are first compared by their first eight bytes; words that agree on
  // them, shorter words and low bytes (which a short word's padding resembles) must
  // still be told apart.
  Testing::TMemoryFiles files;
  std::mt19937 random(11);
  std::vector<TFlagged> words;
  for (int i = 0; i < 60; ++i) words.push_back({"abcdefgh" + RandomWord(random, 4, "ab")});
  for (const char* word : {"ab", "abc", "abcdefg", "abcdefgh"}) {
    words.push_back({word});
    words.push_back({std::string(word) + '\x01'});
    words.push_back({std::string(word) + std::string(2, '\0') + "a"});
  }
  std::sort(words.begin(), words.end(), [](const TFlagged& x, const TFlagged& y) { return x.Word < y.Word; });
  // Shifted by up to seven leading words, each word stands at a checkpoint once.
  for (int shift = 0; shift < 8; ++shift) {
    SCOPED_TRACE(shift);
    ExpectLookupsMatchTheFullScan(Encode(words), Probes(words, random), true);
    words.insert(words.begin(), {std::string(static_cast<std::size_t>(shift) + 1, 'a')});
  }
}

// In blocks wholly in order a lookup jumps to where the scan would stop: at a block's
// first and last word, past its end, before its first word, at a length the block
// lacks, among duplicates, words longer than fifteen letters, a target longer than
// 255 letters (which the scan matches by the low eight bits of its length), and
// blocks of one word and of one length only.
TEST(LookupCheckpoints, JumpsWhereTheScanStopsInOrderedBlocks) {
  Testing::TMemoryFiles files;
  std::vector<TFlagged> words;
  for (const char* word : {"b", "ba", "bab", "babe", "baby", "bad", "bade", "badge", "bag", "bags", "bah", "bake",
                           "baker", "bald", "ball", "balls", "balm", "band", "bandy", "bane", "bang", "bank",
                           "banks", "bar", "bard", "bare", "bark", "barn", "base", "bash", "bask", "bass", "bat",
                           "bath", "baths", "baton", "bay", "bays", "d", "fa", "fb", "fc", "fd", "fe", "ff", "fg",
                           "fh", "fi", "fj", "zz"})
    words.push_back({word, word[1] == 'a', false, word[0] == 'f'});
  words.insert(words.begin() + 10, TFlagged{"bah", true, true, true});  // a duplicate with flags of its own
  const std::string longWord = "bazaarsandbazookas";
  words.insert(words.end() - 13, TFlagged{longWord});
  std::sort(words.begin(), words.end(), [](const TFlagged& x, const TFlagged& y) { return x.Word < y.Word; });
  Words probes = {"a", "aa", "b", "bz", "bzz", "baa", "bay", "bays", "bayz", "baz", "bazaars", longWord,
                  longWord + "s", "bazaarsandbazookaa", "c", "d", "da", "f", "fa", "faa", "fj", "fk", "fz", "z",
                  "zz", "zzz", "y", std::string(256, 'b') + "bah", std::string(256, 'b') + "b"};
  std::mt19937 random(5);
  const Words more = Probes(words, random);
  probes.insert(probes.end(), more.begin(), more.end());
  ExpectLookupsMatchTheFullScan(Encode(words), probes, true);
}

TEST(LookupCheckpoints, FollowAListChangedAfterItsIndex) {
  Testing::TMemoryFiles files;
  std::mt19937 random(3);
  const std::vector<TFlagged> words = GeneratedWords(random, 400, 8);
  TDic fast(false), full(false);
  for (TDic* dic : {&fast, &full}) {
    Fill(*dic, words);
    dic->WordList.Clear();
    for (const std::string& entry : Encode({words.begin(), words.begin() + 200})) dic->WordList.Add(entry);
  }
  for (const std::string& word : Probes(words, random))
    ASSERT_EQ(Probe(fast, word, &TDic::LookupWord), Probe(full, word, &TDic::LookupWordByFullScan)) << word;
}

}  // namespace

namespace {

// Capitals, other bytes, and the dictionary's own CurrentWord and PreviousWord (which
// the scan rewrites) as targets, with and without the letters-only test.
TEST(LookupCheckpoints, MatchTheFullScanOnCapitalsOtherBytesAndTheirOwnWords) {
  Testing::TMemoryFiles files;
  std::mt19937 random(11);
  const std::vector<TFlagged> words = GeneratedWords(random, 600, 12);
  for (const bool allowNonLetters : {false, true}) {
    TDic fast(allowNonLetters), full(allowNonLetters);
    Fill(fast, words);
    Fill(full, words);
    for (const std::string& probe : Probes(words, random)) {
      std::string upper = probe, other = probe;
      for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
      other[other.size() / 2] = '1';
      for (const std::string& word : {probe, upper, other, std::string("A") + probe})
        ASSERT_EQ(Probe(fast, word, &TDic::LookupWord), Probe(full, word, &TDic::LookupWordByFullScan)) << word;
      ASSERT_EQ(Probe(fast, fast.CurrentWord, &TDic::LookupWord),
                Probe(full, full.CurrentWord, &TDic::LookupWordByFullScan)) << probe;
      ASSERT_EQ(Probe(fast, fast.PreviousWord, &TDic::LookupWord),
                Probe(full, full.PreviousWord, &TDic::LookupWordByFullScan)) << probe;
    }
  }
}

}  // namespace
