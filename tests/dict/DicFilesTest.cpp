// Loading and saving dictionaries, the large dictionary through Dic.ini, the file
// dialog, the save questions and the close query, with scripted services.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "FakePlatform.h"
#include "MemoryFiles.h"
#include "UDict.h"

namespace {

using Platform::TButtons;
using Platform::TCursor;
using Platform::TModalResult;
using Words = std::vector<std::string>;

// Returns the stored lines as they are, first byte included, so a test can check how words are
// compressed and not only which words they decode to.
std::vector<std::string> Entries(const TDic& dic) {
  std::vector<std::string> entries;
  for (int i = 0; i < dic.WordList.Count(); ++i) entries.emplace_back(dic.WordList[i]);
  return entries;
}

class DicFilesTest : public ::testing::Test {
 protected:
  // DicForm is global and its dialog remembers the last chosen name, so a form left behind would
  // change what Cancel does in the next test.
  void TearDown() override { FreeDicForm(); }

  // A loaded dictionary with unsaved changes, as another part of a program would leave it.
  void MakeModified(TDic& dic, const std::string& fileName) {
    // A hex escape takes in every hex digit after it, so "\x80ant" would read the a as part of the
    // number. Splitting the literal after the first byte ends the escape there.
    files.Contents[fileName] = "\x80" "old\r\n";
    dic.LoadDictionary(fileName);
    // Set after the load, since loading over a modified dictionary first asks to save it.
    dic.Modified = true;
  }

  // Loads text into dic as a word-list file and lists every word of every length in it.
  Words LoadAndListWords(TDic& dic, const std::string& text) {
    files.Contents["/d/w.txt"] = text;
    dic.LoadDictionary("/d/w.txt");
    // Lengths 0 to 255 and first letters a to z, both ends included: a case below lists zz. Words
    // outside this range are not listed.
    dic.SetRange('a', 0, 'z', 255);
    Words words;
    std::string word;
    bool a, b, c;
    while (dic.GetNextWord(word, a, b, c)) words.push_back(word);
    return words;
  }

  Testing::TMemoryFiles files;
  Testing::TFakePlatform platform;
};

TEST_F(DicFilesTest, ImportsPlainTextSortedWithoutDuplicates) {
  files.Contents["/d/words.txt"] = "Cat cats\r\nCATTLE and cat";
  TDic dic(false);
  dic.LoadDictionary("/d/words.txt");
  // The first byte here is 128 plus the number of letters shared with the word before. cat shares
  // none with and, which gives \x80. cats shares the 3 of cat, which gives \x83 and s; cattle
  // shares the first 3 of cats, which gives \x83 and tle. The second cat is dropped.
  EXPECT_EQ(Entries(dic), (Words{"\x80" "and", "\x80" "cat", "\x83s", "\x83tle"}));
  EXPECT_TRUE(dic.Loaded);
  EXPECT_FALSE(dic.Modified);
  EXPECT_EQ(dic.FileName, "/d/words.txt");
  EXPECT_FALSE(dic.IndexStale);
  EXPECT_EQ(dic.WordCount, 4);
  EXPECT_TRUE(dic.IsWord("cattle"));
  EXPECT_EQ(platform.CursorChanges, (std::vector<TCursor>{TCursor::HourGlass, TCursor::Default}));
}

TEST_F(DicFilesTest, ImportFollowsThePlainTextLineRules) {
  struct Case { std::string text; Words words; };
  // A lone \r is dropped without parting words, so cat\rdog is one word. \x1a at the start of a
  // line ends the whole text, but inside a line it ends only that line: dog on the next line is
  // still read. Three equal words of 250 letters leave one, and an empty text still counts as
  // loaded.
  const Case cases[] = {
      {"cat\rdog\n", {"catdog"}},
      {"a\nI\nx y z\n", {"a", "i", "x", "y", "z"}},
      {"bee\n\x1a" "cat\ndog\n", {"bee"}},
      {"bee cow\x1a" "cat\ndog", {"bee", "cow", "dog"}},
      {std::string(250, 'q') + "\n" + std::string(250, 'q') + "\n" + std::string(250, 'q'),
       {std::string(250, 'q')}},
      {"", {}},
      {"\r\n\x80\x83zz\n", {"zz"}},  // an empty first line: read as plain text
  };
  for (const Case& c : cases) {
    TDic dic(false);
    EXPECT_EQ(LoadAndListWords(dic, c.text), c.words);
    EXPECT_TRUE(dic.Loaded);
  }
}

TEST_F(DicFilesTest, ImportSortsLikeASetOfTheWords) {
  // Few letters and lengths up to 20, so that words share long beginnings and
  // differ only beyond the first letters the sort keys on.
  std::mt19937 random(17);
  std::string text;
  std::set<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // Lengths 1 to 20. Taking remainders of mt19937's output, which the standard fixes, gives the
    // same words with every library, unlike a distribution object.
    std::string word(1 + random() % 20, 'a');
    for (char& c : word) c = "abz"[random() % 3];
    // Every fifth word gets twelve a's in front, so it may reach 32 letters and many words are
    // equal far beyond their start.
    if (i % 5 == 0) word = std::string(12, 'a') + word;
    // Inserted before a capital can be put in, as the set must hold the lower-case form that the
    // load produces.
    expected.insert(word);
    if (random() % 2) word[0] = static_cast<char>(word[0] - 32);  // capitals are lower-cased
    text += word + (i % 7 ? " " : "\r\n");
  }
  files.Contents["/d/w.txt"] = text;
  TDic dic(false);
  dic.LoadDictionary("/d/w.txt");
  dic.SetRange('a', 1, 'z', 255);
  std::vector<std::string> words;
  std::string word;
  bool a, b, c;
  while (dic.GetNextWord(word, a, b, c)) words.push_back(word);
  EXPECT_EQ(words, std::vector<std::string>(expected.begin(), expected.end()));
}

