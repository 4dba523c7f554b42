// The default dictionary built beside the program: its one-letter words survive the
// import, it holds only the word list's lower-case entries (no proper noun, possessive
// or piece of an accented or hyphenated entry), and lookups with checkpoints agree
// with the full scan on a sample of it.
#include <gtest/gtest.h>

#include <random>

#include "FakePlatform.h"
#include "DiskFiles.h"
#include "UDict.h"

namespace {

const std::string kFullDic = CYLINDRA_BIN_DIR "/Full.Dic";

class FullDicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::InstallDiskFiles();
  }
  void TearDown() override { Platform::Services() = saved; }
  Platform::TServices saved = Platform::Services();
  Testing::TFakePlatform platform;
};

TEST_F(FullDicTest, HoldsTheListsLowerCaseWordsWithItsOneLetterWords) {
  TDic dic(false);
  dic.LoadDictionary(kFullDic);
  ASSERT_TRUE(dic.Loaded) << (platform.Messages.empty() ? "" : platform.Messages[0]);
  EXPECT_GT(dic.WordCount, 200000);
  for (const char* word : {"a", "i", "x", "aardvark", "cylinder", "zebra", "zyzzyva", "algae", "fiend", "isle"})
    EXPECT_TRUE(dic.IsWord(word)) << word;
  for (const char* word : {"aardvarkz", "qqq", "cylindra"}) EXPECT_FALSE(dic.IsWord(word)) << word;
  // Not the name Aaron, nor bogot from Bogotá or isn from isn't.
  for (const char* fragment : {"aaron", "bogot", "isn"}) EXPECT_FALSE(dic.IsWord(fragment)) << fragment;
}

TEST_F(FullDicTest, CheckpointedLookupsMatchTheFullScan) {
  TDic fast(false), full(false);
  fast.LoadDictionary(kFullDic);
  full.LoadDictionary(kFullDic);
  std::vector<std::string> words;
  fast.SetRange('a', 1, 'z', 255);
  std::string word;
  bool a, b, c;
  while (fast.GetNextWord(word, a, b, c)) words.push_back(word);
  std::mt19937 random(5);
  for (int i = 0; i < 400; ++i) {
    std::string target = words[random() % words.size()];
    if (i % 2) target.back() = static_cast<char>('a' + random() % 26);
    const bool fastResult = fast.IsWord(target);
    bool fa, fb, fc;
    const bool fullResult = full.LookupWordByFullScan(target, fa, fb, fc);
    ASSERT_EQ(fastResult, fullResult) << target;
    ASSERT_EQ(fast.Position, full.Position) << target;
    ASSERT_EQ(fast.CurrentWord, full.CurrentWord) << target;
    ASSERT_EQ(fast.PreviousWord, full.PreviousWord) << target;
  }
}

}  // namespace
