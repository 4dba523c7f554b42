// Files on disk: whole reads, atomic writes and the reasons of failures.
#include "DiskFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <csignal>
#include <fstream>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DiskFilesTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }
  QTemporaryDir dir;
  Platform::TDiskFiles files;
};

TEST_F(DiskFilesTest, ReadsAndWritesBytesExactly) {
  std::string bytes(300000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string path = Path("b\xE9t.dic");
  files.WriteFileAtomically(path, bytes);
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(files.ReadFile(path), bytes);
  files.WriteFileAtomically(path, "short");
  EXPECT_EQ(files.ReadFile(path), "short");
}

TEST_F(DiskFilesTest, ExistsOnlyForRegularFiles) {
  EXPECT_FALSE(files.FileExists(dir.path().toStdString()));
  EXPECT_FALSE(files.FileExists(Path("none")));
  EXPECT_FALSE(files.FileExists(""));
}

TEST_F(DiskFilesTest, FailuresNameTheFileAndTheReason) {
  files.WriteFileAtomically(Path("plain"), "x");
  struct Case { std::string path; std::string text; };
  const Case cases[] = {
      {Path("none"), "Cannot read " + Path("none") + ": No such file or directory"},
      {dir.path().toStdString(), "Cannot read " + dir.path().toStdString() + ": Is a directory"},
      {Path("plain") + "/Full.Dic", "Cannot read " + Path("plain") + "/Full.Dic: Not a directory"},
  };
  for (const Case& c : cases) {
    try {
      files.ReadFile(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const Platform::EInOutError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
  }
  try {
    files.WriteFileAtomically(Path("plain") + "/Dic.ini", "x");
    ADD_FAILURE() << "no error";
  } catch (const Platform::EInOutError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("Cannot write " + Path("plain") + "/Dic.ini: ", 0), 0u) << text;
    EXPECT_GT(text.size(), ("Cannot write " + Path("plain") + "/Dic.ini: ").size()) << "no reason given";
  }
}

TEST_F(DiskFilesTest, WriteFailingMidwayLeavesTheOldFile) {
  const std::string path = Path("Full.Dic");
  files.WriteFileAtomically(path, "old contents");
  // A file size limit makes the write fail part of the way, also for root.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(files.WriteFileAtomically(path, std::string(1 << 20, 'x')), Platform::EInOutError);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(Slurp(path), "old contents");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Full.Dic"});
}

}  // namespace
