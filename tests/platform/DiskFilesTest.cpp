// Files on disk: whole reads, atomic writes and the reasons of failures; targets
// that are not regular files, the longest names and files beyond a size limit.
#include "DiskFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Reads with a plain stream instead of files.ReadFile, so checks of a write do not rest on the
// class under test. A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// lstat does not follow a symbolic link, so a link shows as S_IFLNK even when its target is
// missing. A path that cannot be looked up gives 0, which is no file type.
mode_t Kind(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// The text of the error that the call raises, or "no error".
template <class Call>
std::string ErrorOf(Call&& call) {
  // Only EInOutError becomes text. Any other exception goes on to the caller, where it fails the
  // test or is reported by ReportFromChild.
  try {
    call();
  } catch (const Platform::EInOutError& error) {
    return error.what();
  }
  return "no error";
}

// Sets a file size limit for its lifetime, so that writes fail part of the way,
// also for root.
class TFileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is set: its default action ends the process at the first
  // write beyond the limit, while an ignored signal lets that write fail with an error code.
  explicit TFileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    // Only the soft limit goes down. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // Undoes the steps in reverse order, so that the small limit is never in force while the signal
  // has its old action.
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  void (*previousHandler_)(int);
  rlimit saved_{};
};

// Each test runs on a new fixture object and so gets an empty folder of its own, which
// QTemporaryDir removes with its contents at the end.
class DiskFilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // Hidden brings in names that begin with a dot, and System brings in pipes, devices and dangling
  // links, which QDir otherwise leaves out. The names come sorted, so expected lists must be in
  // alphabetical order.
  QStringList Listing() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
  QTemporaryDir dir;
  Platform::TDiskFiles files;
};

TEST_F(DiskFilesTest, ReadsAndWritesBytesExactly) {
  std::string bytes(300000, '\0');
  // 7 and 256 share no factor, so the bytes run through all 256 values, with zero bytes, carriage
  // returns and line feeds among them; a text conversion or a stop at a zero byte would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  // The hex escape ends at the t, which is no hex digit, so the name holds the single byte E9. It
  // reaches the disk only if paths are passed on as raw bytes.
  const std::string path = Path("b\xE9t.dic");
  files.WriteFileAtomically(path, bytes);
  EXPECT_TRUE(files.FileExists(path));
  EXPECT_EQ(files.ReadFile(path), bytes);
  // A shorter text over a longer file: nothing of the old 300000 bytes may remain behind it.
  files.WriteFileAtomically(path, "short");
  EXPECT_EQ(files.ReadFile(path), "short");
  ::unlink(path.c_str());  // QTemporaryDir cannot remove a name that is not valid UTF-8
}

TEST_F(DiskFilesTest, ExistsOnlyForRegularFiles) {
  EXPECT_FALSE(files.FileExists(dir.path().toStdString()));
  EXPECT_FALSE(files.FileExists(Path("none")));
  EXPECT_FALSE(files.FileExists(""));
}

