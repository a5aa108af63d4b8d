// A batch of writes replaces the game file as a whole, or leaves it as it was; a file with
// several names, or whose directory takes no copy, is changed in place.
#include "model/write_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "builder/game_file_builder.h"
#include "support/directory_entries.h"
#include "support/game_fixture.h"
#include "support/unprivileged.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string directoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

std::string writeBytes(const std::string& name, const Bytes& bytes) {
  const std::string path = testing::tempPath(name);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

struct stat statOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// Three writes into a file of 10000 bytes that are all 0x11.
const Bytes kOriginal(10000, 0x11);

Bytes written() {
  Bytes bytes = kOriginal;
  bytes[0] = 0xAA;
  bytes[5000] = 0x34;
  bytes[5001] = 0x12;
  bytes[9999] = 0xBB;
  return bytes;
}

void writeThree(GameFile& file) {
  file.writeByte(0, 0xAA);
  file.writeLittleEndian(5000, 0x1234, 2);
  file.writeByte(9999, 0xBB);
}

TEST(WriteBatch, ACommittedBatchReplacesTheFileWithItsModeAndOwner) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  testing::giveToUnprivilegedUser(path);
  const struct stat before = statOf(path);
  GameFile file;
  ASSERT_TRUE(file.open(path));
  {
    WriteBatch batch(file);
    EXPECT_FALSE(batch.inPlace());
    writeThree(file);
    // The writes are read back from the copy; the file under its name is untouched.
    EXPECT_EQ(file.readByte(0), 0xAA);
    EXPECT_EQ(builder::readWholeFile(path), kOriginal);
    batch.commit();
  }
  EXPECT_EQ(builder::readWholeFile(path), written());
  const struct stat after = statOf(path);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"VORN2.EXE"});
  // The handle now reads the file that carries the name.
  EXPECT_EQ(file.readByte(9999), 0xBB);
  EXPECT_NO_THROW(file.checkIntact());
}

TEST(WriteBatch, WithoutCommitNothingChangesAndTheCopyIsGone) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  GameFile file;
  ASSERT_TRUE(file.open(path));
  {
    WriteBatch batch(file);
    writeThree(file);
  }
  EXPECT_EQ(builder::readWholeFile(path), kOriginal);
  EXPECT_EQ(file.readByte(0), 0x11);
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)), std::vector<std::string>{"VORN2.EXE"});
}

// A game file opened through a symbolic link: the file it leads to is replaced (the copy is
// made in that file's directory), and the link stays a link.
TEST(WriteBatch, ALinkedGameFileHasItsTargetReplaced) {
  const std::string target = writeBytes("real.exe", kOriginal);
  const std::string link = testing::tempPath("VORN2.EXE");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  GameFile file;
  ASSERT_TRUE(file.open(link));
  {
    WriteBatch batch(file);
    EXPECT_FALSE(batch.inPlace());
    writeThree(file);
    batch.commit();
  }
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(builder::readWholeFile(target), written());
  EXPECT_EQ(testing::directoryEntries(directoryOf(target)), std::vector<std::string>{"real.exe"});
  EXPECT_EQ(testing::directoryEntries(directoryOf(link)), std::vector<std::string>{"VORN2.EXE"});
}

// Replacing one name of a file with two would part them: the file is changed in place and
// both names see the change.
TEST(WriteBatch, AFileWithTwoNamesIsChangedInPlace) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  const std::string second = directoryOf(path) + "/BACKUP.EXE";
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
  const ino_t inode = statOf(path).st_ino;
  GameFile file;
  ASSERT_TRUE(file.open(path));
  {
    WriteBatch batch(file);
    EXPECT_TRUE(batch.inPlace());
    writeThree(file);
    batch.commit();
  }
  EXPECT_EQ(statOf(path).st_ino, inode);
  EXPECT_EQ(builder::readWholeFile(second), written());
  EXPECT_EQ(testing::directoryEntries(directoryOf(path)),
            (std::vector<std::string>{"BACKUP.EXE", "VORN2.EXE"}));
}

// A directory that takes no new file: the batch is written in place, as before.
TEST(WriteBatch, AReadOnlyDirectoryGetsTheChangesInPlace) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  const std::string directory = directoryOf(path);
  testing::giveToUnprivilegedUser(path);
  testing::giveToUnprivilegedUser(directory);
  ASSERT_EQ(::chmod(directory.c_str(), 0500), 0);
  const std::string outcome = testing::asUnprivilegedUser([&]() -> std::string {
    GameFile file;
    if (!file.open(path)) return "cannot open";
    WriteBatch batch(file);
    writeThree(file);
    batch.commit();
    return batch.inPlace() ? "in place" : "copied";
  });
  ::chmod(directory.c_str(), 0700);
  EXPECT_EQ(outcome, "in place");
  EXPECT_EQ(builder::readWholeFile(path), written());
}

// Another program put a new file under the name meanwhile: the batch does not replace it.
TEST(WriteBatch, ANameGivenToAnotherFileMeanwhileIsNotReplaced) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  GameFile file;
  ASSERT_TRUE(file.open(path));
  WriteBatch batch(file);
  writeThree(file);
  const std::string other = writeBytes("other.exe", Bytes(10000, 0x22));
  ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
  try {
    batch.commit();
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "\"" + path + "\": the game file was removed or replaced meanwhile: nothing written");
  }
  EXPECT_EQ(builder::readWholeFile(path), Bytes(10000, 0x22));
}

// A sparse file is copied with its holes: a game file padded to 16 MiB with nothing takes
// no more room on disk for its copy than it did before.
TEST(WriteBatch, TheCopyOfASparseFileKeepsItsHoles) {
  const std::string path = writeBytes("VORN2.EXE", kOriginal);
  constexpr off_t kSize = off_t{16} << 20;
  ASSERT_EQ(::truncate(path.c_str(), kSize), 0);
  const blkcnt_t blocksBefore = statOf(path).st_blocks;
  GameFile file;
  ASSERT_TRUE(file.open(path));
  {
    WriteBatch batch(file);
    writeThree(file);
    batch.commit();
  }
  const struct stat after = statOf(path);
  EXPECT_EQ(after.st_size, kSize);
  Bytes expected = written();
  expected.resize(kSize, 0);
  EXPECT_EQ(builder::readWholeFile(path), expected);
  // Where the file system keeps holes at all, the copy keeps them too.
  if (blocksBefore * 512 < kSize / 2) {
    EXPECT_LT(after.st_blocks * 512, kSize / 2);
  }
}

}  // namespace
}  // namespace vorn