TEST_F(DicFilesTest, CompressedFileIsTakenAsItIsAndSavedBackTheSame) {
  // All three kinds of break occur and the last line has none. The bytes of a byte order mark
  // stand at the end, where they are an entry like the others: only the start of a file can hold
  // the mark.
  const std::string text = "\x80" "ant\n\x83" "s\r\x80" "bee\r\n\xEF\xBB\xBF";
  files.Contents["/d/in.dic"] = text;
  TDic dic(false);
  dic.LoadDictionary("/d/in.dic");
  EXPECT_EQ(Entries(dic), (Words{"\x80" "ant", "\x83s", "\x80" "bee", "\xEF\xBB\xBF"}));
  EXPECT_TRUE(dic.IsWord("ants"));
  dic.SaveDictionary("/d/out.DIC");
  // The bytes of the entries come back unchanged, but each line now ends in \r\n, whatever break
  // it had, and so does the last.
  EXPECT_EQ(files.Contents["/d/out.DIC"], "\x80" "ant\r\n\x83s\r\n\x80" "bee\r\n\xEF\xBB\xBF\r\n");
  EXPECT_TRUE(platform.Questions.empty());  // a new file asks nothing
}

// The index that loading makes from each line as it takes it must be the one that
// BuildIndex makes from the list: in order or not, with lines that share nothing,
// claim shared letters first, hold no letter or end in any kind of break.
TEST_F(DicFilesTest, LoadingACompressedFileMakesTheIndexOfItsList) {
  std::mt19937 random(19);
  // Some of these claim letters that the line before may not have, such as \x8F with 15, while a
  // line adds at most 5 of its own.
  const char firstBytes[] = {'\x80', '\x81', '\x83', '\x8F', '\xC0', '\xA2', '\x93', '\xF5'};
  const char letters[] = {'a', 'b', 'c', 'm', 'z', 'A', '{', '\xE9', '1'};
  const std::string breaks[] = {"\r\n", "\n", "\r"};
  for (int round = 0; round < 400; ++round) {
    std::string text = "\x80";
    const int lines = 1 + static_cast<int>(random() % 200);
    for (int line = 0; line < lines; ++line) {
      // About one line in nine gets no first byte, so it starts with its tail or is empty.
      if (line > 0 && random() % 9 != 0) text += firstBytes[random() % std::size(firstBytes)];
      const int tail = static_cast<int>(random() % 6);
      for (int k = 0; k < tail; ++k)
        text += round % 2 ? letters[random() % std::size(letters)] : static_cast<char>('a' + line * 26 / lines);
      text += breaks[round % 4 == 3 ? random() % 3 : 0];
    }
    files.Contents["/d/index.dic"] = text;
    TDic dic(false);
    dic.LoadDictionary("/d/index.dic");
    // Taken before BuildIndex runs, because it writes its results to the same members.
    const auto letterIndex = dic.LetterIndex;
    const std::array<std::int32_t, 5> counts = {dic.FlagACount, dic.FlagBCount, dic.FlagCCount, dic.WordCount,
                                                dic.LongestLength};
    dic.BuildIndex();
    ASSERT_EQ(letterIndex, dic.LetterIndex) << testing::PrintToString(text);
    ASSERT_EQ(counts, (std::array<std::int32_t, 5>{dic.FlagACount, dic.FlagBCount, dic.FlagCCount, dic.WordCount,
                                                   dic.LongestLength}))
        << testing::PrintToString(text);
  }
}

