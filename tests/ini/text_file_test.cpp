// Replacing a text file: complete or not at all, through links, and with every failure
// reported.
#include "ini/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>

#include "builder/game_file_builder.h"
#include "model/game_file.h"
#include "support/directory_entries.h"
#include "support/game_fixture.h"
#include "support/unprivileged.h"

namespace vorn {
namespace {

std::string contentsOf(const std::string& path) {
  const auto bytes = builder::readWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string directoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// The IoError's text, or a failure when none was thrown.
template <typename F>
std::string ioErrorOf(F&& operation) {
  try {
    operation();
  } catch (const IoError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no IoError";
  return {};
}

std::string bigText() {
  return std::string(100000, 'x') + "\r\n";
}

// No file has inode 0: nothing is the game file.
constexpr FileIdentity kNoGameFile{};

// A path the user named (--output PATH).
void replaceNamed(const std::string& path, std::string_view contents,
                  FileIdentity gameFile = kNoGameFile) {
  replaceTextFile(path, contents, AtName::Follow, gameFile);
}

// A default name beside the game file (F10, F7, --dump and --save-profile without --output).
void replaceDefault(const std::string& path, std::string_view contents,
                    FileIdentity gameFile = kNoGameFile) {
  replaceTextFile(path, contents, AtName::ReplaceWhatIsThere, gameFile);
}

FileIdentity identityOfPath(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return identityOf(info);
}

bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(TextFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const std::string path = testing::tempPath("rules.ini");
  writeFile(path, std::string(5000, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  replaceNamed(path, "new\r\n");
  EXPECT_EQ(contentsOf(path), "new\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"rules.ini"});

  const std::string fresh = directoryOf(path) + "/profile.ini";
  replaceNamed(fresh, "");
  EXPECT_TRUE(textFileExists(fresh));
  EXPECT_EQ(contentsOf(fresh), "");
}

// A disk that fills half-way (a file size limit stands in for it): the old file stays and
// no temporary file is left behind.
TEST(TextFile, AFailureHalfWayLeavesTheOldFile) {
  const std::string path = testing::tempPath("rules.ini");
  writeFile(path, "old\r\n");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    replaceNamed(path, bigText());
  } catch (const IoError& error) {
    message = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "\"" + path + "\": write: " + std::strerror(EFBIG));
  EXPECT_EQ(contentsOf(path), "old\r\n");
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"rules.ini"});
}

TEST(TextFile, ALinkToADeviceIsWrittenThroughAndItsErrorReported) {
  const std::string path = testing::tempPath("rules.ini");
  ASSERT_EQ(::symlink("/dev/full", path.c_str()), 0);
  EXPECT_EQ(ioErrorOf([&] { replaceNamed(path, bigText()); }),
            "\"" + path + "\": write: " + std::strerror(ENOSPC));
  char target[64] = {};
  ASSERT_EQ(::readlink(path.c_str(), target, sizeof target - 1), 9);
  EXPECT_STREQ(target, "/dev/full");
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"rules.ini"});

  // /dev/null takes everything: a success that is one.
  const std::string null = testing::tempPath("null.ini");
  ASSERT_EQ(::symlink("/dev/null", null.c_str()), 0);
  replaceNamed(null, bigText());
}

TEST(TextFile, ALinkToARegularFileReplacesTheTargetAndKeepsTheLink) {
  const std::string target = testing::tempPath("shared-rules.ini");
  writeFile(target, "old");
  const std::string link = testing::tempPath("rules.ini");
  // A relative link, resolved against the link's own directory.
  const std::string relative = "../" + target.substr(directoryOf(directoryOf(target)).size() + 1);
  ASSERT_EQ(::symlink(relative.c_str(), link.c_str()), 0);
  replaceNamed(link, "new");
  EXPECT_EQ(contentsOf(target), "new");
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(testing::directoryEntries(directoryOf(target)),
            std::vector<std::string>{"shared-rules.ini"});
  EXPECT_EQ(testing::directoryEntries(directoryOf(link)), std::vector<std::string>{"rules.ini"});

  // A dangling link makes its target be created.
  const std::string dangling = testing::tempPath("profile.ini");
  const std::string missing = directoryOf(dangling) + "/made.ini";
  ASSERT_EQ(::symlink("made.ini", dangling.c_str()), 0);
  replaceNamed(dangling, "made");
  EXPECT_EQ(contentsOf(missing), "made");

  const std::string loop = testing::tempPath("loop.ini");
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  EXPECT_NE(ioErrorOf([&] { replaceNamed(loop, "x"); }).find(std::strerror(ELOOP)),
            std::string::npos);
}

// At a default name beside the game file nothing is written through what stands there: a
// link (dangling or not) or a pipe is replaced by a regular file, and what the link led to
// stays as it was (or is not created).
TEST(TextFile, AtADefaultNameWhatStandsThereIsReplacedNotWrittenThrough) {
  const std::string victim = testing::tempPath("important.conf");
  writeFile(victim, "keep");
  const std::string link = testing::tempPath("rules-1.07-US.ini");
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  replaceDefault(link, "dump");
  EXPECT_FALSE(isLink(link));
  EXPECT_EQ(contentsOf(link), "dump");
  EXPECT_EQ(contentsOf(victim), "keep");
  EXPECT_EQ(testing::directoryEntries(directoryOf(link)),
            std::vector<std::string>{"rules-1.07-US.ini"});

  const std::string dangling = testing::tempPath("profile.ini");
  const std::string elsewhere = testing::tempPath("new.txt");
  ASSERT_EQ(::symlink(elsewhere.c_str(), dangling.c_str()), 0);
  replaceDefault(dangling, "profile");
  EXPECT_FALSE(isLink(dangling));
  EXPECT_EQ(contentsOf(dangling), "profile");
  EXPECT_EQ(testing::directoryEntries(directoryOf(elsewhere)), std::vector<std::string>{});

  const std::string pipe = testing::tempPath("profile.ini");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  replaceDefault(pipe, "profile");
  EXPECT_EQ(contentsOf(pipe), "profile");
}

// However a path leads to the game file (itself, a hard link, a chain of symbolic links),
// nothing is written onto it. At a default name a symbolic link to it is only a link,
// replaced like any other.
TEST(TextFile, NoPathLeadsOntoTheGameFile) {
  const std::string game = testing::tempPath("VORN2.EXE");
  writeFile(game, "game");
  const FileIdentity gameFile = identityOfPath(game);
  const std::string directory = directoryOf(game);
  const std::string hard = directory + "/hard.ini";
  const std::string soft = directory + "/soft.ini";
  const std::string chain = directory + "/chain.ini";
  ASSERT_EQ(::link(game.c_str(), hard.c_str()), 0);
  ASSERT_EQ(::symlink("VORN2.EXE", soft.c_str()), 0);
  ASSERT_EQ(::symlink(soft.c_str(), chain.c_str()), 0);
  const auto refusal = [&](const std::function<void()>& write) -> std::string {
    try {
      write();
    } catch (const OutputOntoGameFile& error) {
      return error.what();
    }
    return "written";
  };
  for (const std::string& path : {game, hard, soft, chain}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(refusal([&] { replaceNamed(path, "text", gameFile); }),
              "\"" + path + "\" is the game file: nothing written");
  }
  for (const std::string& path : {game, hard}) {
    EXPECT_EQ(refusal([&] { replaceDefault(path, "text", gameFile); }),
              "\"" + path + "\" is the game file: nothing written");
  }
  EXPECT_EQ(contentsOf(game), "game");
  EXPECT_EQ(identityOfPath(game), gameFile);
  EXPECT_EQ(testing::directoryEntries(directory),
            (std::vector<std::string>{"VORN2.EXE", "chain.ini", "hard.ini", "soft.ini"}));

  replaceDefault(soft, "text", gameFile);
  EXPECT_FALSE(isLink(soft));
  EXPECT_EQ(contentsOf(soft), "text");
  EXPECT_EQ(contentsOf(game), "game");
}

// A signal that arrives while the temporary file exists ends the program only once the file
// is gone. A file size limit makes the system send SIGXFSZ in the middle of the write, at a
// moment no test could time with kill.
TEST(TextFile, ASignalDuringTheWriteLeavesNoTemporaryFile) {
  const std::string path = testing::tempPath("rules.ini");
  writeFile(path, "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    try {
      replaceDefault(path, bigText());
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(contentsOf(path), "old");
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"rules.ini"});
}

TEST(TextFile, PathsThatCannotBeWrittenThrowNamingTheFile) {
  const std::string directory = testing::tempPath("rules.ini");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  EXPECT_EQ(ioErrorOf([&] { replaceNamed(directory, "x"); }),
            "\"" + directory + "\": open: " + std::strerror(EISDIR));
  EXPECT_EQ(testing::directoryEntries(directory), std::vector<std::string>{});

  const std::string nowhere = testing::tempPath("missing") + "/rules.ini";
  EXPECT_EQ(ioErrorOf([&] { replaceNamed(nowhere, "x"); }),
            "\"" + nowhere + "\": create: " + std::strerror(ENOENT));

  EXPECT_FALSE(textFileExists(nowhere));
  EXPECT_FALSE(textFileExists(directory));
}

using testing::asUnprivilegedUser;
using testing::giveToUnprivilegedUser;

TEST(TextFile, AReadOnlyDirectoryKeepsTheOldFile) {
  const std::string path = testing::tempPath("rules.ini");
  writeFile(path, "old");
  const std::string directory = directoryOf(path);
  giveToUnprivilegedUser(path);
  giveToUnprivilegedUser(directory);
  ASSERT_EQ(::chmod(directory.c_str(), 0500), 0);
  const std::string message = asUnprivilegedUser([&]() -> std::string {
    // The old file is reachable: a failure comes from the directory, not from the way to it.
    if (::access(path.c_str(), R_OK) != 0) return "the old file cannot be read";
    try {
      replaceNamed(path, "new");
    } catch (const IoError& error) {
      return error.what();
    }
    return "no IoError";
  });
  ::chmod(directory.c_str(), 0700);
  EXPECT_EQ(message, "\"" + path + "\": create: " + std::strerror(EACCES));
  EXPECT_EQ(contentsOf(path), "old");
}

}  // namespace
}  // namespace vorn