TEST_F(DiskFilesTest, FailuresNameTheFileAndTheReason) {
  files.WriteFileAtomically(Path("plain"), "x");
  struct Case { std::string path; std::string text; };
  // The three paths fail for different system reasons. On Linux a folder can be opened for reading
  // and fails only when it is read, so that case also covers an error that comes after a
  // successful open.
  const Case cases[] = {
      {Path("none"), "Cannot read " + Path("none") + ": No such file or directory"},
      {dir.path().toStdString(), "Cannot read " + dir.path().toStdString() + ": Is a directory"},
      {Path("plain") + "/Full.Dic", "Cannot read " + Path("plain") + "/Full.Dic: Not a directory"},
  };
  for (const Case& c : cases) {
    try {
      files.ReadFile(c.path);
      // Reached only when the read raises nothing; without it such a case would pass unnoticed.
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
    // rfind with position 0 looks only at the start of the text, so this is a "begins with" check.
    // The reason after the prefix is left open, and the next check asks only that there is one.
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
  // EXPECT_THROW records a missing or different exception as a failure and goes on, so the lines
  // that restore the limit and the signal are reached in any case.
  EXPECT_THROW(files.WriteFileAtomically(path, std::string(1 << 20, 'x')), Platform::EInOutError);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(Slurp(path), "old contents");
  // Hidden is included so that a temporary file with a leading dot, left by the failed write,
  // would show up here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Full.Dic"});
}

TEST_F(DiskFilesTest, LongestNamesAreWrittenAndNoTemporaryFileStays) {
  const std::string name(255, 'n');  // the longest name the file system takes
  const std::string path = Path(name);
  files.WriteFileAtomically(path, "first");
  // The first write makes the file and this one replaces it. In both, a temporary name formed by
  // adding to the target's 255 bytes would be too long for the file system.
  files.WriteFileAtomically(path, "second");
  EXPECT_EQ(files.ReadFile(path), "second");
  {
    // The inner block lifts the limit as soon as the write has failed. It holds for the whole
    // process, so it would also cut off test output that is sent to a file.
    const TFileSizeLimit limit(4096);
    EXPECT_THROW(files.WriteFileAtomically(path, std::string(1 << 20, 'x')), Platform::EInOutError);
  }
  EXPECT_EQ(Slurp(path), "second");
  EXPECT_EQ(Listing(), QStringList{QString::fromStdString(name)});
}

TEST_F(DiskFilesTest, PipeTargetIsWrittenInPlaceAndStaysAPipe) {
  const std::string pipe = Path("pipe");
  const std::string link = Path("link");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
  ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
  // Nobody reads: refused at once rather than waiting, and the pipe stays.
  EXPECT_EQ(ErrorOf([&] { files.WriteFileAtomically(pipe, "\x80" "ant\r\n"); }),
            "Cannot write " + pipe + ": no program is reading from this pipe");
  // With a reader the bytes go through the pipe, also by way of a symbolic link.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK lets the open above return although no writer is there yet. A blocking open would
  // wait forever, since the writer is this same thread.
  ASSERT_GE(reader, 0);
  // The literal is split after \x80 because the a that follows is a hex digit and would be taken
  // into the escape. The six bytes fit in the pipe's buffer, so the write ends before anyone
  // reads.
  files.WriteFileAtomically(link, "\x80" "ant\r\n");
  char received[16] = {};
  EXPECT_EQ(::read(reader, received, sizeof received), 6);
  // The array starts as zeros and is longer than the six bytes, so the text in it is terminated.
  EXPECT_STREQ(received, "\x80" "ant\r\n");
  // A reader that goes away makes the write fail, without ending the program.
  std::thread leaving([reader] {
    // Until the write has begun, the pipe shows no data (or only that its last
    // writer has gone); the reader leaves once some bytes have come.
    char some[100];
    while (::read(reader, some, sizeof some) <= 0) ::usleep(1000);
    ::close(reader);
  });
  // 1 MiB is far more than a pipe holds by default, so the write is still under way when the
  // thread closes the only read end. The system then answers with EPIPE and also raises SIGPIPE,
  // whose default action would end the test program.
  EXPECT_EQ(ErrorOf([&] { files.WriteFileAtomically(pipe, std::string(1 << 20, 'x')); }),
            "Cannot write " + pipe + ": Broken pipe");
  leaving.join();
  EXPECT_EQ(Kind(pipe), static_cast<mode_t>(S_IFIFO));
  EXPECT_EQ(Kind(link), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Listing(), (QStringList{"link", "pipe"}));
}

// Device nodes made on a tmpfs in a private mount namespace of a child process,
// which reports what it found wrong (or why it could not look) on a pipe.
std::string CheckDeviceTargets(const std::string& base) {
  // The namespace keeps the tmpfs mounted below out of sight of the rest of the system. It applies
  // to the whole calling process, which is why this function must run in a child, and it may be
  // denied even to root, for example in a container.
  if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: no private mount namespace: ") + std::strerror(errno);
  // The new namespace takes over the sharing mode of the mounts. Where "/" is shared, a mount made
  // here would spread back to the original namespace, so everything is made private first.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("skip: mounts cannot be made private: ") + std::strerror(errno);
  const std::string devices = base + "/dev";
  ::mkdir(devices.c_str(), 0700);
  // A fresh tmpfs with no flags lets device nodes be opened, even if the file system of the
  // temporary folder is mounted with nodev.
  if (::mount("tmpfs", devices.c_str(), "tmpfs", 0, "size=64k") != 0)
    return std::string("skip: no tmpfs: ") + std::strerror(errno);
  struct Node { const char* name; mode_t kind; dev_t device; };
  // On Linux 1:7 is the full device and 1:3 the null device. A block node can be made with no
  // device behind it, which is enough for a target that must be refused.
  const Node nodes[] = {{"full", S_IFCHR, makedev(1, 7)}, {"null", S_IFCHR, makedev(1, 3)},
                        {"disk", S_IFBLK, makedev(7, 250)}};
  for (const Node& node : nodes)
    if (::mknod((devices + "/" + node.name).c_str(), node.kind | 0600, node.device) != 0)
      return std::string("skip: mknod: ") + std::strerror(errno);
  Platform::TDiskFiles files;
  std::string faults;
  // Faults are gathered as text because a gtest failure recorded in a forked child never reaches
  // the parent. An empty error stands for success: expect("null", "") compares with "no error",
  // while expect("full", ...) compares with the full "Cannot write" message.
  const auto expect = [&](const std::string& name, const std::string& error) {
    const std::string path = devices + "/" + name;
    const std::string expected = error.empty() ? "no error" : "Cannot write " + path + ": " + error;
    const std::string got = ErrorOf([&] { files.WriteFileAtomically(path, "\x80" "ant\r\n"); });
    if (got != expected) faults += name + ": " + got + "\n";
  };
  // This device can be opened for writing, but writes to it fail with ENOSPC, so the error has to
  // be taken from the write itself.
  expect("full", "No space left on device");
  expect("null", "");
  expect("disk", "it is a block device, not a file");
  // Renaming a finished temporary file over the null device would raise no error and pass the
  // check above; only the kind of the node tells that it has become a regular file.
  for (const Node& node : nodes)
    if (Kind(devices + "/" + node.name) != node.kind) faults += std::string(node.name) + " was replaced\n";
  if (QDir(QString::fromStdString(devices)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size() != 3)
    faults += "a file was left beside the devices\n";
  ::umount(devices.c_str());
  return faults;
}

// Runs check in a child process and returns what it reports; a report that begins
// with "skip: " says why it could not look.
std::string ReportFromChild(const std::function<std::string()>& check) {
  int channel[2];
  if (::pipe(channel) != 0) return "skip: no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "skip: no child process";
  // The child leaves this block only through _exit. A return would run the rest of the test a
  // second time, and a normal exit could flush output buffers copied from the parent.
  if (child == 0) {
    ::close(channel[0]);
    std::string report;
    // An exception must not leave the child's block, or it would unwind into the test code. The
    // text "raised: " does not begin with "skip: ", so it counts as a failure.
    try {
      report = check();
    } catch (const std::exception& error) {
      report = std::string("raised: ") + error.what();
    }
    [[maybe_unused]] const ssize_t sent = ::write(channel[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char chunk[512];
  // read returns 0 once every write end is closed, which is why the parent has closed its own
  // above. The report is drained before waitpid: a child whose report overfills the pipe would
  // block in write while the parent waited for its end.
  for (ssize_t count; (count = ::read(channel[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<std::size_t>(count));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal may have sent nothing, and an empty report means success, so the
  // exit status is checked before the report is passed on.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended abnormally: " + report;
  return report;
}

// Runs check as a user other than root: as nobody in a child process when the tests
// run as root, else as the tester.
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
  // Root passes permission checks that stop other users, so a test of denied access means
  // something only under another user id.
  if (::geteuid() != 0) return check();
  return ReportFromChild([&] {
    // The order matters: once setuid has given up root, the groups can no longer be changed. The
    // extra groups are dropped too, since one of them might still open the file. There is no way
    // back to root, hence the child process.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      return std::string("skip: cannot become nobody: ") + std::strerror(errno);
    return check();
  });
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// end the test itself; nothing after the macro runs in a skipped test. substr(6) cuts off the six
// characters of "skip: ". The report expression is evaluated once.
#define EXPECT_REPORT_EMPTY(report)                                                      \
  do {                                                                                   \
    const std::string got = (report);                                                    \
    if (got.rfind("skip: ", 0) == 0) GTEST_SKIP() << got.substr(6) << "; not run";       \
    EXPECT_EQ(got, "");                                                                  \
  } while (false)

TEST_F(DiskFilesTest, DeviceTargetsAreWrittenInPlaceOrRefusedAndStayDevices) {
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes can be made only by root; not run";
  EXPECT_REPORT_EMPTY(ReportFromChild([&] { return CheckDeviceTargets(dir.path().toStdString()); }));
}

TEST_F(DiskFilesTest, FilesBeyondTheLimitAreRefusedByTheirSize) {
  // A sparse file of 1.1 GiB takes no room and would take a second to read.
  const std::string big = Path("big.dic");
  const std::uint64_t size = 1181116006;
  // truncate lengthens only a file that exists, so an empty one is made first.
  files.WriteFileAtomically(big, "");
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(size)), 0);
  try {
    files.ReadFileAtMost(big, (1u << 30) - 1);
    ADD_FAILURE() << "no error";
  } catch (const Platform::EFileTooLarge& error) {
    // The error carries the full size of the file, not the number of bytes read up to the limit.
    EXPECT_EQ(error.Size, size);
    EXPECT_STREQ(error.what(), ("Cannot read " + big + ": File too large").c_str());
  }
  // A pipe shows no size: it is refused once more than the limit has come through.
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  // Ten bytes fit in the pipe's buffer, so this does not block. The write end is closed next, so
  // that a reader finds the end of the data and does not wait for more.
  ASSERT_EQ(::write(channel[1], "0123456789", 10), 10);
  ::close(channel[1]);
  // On Linux this path opens the pipe behind the descriptor, which gives an unnamed pipe a file
  // name to pass in.
  const std::string pipe = "/proc/self/fd/" + std::to_string(channel[0]);
  EXPECT_THROW(files.ReadFileAtMost(pipe, 9), Platform::EFileTooLarge);
  ::close(channel[0]);
  files.WriteFileAtomically(Path("ten"), "0123456789");
  // The limit itself is allowed: ten bytes pass with a limit of 10, while the same ten were
  // refused above with a limit of 9.
  EXPECT_EQ(files.ReadFileAtMost(Path("ten"), 10), "0123456789");
  // The same read into the room for large buffers, of a size that lands there.
  EXPECT_THROW(files.ReadLargeFileAtMost(big, (1u << 30) - 1), Platform::EFileTooLarge);
  const std::string large(300000, 'x');
  files.WriteFileAtomically(Path("large"), large);
  EXPECT_EQ(files.ReadLargeFileAtMost(Path("large"), large.size()), Platform::TLargeString(large));
}

// Follows symbolic links, unlike Kind. The mask keeps the setuid, setgid and sticky bits beside
// the permissions; a failed lookup gives 0, the same as a file with mode 0000.
mode_t Mode(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST_F(DiskFilesTest, SymbolicLinksAreWrittenThroughOrRefusedNamingTheLink) {
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  files.WriteFileAtomically(Path("sub/target"), "old");
  struct Link { const char* name; std::string to; };
  // Relative link texts are resolved from the folder that holds the link, not from the working
  // directory of the process.
  const Link links[] = {
      {"link", "sub/target"},          // relative
      {"absolute", Path("sub/target")},
      {"chain", "link"},
      {"dangling", "sub/new"},         // its target is made
      {"nowhere", "missing/new"},      // its target's folder does not exist
      {"loop1", "loop2"}, {"loop2", "loop1"},
  };
  // symlink does not look at its target, so loop1 can be made before loop2 exists.
  for (const Link& link : links) ASSERT_EQ(::symlink(link.to.c_str(), Path(link.name).c_str()), 0);
  struct Case { const char* name; std::string error; const char* written; };
  const Case cases[] = {
      {"link", "", "sub/target"},
      {"absolute", "", "sub/target"},
      {"chain", "", "sub/target"},
      {"dangling", "", "sub/new"},
      {"nowhere", "Cannot write " + Path("nowhere") + ": it is a symbolic link to " + Path("missing/new") +
                      ", whose folder does not exist", nullptr},
      {"loop1", "Cannot write " + Path("loop1") + ": its symbolic links lead round in a loop", nullptr},
  };
  for (const Case& c : cases) {
    // Three cases end in the same sub/target, so each writes its own text; otherwise the result of
    // the case before could hide a write that did not happen.
    const std::string bytes = std::string("by ") + c.name;
    EXPECT_EQ(ErrorOf([&] { files.WriteFileAtomically(Path(c.name), bytes); }), c.error.empty() ? "no error" : c.error);
    if (c.written) {
      EXPECT_EQ(Slurp(Path(c.written)), bytes) << c.name;
    }
    EXPECT_EQ(Kind(Path(c.name)), static_cast<mode_t>(S_IFLNK)) << c.name << " was replaced";
  }
  // No "missing" entry appears: a refused write does not create the folder that its link points
  // into.
  EXPECT_EQ(Listing(), (QStringList{"absolute", "chain", "dangling", "link", "loop1", "loop2", "nowhere", "sub"}));
  EXPECT_EQ(QDir(QString::fromStdString(Path("sub"))).entryList(QDir::Files | QDir::Hidden), (QStringList{"new", "target"}));
}

TEST_F(DiskFilesTest, LinkIntoAFolderTheUserCannotEnterIsRefused) {
  // The folder of the link is the user's; the target's folder is closed to them.
  const std::string open = Path("open");
  const std::string closed = Path("closed");
  // QTemporaryDir makes its folder for the owner alone; other users must be able to pass through
  // it to reach the folders below.
  ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
  // The umask takes bits away from the mode given to mkdir, so chmod sets the full mode
  // afterwards.
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
  files.WriteFileAtomically(closed + "/target", "old");
  // The target is open to everyone, so only its folder can be the cause of the refusal.
  ASSERT_EQ(::chmod((closed + "/target").c_str(), 0666), 0);
  // Under root the folder belongs to root and 0700 shuts nobody out; otherwise the tester owns it
  // and only 0000 shuts the owner out. It must come after the target has been written and its mode
  // set.
  ASSERT_EQ(::chmod(closed.c_str(), ::geteuid() == 0 ? 0700 : 0000), 0);
  const std::string link = open + "/link";
  ASSERT_EQ(::symlink((closed + "/target").c_str(), link.c_str()), 0);
  EXPECT_REPORT_EMPTY(AsOrdinaryUser([&] {
    const std::string expected = "Cannot write " + link + ": the symbolic link's target " + closed +
                                 "/target cannot be reached (Permission denied)";
    const std::string got = ErrorOf([&] { Platform::TDiskFiles().WriteFileAtomically(link, "new"); });
    return got == expected ? std::string() : got;
  }));
  ::chmod(closed.c_str(), 0755);
  // The folder has been opened again just above; with mode 0000 an ordinary tester would get an
  // empty string here.
  EXPECT_EQ(Slurp(closed + "/target"), "old");
  EXPECT_EQ(Kind(link), static_cast<mode_t>(S_IFLNK));
}

TEST_F(DiskFilesTest, ReadOnlyFileIsRefused) {
  const std::string path = Path("ro.dic");
  files.WriteFileAtomically(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string link = Path("ro-link");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  // Root could open a file of mode 0444 for writing, so under root the refusal cannot come from a
  // failed open; it has to follow from the mode bits.
  EXPECT_EQ(ErrorOf([&] { files.WriteFileAtomically(path, "new"); }), path + " is read-only");
  EXPECT_EQ(ErrorOf([&] { files.WriteFileAtomically(link, "new"); }), link + " is read-only");
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(Mode(path), 0444u);
  // Writable by its owner only: read-only to anyone else, though the folder is open.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0777), 0);
  // An ordinary tester owns the file, may write it and cannot become another user, so this part
  // runs only as root. As the folder now takes new files from anyone, the refusal must come from
  // the file's own mode.
  if (::geteuid() == 0) {
    EXPECT_REPORT_EMPTY(AsOrdinaryUser([&] {
      const std::string got = ErrorOf([&] { Platform::TDiskFiles().WriteFileAtomically(path, "new"); });
      return got == path + " is read-only" ? std::string() : got;
    }));
    EXPECT_EQ(Slurp(path), "old");
  }
}

TEST_F(DiskFilesTest, HardLinkedFileIsWrittenInPlaceAndKeptOnAFailure) {
  const std::string path = Path("a.dic");
  const std::string other = Path("b.dic");
  files.WriteFileAtomically(path, "old contents");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  // Renaming a new file into place would give this name a file of its own and leave the other name
  // with the old contents. Reading through the other name shows that the shared file was written.
  files.WriteFileAtomically(path, "a longer new contents");
  EXPECT_EQ(Slurp(other), "a longer new contents");
  // Now from the other name and with a shorter text, so leftovers of the longer one would show.
  files.WriteFileAtomically(other, "short");
  EXPECT_EQ(Slurp(path), "short");
  {
    const TFileSizeLimit limit(4096);
    EXPECT_THROW(files.WriteFileAtomically(path, std::string(1 << 20, 'x')), Platform::EInOutError);
  }
  EXPECT_EQ(Slurp(path), "short");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // Still two names for one file, so the failed write did not break the link either.
  EXPECT_EQ(status.st_nlink, 2u);
  EXPECT_EQ(Listing(), (QStringList{"a.dic", "b.dic"}));
}

TEST_F(DiskFilesTest, WritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  const std::string folder = Path("closed");
  const std::string path = folder + "/Dic.ini";
  ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  files.WriteFileAtomically(path, "[Files]\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  // Under root the folder stays at 0755: it belongs to root, and the child running as nobody
  // cannot add files to it. An ordinary tester owns the folder and must lose the write permission
  // explicitly.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }
  EXPECT_REPORT_EMPTY(AsOrdinaryUser([&] {
    Platform::TDiskFiles disk;
    std::string faults;
    disk.WriteFileAtomically(path, "[Files]\nLarge Dictionary=/d/mine.dic\n");
    if (Slurp(path) != "[Files]\nLarge Dictionary=/d/mine.dic\n") faults += "not written: " + Slurp(path) + "\n";
    {
      const TFileSizeLimit limit(4096);
      if (ErrorOf([&] { disk.WriteFileAtomically(path, std::string(1 << 20, 'x')); }) == "no error")
        faults += "no error beyond the size limit\n";
    }
    // Only the first 40 bytes are reported, because a file left half written could hold thousands
    // of x.
    if (Slurp(path) != "[Files]\nLarge Dictionary=/d/mine.dic\n") faults += "not kept: " + Slurp(path).substr(0, 40) + "\n";
    return faults;
  }));
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{"Dic.ini"});
}

TEST_F(DiskFilesTest, RootSavingKeepsOwnerAndGroupAndNeverLeavesSetuidOrSetgid) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving over another user's file needs root; not run";
  struct Case { const char* name; uid_t owner; gid_t group; mode_t mode; bool hardLinked; mode_t after; };
  // For example, 04755 must become 0755 and 06755 also 0755, while 0640 has no such bit and stays.
  // The hard-linked case covers the in-place write, where the old mode would otherwise remain with
  // the file, since the system does not clear these bits when root writes.
  const Case cases[] = {
      {"others.dic", 65534, 65534, 0640, false, 0640},
      {"setuid", 0, 0, 04755, false, 0755},
      {"setgid", 65534, 0, 02775, false, 0775},
      {"linked-setuid", 0, 0, 06755, true, 0755},
  };
  for (const Case& c : cases) {
    const std::string path = Path(c.name);
    files.WriteFileAtomically(path, "old");
    // chown comes before chmod because Linux clears the setuid and setgid bits of an executable
    // file when its owner is changed, even by root.
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (c.hardLinked) {
      ASSERT_EQ(::link(path.c_str(), (path + ".other").c_str()), 0);
    }
    files.WriteFileAtomically(path, "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(Slurp(path), "new") << c.name;
    EXPECT_EQ(status.st_uid, c.owner) << c.name;
    EXPECT_EQ(status.st_gid, c.group) << c.name;
    EXPECT_EQ(status.st_mode & 07777, c.after) << c.name;
  }
}

TEST_F(DiskFilesTest, SpecialFilesAndFoldersMadeForTheUser) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  files.WriteFileAtomically(Path("plain"), "x");
  EXPECT_TRUE(files.IsSpecialFile(Path("pipe")));
  EXPECT_TRUE(files.IsSpecialFile("/dev/null"));
  // A regular file, a folder, a missing name and the empty path all give false, with no error
  // raised.
  for (const std::string& path : {Path("plain"), dir.path().toStdString(), Path("none"), std::string()})
    EXPECT_FALSE(files.IsSpecialFile(path)) << path;
  const std::string folder = Path("home/.config/cylindra/");
  files.CreateFolders(folder);
  files.CreateFolders(folder);  // already there
  // The folder and the parent made along with it are closed to group and others.
  EXPECT_EQ(Mode(Path("home/.config/cylindra")), 0700u);
  EXPECT_EQ(Mode(Path("home")), 0700u);
  EXPECT_EQ(ErrorOf([&] { files.CreateFolders(Path("plain/sub")); }),
            "Cannot create the folder " + Path("plain/sub") + ": Not a directory");
}

}  // namespace