TEST_F(DicFilesTest, TextExtensionExportsOneWordPerLine) {
  files.Contents["/d/in.dic"] = "\x80" "ant\r\n\x83s\r\n\xC0" "bee\r\n";
  TDic dic(false);
  dic.LoadDictionary("/d/in.dic");
  dic.SaveDictionary("/d/out.TXT");
  EXPECT_EQ(files.Contents["/d/out.TXT"], "ant\r\nants\r\nbee\r\n");
  EXPECT_EQ(dic.FirstLetter, 'a');  // the range stays where the export left it
  EXPECT_EQ(dic.LastLetter, 'z');
  EXPECT_EQ(dic.MaxLength, 4);
}

TEST_F(DicFilesTest, ExportKeepsWordsWhenTheLongestExceeds255Letters) {
  files.Contents["/d/w.txt"] = "ant " + std::string(256, 'b') + " " + std::string(300, 'c') + " cat";
  TDic dic(false);
  dic.LoadDictionary("/d/w.txt");
  ASSERT_EQ(dic.LongestLength, 300);
  dic.SaveDictionary("/d/out.txt");
  // With a longest word of 300 letters the export goes up to length 255, so ant and cat are
  // written and the words of 256 and 300 letters are left out.
  EXPECT_EQ(files.Contents["/d/out.txt"], "ant\r\ncat\r\n");
  EXPECT_EQ(dic.MaxLength, 255);
}

TEST_F(DicFilesTest, MissingFileLeavesTheDictionaryEmptyAndNotLoaded) {
  // A pipe or a device is named for what it is, and otherwise treated as missing.
  files.Special.insert("/d/pipe");
  struct Case { const char* name; const char* message; };
  const Case cases[] = {{"/d/gone.dic", "Dictionary file /d/gone.dic not found"},
                        {"/d/pipe", "Dictionary file /d/pipe is not a regular file"}};
  for (const Case& c : cases) {
    files.Contents["/d/in.dic"] = "\x80" "ant\r\n";
    platform.Messages.clear();
    TDic dic(false);
    dic.LoadDictionary("/d/in.dic");
    dic.LoadDictionary(c.name);
    EXPECT_EQ(platform.Messages, Words{c.message});
    EXPECT_FALSE(dic.Loaded);
    EXPECT_EQ(dic.WordList.Count(), 0);
    // Only the list and Loaded change. The name and the word count still tell of in.dic, and
    // IsWord finds nothing because the list behind the index is empty.
    EXPECT_EQ(dic.FileName, "/d/in.dic");
    EXPECT_EQ(dic.WordCount, 1);  // the index is not touched
    EXPECT_FALSE(dic.IsWord("ant"));
  }
}

TEST_F(DicFilesTest, ByteOrderMarkBeginsAPlainTextList) {
  struct Case { std::string text; Words words; };
  // The mark overrides the rule that a first byte of 128 or more means a compressed file. With
  // just two of its three bytes that rule holds again, and the result lists no word from a to z.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "Cat dog\r\nant", {"ant", "cat", "dog"}},
      {"\xEF\xBB\xBF" "\x80zz\n\x83s", {"s", "zz"}},  // a byte of 128 or more after the mark is text too
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB" "cat", {}},  // not the whole mark: a compressed file, as any first byte of 128 or more
  };
  for (const Case& c : cases) {
    TDic dic(false);
    EXPECT_EQ(LoadAndListWords(dic, c.text), c.words) << c.text;
    EXPECT_TRUE(dic.Loaded);
  }
}

TEST_F(DicFilesTest, FilesBeyondTheListsSizeAreRefusedByTheirSizeNamingTheFile) {
  struct Case { std::uint64_t size; std::string message; };
  // 1181116006 / 2^30 is 1.1, so the size is shown in GiB to one decimal. Exactly 2^30 would come
  // out as 1.0, which does not look above a limit of 1 GiB, so it is shown in bytes.
  const Case cases[] = {
      {1181116006, "/d/big.dic: too large for a dictionary (1.1 GiB; at most 1 GiB)"},
      {1u << 30, "/d/big.dic: too large for a dictionary (1073741824 bytes; at most 1 GiB)"},
      {std::uint64_t{5} << 30, "/d/big.dic: too large for a dictionary (5.0 GiB; at most 1 GiB)"},
      // The largest size the list holds passes the size test; the fake then refuses the read.
      {(1u << 30) - 1, "Test error: /d/big.dic was read whole"},
  };
  files.Contents["/d/in.dic"] = "\x80" "ant\r\n";
  for (const Case& c : cases) {
    TDic dic(false);
    dic.LoadDictionary("/d/in.dic");
    // A size with no contents behind it: the refusal has to come from the size alone, before the
    // file is read.
    files.Oversized["/d/big.dic"] = c.size;
    platform.CursorChanges.clear();
    try {
      dic.LoadDictionary("/d/big.dic");
      ADD_FAILURE() << "no error raised";
    } catch (const Platform::EInOutError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    // The old list is already emptied when the size is tested, while the name changes only with a
    // load that succeeds.
    EXPECT_EQ(dic.WordList.Count(), 0);
    EXPECT_EQ(dic.FileName, "/d/in.dic");
    // The cursor is put back even when the load ends in an exception.
    EXPECT_EQ(platform.CursorChanges, (std::vector<TCursor>{TCursor::HourGlass, TCursor::Default}));
  }
}

TEST_F(DicFilesTest, RunningOutOfMemoryWhileLoadingNamesTheFile) {
  // The fake runs out of memory on this name; the load turns that into an EInOutError, the same
  // kind of error as for a file it cannot read.
  files.OutOfMemory.insert("/d/huge.txt");
  TDic dic(false);
  try {
    dic.LoadDictionary("/d/huge.txt");
    FAIL() << "no error raised";
  } catch (const Platform::EInOutError& error) {
    EXPECT_STREQ(error.what(), "/d/huge.txt: not enough memory to load it as a dictionary");
  }
  EXPECT_EQ(dic.WordList.Count(), 0);
  EXPECT_FALSE(dic.Loaded);
}

TEST_F(DicFilesTest, UnreadableFileRaisesNamingFileAndReasonAndKeepsTheRest) {
  files.Contents["/d/in.dic"] = "\x80" "ant\r\n";
  files.Unreadable.insert("/d/locked.dic");
  TDic dic(false);
  dic.LoadDictionary("/d/in.dic");
  platform.CursorChanges.clear();
  try {
    dic.LoadDictionary("/d/locked.dic");
    FAIL() << "no error raised";
  } catch (const Platform::EInOutError& error) {
    EXPECT_STREQ(error.what(), "Cannot read /d/locked.dic: Permission denied");
  }
  EXPECT_EQ(dic.WordList.Count(), 0);
  // Unlike a missing file, a read that fails leaves Loaded as it was, here true from in.dic,
  // although the list is empty.
  EXPECT_TRUE(dic.Loaded);
  EXPECT_EQ(dic.FileName, "/d/in.dic");
  EXPECT_FALSE(dic.IsWord("ant"));
  EXPECT_EQ(platform.CursorChanges, (std::vector<TCursor>{TCursor::HourGlass, TCursor::Default}));
}

TEST_F(DicFilesTest, EmptyNameRunsTheDialog) {
  files.Contents["/d/chosen.dic"] = "\x80" "ant\r\n";
  // Handed out in turn, one for each dialog; nullopt stands for Cancel.
  platform.DialogChoices = {std::string("/d/chosen.dic"), std::nullopt};
  TDic dic(false);
  dic.LoadDictionary("");
  ASSERT_EQ(platform.Dialogs.size(), 1u);
  const Platform::TOpenDialogSettings& dialog = platform.Dialogs[0];
  EXPECT_EQ(dialog.Title, "Select a dictionary");
  EXPECT_EQ(dialog.DefaultExt, "*.dic");
  EXPECT_EQ(dialog.Filter, "Dictionaries (*.dic)|*.dic|Text files (*.txt)|*.txt|Any file (*.*)|*.*");
  EXPECT_EQ(dialog.InitialDir, "");
  ASSERT_NE(DicForm, nullptr);
  EXPECT_EQ(DicForm->Caption, "DicForm");
  EXPECT_EQ(dic.FileName, "/d/chosen.dic");
  // Cancel takes the name the dialog returned last time.
  dic.LoadDictionary("");
  EXPECT_EQ(platform.Dialogs.size(), 2u);
  EXPECT_TRUE(dic.Loaded);
  EXPECT_TRUE(dic.IsWord("ant"));
}

TEST_F(DicFilesTest, CancelledDialogThatNeverChoseShowsTheEmptyName) {
  TDic dic(false);
  dic.LoadDictionary("");
  // The empty name stands between the two blanks: with no earlier choice to fall back on, Cancel
  // still goes on to the load.
  EXPECT_EQ(platform.Messages, Words{"Dictionary file  not found"});
  EXPECT_FALSE(dic.Loaded);
}

TEST_F(DicFilesTest, OverwriteIsAskedAndNoKeepsTheFileAndTheFlag) {
  TDic dic(false);
  MakeModified(dic, "/d/in.dic");
  files.Contents["/d/out.dic"] = "precious";
  platform.Answers = {TModalResult::No};
  dic.SaveDictionary("/d/out.dic");
  EXPECT_EQ(platform.Questions.size(), 1u);
  EXPECT_EQ(platform.Questions[0].Text, "Overwrite /d/out.dic?");
  EXPECT_EQ(platform.Questions[0].Buttons, TButtons::YesNo);
  EXPECT_EQ(files.Contents["/d/out.dic"], "precious");
  EXPECT_TRUE(dic.Modified);
  platform.Answers = {TModalResult::Yes};
  dic.SaveDictionary("/d/out.dic");
  EXPECT_EQ(files.Contents["/d/out.dic"], "\x80" "old\r\n");
  EXPECT_FALSE(dic.Modified);
}

TEST_F(DicFilesTest, FailedSaveRaisesAndKeepsTheOldFileAndTheFlag) {
  TDic dic(false);
  MakeModified(dic, "/d/in.dic");
  files.Contents["/d/out.dic"] = "precious";
  files.Unwritable.insert("/d/out.dic");
  platform.Answers = {TModalResult::Yes};
  EXPECT_THROW(dic.SaveDictionary("/d/out.dic"), Platform::EInOutError);
  EXPECT_EQ(files.Contents["/d/out.dic"], "precious");
  // Cleared only after a write that succeeds; otherwise the next load or close would drop the
  // changes without asking.
  EXPECT_TRUE(dic.Modified);
}

TEST_F(DicFilesTest, SaveQuestionBeforeALoad) {
  struct Case {
    // Answers in the order asked: first whether to save, then whether to overwrite, which comes up
    // because in.dic already exists.
    std::deque<TModalResult> answers;
    bool loadsNewFile;
    bool savedOld;
  };
  const Case cases[] = {
      {{TModalResult::Cancel}, false, false},
      {{TModalResult::No}, true, false},
      {{TModalResult::Yes, TModalResult::Yes}, true, true},
      // Declining to overwrite saves nothing, so the load stops rather than drop the words.
      {{TModalResult::Yes, TModalResult::No}, false, false},
  };
  for (const Case& c : cases) {
    TDic dic(false);
    MakeModified(dic, "/d/in.dic");
    // Replaced after the load, so that the text in the file tells whether a save happened.
    files.Contents["/d/in.dic"] = "on disk";
    files.Contents["/d/new.dic"] = "\x80" "new\r\n";
    platform.Questions.clear();
    platform.Answers = c.answers;
    dic.LoadDictionary("/d/new.dic");
    ASSERT_GE(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, "Save /d/in.dic?");
    EXPECT_EQ(platform.Questions[0].Buttons, TButtons::YesNoCancel);
    EXPECT_EQ(dic.FileName, c.loadsNewFile ? "/d/new.dic" : "/d/in.dic");
    EXPECT_EQ(dic.IsWord("old"), !c.loadsNewFile);
    EXPECT_EQ(files.Contents["/d/in.dic"], c.savedOld ? "\x80" "old\r\n" : "on disk");
  }
}

TEST_F(DicFilesTest, QuerySaveAnswersCancelWhenTheOverwriteIsDeclined) {
  TDic dic(false);
  MakeModified(dic, "/d/in.dic");
  platform.Answers = {TModalResult::Yes, TModalResult::No};
  // Cancel rather than Yes tells the caller to stop: a Yes would let a load or a close drop words
  // that were not saved.
  EXPECT_EQ(dic.QuerySave(), TModalResult::Cancel);
  EXPECT_TRUE(dic.Modified);
}

TEST_F(DicFilesTest, CloseQueryAsksForModifiedDictionariesOnly) {
  // Creates MainDic and SpareDic, which the form's close query goes through.
  UDict::Initialization();
  DicForm = new TDicForm;
  bool canClose = false;
  // canClose goes in as false, so the query must set it and not just leave it.
  DicForm->FormCloseQuery(nullptr, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(platform.Questions.empty());

  MakeModified(*MainDic, "/d/main.dic");
  MakeModified(*SpareDic, "/d/spare.dic");
  platform.Answers = {TModalResult::Cancel};
  DicForm->FormCloseQuery(nullptr, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(platform.Questions.size(), 1u);  // the spare one is not asked after Cancel

  platform.Questions.clear();
  platform.Answers = {TModalResult::No, TModalResult::Cancel};
  DicForm->FormCloseQuery(nullptr, canClose);
  EXPECT_FALSE(canClose);
  ASSERT_EQ(platform.Questions.size(), 2u);
  EXPECT_EQ(platform.Questions[1].Text, "Save /d/spare.dic?");

  platform.Answers = {TModalResult::No, TModalResult::No};
  DicForm->FormCloseQuery(nullptr, canClose);
  EXPECT_TRUE(canClose);
  // TearDown frees the form only, so the test deletes the dictionaries itself and clears the
  // pointers, which would otherwise dangle into later tests.
  delete MainDic;
  delete SpareDic;
  MainDic = SpareDic = nullptr;
}

TEST_F(DicFilesTest, LargeDictionaryFromTheProgramDirectoryWithoutDicIni) {
  files.Contents["/prog/Full.Dic"] = "\x80" "ant\r\n";
  TDic dic(false);
  dic.LoadLargeDictionary();
  EXPECT_TRUE(dic.IsWord("ant"));
  EXPECT_EQ(dic.LargeDicPath, "/prog/Full.Dic");
  EXPECT_TRUE(platform.Dialogs.empty());
  EXPECT_EQ(files.Contents.count("/prog/Dic.ini"), 0u);
}

TEST_F(DicFilesTest, LargeDictionaryFromDicIni) {
  // Section and key are matched in any case, and blanks around the equals sign do not count.
  files.Contents["/prog/Dic.ini"] = "[FILES]\nLARGE DICTIONARY = /d/big.dic\n";
  files.Contents["/d/big.dic"] = "\x80" "bee\r\n";
  TDic dic(false);
  dic.LoadLargeDictionary();
  EXPECT_TRUE(dic.IsWord("bee"));
  EXPECT_EQ(dic.FileName, "/d/big.dic");
  EXPECT_TRUE(platform.Dialogs.empty());
}

TEST_F(DicFilesTest, MissingLargeDictionaryIsAskedForAndRemembered) {
  files.Contents["/prog/Dic.ini"] = "; mine\n[Other]\nKey=1\n";
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  platform.DialogChoices = {std::string("/d/chosen.dic")};
  TDic dic(false);
  dic.LoadLargeDictionary();
  ASSERT_EQ(platform.Dialogs.size(), 1u);
  EXPECT_EQ(platform.Dialogs[0].Title, "Select Large dictionary");
  EXPECT_EQ(platform.Dialogs[0].InitialDir, "/prog/");
  EXPECT_TRUE(dic.IsWord("cow"));
  // The write adds its section at the end and keeps the other lines, the comment included.
  EXPECT_EQ(files.Contents["/prog/Dic.ini"], "; mine\n[Other]\nKey=1\n[Files]\nLarge Dictionary=/d/chosen.dic\n");
  // The next start finds it without asking.
  TDic next(false);
  next.LoadLargeDictionary();
  EXPECT_EQ(platform.Dialogs.size(), 1u);
  EXPECT_TRUE(next.IsWord("cow"));
}

TEST_F(DicFilesTest, CancelledLargeDictionaryDialogLoadsTheMissingPath) {
  TDic dic(false);
  // No choice is scripted, which the fake takes as Cancel. The load then goes on with the default
  // path and reports it missing.
  dic.LoadLargeDictionary();
  EXPECT_EQ(platform.Messages, Words{"Dictionary file /prog/Full.Dic not found"});
  EXPECT_EQ(files.Contents.count("/prog/Dic.ini"), 0u);
  EXPECT_FALSE(dic.Loaded);
}

TEST_F(DicFilesTest, EmptyLargeDictionaryPathAsksOnceMoreWithoutRememberingTheChoice) {
  files.Contents["/prog/Dic.ini"] = "[Files]\nLarge Dictionary=\n";
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  // Cancel in the first dialog leaves the path empty, so the load asks again as it does for a load
  // without a name. The second choice is used for this run alone.
  platform.DialogChoices = {std::nullopt, std::string("/d/chosen.dic")};
  TDic dic(false);
  dic.LoadLargeDictionary();
  ASSERT_EQ(platform.Dialogs.size(), 2u);
  EXPECT_EQ(platform.Dialogs[1].Title, "Select Large dictionary");
  EXPECT_TRUE(dic.IsWord("cow"));
  EXPECT_EQ(dic.LargeDicPath, "");
  EXPECT_EQ(files.Contents["/prog/Dic.ini"], "[Files]\nLarge Dictionary=\n");
}

TEST_F(DicFilesTest, UnwritableDicIniIsReportedAndTheChosenDictionaryLoaded) {
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  files.Unwritable.insert("/prog/Dic.ini");
  platform.DialogChoices = {std::string("/d/chosen.dic")};
  TDic dic(false);
  dic.LoadLargeDictionary();
  ASSERT_EQ(platform.Messages.size(), 1u);
  // rfind with position 0 matches only at the start, so the text after the first \r is left open.
  EXPECT_EQ(platform.Messages[0].rfind("Cannot write /prog/Dic.ini: Permission denied\r", 0), 0u)
      << platform.Messages[0];
  EXPECT_TRUE(dic.IsWord("cow"));
}

// The program's Dic.ini and the user's own one in the user's settings folder.
class DicSettingsTest : public DicFilesTest {
 protected:
  // Has to be set before a test makes its TDic, because the paths are read from both settings
  // files at that moment.
  void SetUp() override { Platform::Services().UserConfigDir = "/home/u/.config/cylindra/"; }
  const std::string userIni = "/home/u/.config/cylindra/Dic.ini";
};

TEST_F(DicSettingsTest, UsersKeysAreReadBeforeTheProgramsOnes) {
  for (const char* name : {"/prog/Full.Dic", "/prog/Small.Dic", "/d/mine.dic", "/d/system-medium.dic"})
    files.Contents[name] = "\x80" "ant\r\n";
  files.Contents["/prog/Dic.ini"] = "[Files]\nLarge Dictionary=/prog/Full.Dic\nMedium Dictionary=/d/system-medium.dic\n";
  // The files are merged key by key: the large path comes from the user, the medium one, which the
  // user leaves out, from the program.
  files.Contents[userIni] = "[files]\nlarge dictionary = /d/mine.dic\nSmall Dictionary=\n";
  TDic dic(false);
  EXPECT_EQ(dic.LargeDicPath, "/d/mine.dic");
  EXPECT_EQ(dic.MediumDicPath, "/d/system-medium.dic");
  EXPECT_EQ(dic.SmallDicPath, "");  // the user's empty value counts: no small dictionary
  dic.LoadLargeDictionary();
  EXPECT_EQ(dic.FileName, "/d/mine.dic");
}

TEST_F(DicSettingsTest, ChoiceGoesToTheUsersFileWhenTheProgramsFolderTakesNoWrite) {
  files.Contents["/prog/Dic.ini"] = "[Files]\nSmall Dictionary=/s\n";
  // The program's file is tried first; its refusal sends the key to the user's one.
  files.Unwritable.insert("/prog/Dic.ini");
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  platform.DialogChoices = {std::string("/d/chosen.dic")};
  TDic dic(false);
  dic.LoadLargeDictionary();
  EXPECT_TRUE(platform.Messages.empty()) << platform.Messages[0];
  EXPECT_TRUE(dic.IsWord("cow"));
  EXPECT_EQ(files.Folders, Words{"/home/u/.config/cylindra/"});
  // Only the chosen key is written. Small Dictionary is not copied along, so the program's file
  // still decides it.
  EXPECT_EQ(files.Contents[userIni], "[Files]\nLarge Dictionary=/d/chosen.dic\n");
  EXPECT_EQ(files.Contents["/prog/Dic.ini"], "[Files]\nSmall Dictionary=/s\n");
  TDic next(false);
  next.LoadLargeDictionary();
  EXPECT_EQ(platform.Dialogs.size(), 1u);
  EXPECT_TRUE(next.IsWord("cow"));
  // Neither file takes it: both reasons are shown, and the dictionary is used.
  files.Contents.erase("/d/chosen.dic");
  // Without this key and the chosen file the default path is missing again, and the dialog comes
  // up once more.
  files.Contents.erase(userIni);
  files.Contents["/d/other.dic"] = "\x80" "owl\r\n";
  files.Unwritable.insert(userIni);
  platform.DialogChoices = {std::string("/d/other.dic")};
  TDic third(false);
  third.LoadLargeDictionary();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].rfind("Cannot write /prog/Dic.ini: Permission denied\rCannot write " + userIni +
                                           ": Permission denied\r",
                                       0),
            0u)
      << platform.Messages[0];
  EXPECT_TRUE(third.IsWord("owl"));
}

TEST_F(DicSettingsTest, KeyTheUserHoldsIsWrittenThereAndTheProgramsFolderKeepsItsOwn) {
  // The user's key would hide one written to the program's file.
  files.Contents["/prog/Dic.ini"] = "[Files]\n";
  // The path leads to no file, which brings up the dialog.
  files.Contents[userIni] = "[Files]\nLarge Dictionary=/d/gone.dic\n";
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  platform.DialogChoices = {std::string("/d/chosen.dic")};
  TDic dic(false);
  dic.LoadLargeDictionary();
  EXPECT_EQ(files.Contents[userIni], "[Files]\nLarge Dictionary=/d/chosen.dic\n");
  EXPECT_EQ(files.Contents["/prog/Dic.ini"], "[Files]\n");
  // Without a key of the user's, a folder that takes the write gets it, as before.
  files.Contents.erase(userIni);
  files.Contents.erase("/d/chosen.dic");
  files.Contents["/d/new.dic"] = "\x80" "owl\r\n";
  platform.DialogChoices = {std::string("/d/new.dic")};
  TDic second(false);
  second.LoadLargeDictionary();
  EXPECT_EQ(files.Contents["/prog/Dic.ini"], "[Files]\nLarge Dictionary=/d/new.dic\n");
  EXPECT_EQ(files.Contents.count(userIni), 0u);
}

TEST_F(DicSettingsTest, ChangesMadeWhileTheDialogRunsAreKept) {
  files.Contents["/prog/Dic.ini"] = "[Files]\nSmall Dictionary=/s\n";
  files.Contents["/d/chosen.dic"] = "\x80" "cow\r\n";
  platform.DialogChoices = {std::string("/d/chosen.dic")};
  platform.WhileDialogRuns = [&] { files.Contents["/prog/Dic.ini"] += "Medium Dictionary=/m\n"; };
  TDic dic(false);
  dic.LoadLargeDictionary();
  // Both keys are there only if the file is read again after the dialog; writing back a copy from
  // before it would lose Medium Dictionary.
  EXPECT_EQ(files.Contents["/prog/Dic.ini"],
            "[Files]\nSmall Dictionary=/s\nMedium Dictionary=/m\nLarge Dictionary=/d/chosen.dic\n");
}

TEST_F(DicSettingsTest, HugeSettingsFileIsReportedOnceAndTheDefaultsAreUsed) {
  files.Oversized["/prog/Dic.ini"] = 64ull << 30;
  files.Contents["/prog/Full.Dic"] = "\x80" "ant\r\n";
  TDic main(false);
  // Reads the same settings a second time, which must not bring up the message again.
  TDic spare(false);
  main.LoadLargeDictionary();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0],
            "/prog/Dic.ini is larger than 4 MiB, too large for a settings file: it is not read.\r"
            "The program goes on with the settings it has without it.");
  // The skipped file counts as absent, so the default path holds.
  EXPECT_EQ(main.LargeDicPath, "/prog/Full.Dic");
  EXPECT_TRUE(main.IsWord("ant"));
}

TEST_F(DicSettingsTest, ChooseLargeDictionaryLoadsAndRemembersTheChoice) {
  files.Contents["/d/first.dic"] = "\x80" "ant\r\n";
  files.Contents["/d/mine.txt"] = "cow owl\n";
  files.Unwritable.insert("/prog/Dic.ini");
  TDic dic(false);
  dic.LoadDictionary("/d/first.dic");
  platform.DialogChoices = {std::string("/d/mine.txt")};
  // True means that a file was chosen and loaded; the next test holds two ways to false.
  EXPECT_TRUE(dic.ChooseLargeDictionary());
  ASSERT_EQ(platform.Dialogs.size(), 1u);
  EXPECT_EQ(platform.Dialogs[0].Title, "Select a dictionary");  // as for a load without a name
  EXPECT_TRUE(dic.IsWord("owl"));
  EXPECT_FALSE(dic.IsWord("ant"));
  EXPECT_EQ(dic.LargeDicPath, "/d/mine.txt");
  EXPECT_EQ(files.Contents[userIni], "[Files]\nLarge Dictionary=/d/mine.txt\n");
  EXPECT_TRUE(platform.Messages.empty());
  // The next start loads it.
  TDic next(false);
  next.LoadLargeDictionary();
  EXPECT_EQ(platform.Dialogs.size(), 1u);
  EXPECT_TRUE(next.IsWord("cow"));
}

TEST_F(DicSettingsTest, CancelledOrFailedChoiceRemembersNothing) {
  files.Contents["/prog/Full.Dic"] = "\x80" "ant\r\n";
  TDic dic(false);
  dic.LoadLargeDictionary();
  // Cancel: the loaded dictionary stays, nothing is shown or written, even after a
  // dialog that once returned a name.
  platform.DialogChoices = {std::nullopt};
  EXPECT_FALSE(dic.ChooseLargeDictionary());
  files.Contents["/d/x.dic"] = "\x80" "bee\r\n";
  // Puts a name in the dialog as an earlier choice would. A load without a name takes it on
  // Cancel, but ChooseLargeDictionary must not: bee would then replace ant.
  DicForm->OpenDialog1.FileName = "/d/x.dic";
  platform.DialogChoices = {std::nullopt};
  EXPECT_FALSE(dic.ChooseLargeDictionary());
  EXPECT_TRUE(dic.Loaded);
  EXPECT_TRUE(dic.IsWord("ant"));
  EXPECT_EQ(dic.FileName, "/prog/Full.Dic");
  EXPECT_TRUE(platform.Messages.empty());
  // A chosen name that is no file ends as a load of it does, and is not remembered.
  platform.DialogChoices = {std::string("/d/none.dic")};
  EXPECT_FALSE(dic.ChooseLargeDictionary());
  EXPECT_EQ(platform.Messages, Words{"Dictionary file /d/none.dic not found"});
  // The path changes only when the chosen file loads, so a later start still goes to Full.Dic.
  EXPECT_EQ(dic.LargeDicPath, "/prog/Full.Dic");
  // Covers both settings files at once: a choice that fails writes to neither.
  EXPECT_TRUE(files.Written.empty());
}

}  // namespace
