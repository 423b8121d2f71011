/*
 * Checks, on real files and processes in a scratch folder, that a replaced file appears whole or
 * not at all, and that commands report failure, take arguments literally and can be started
 * without waiting.
 */
#include <gmock/gmock.h>

#include "platform/os/atomic_file.h"
#include "platform/os/command.h"
#include "support/scratch_folder.h"

namespace compras {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ChangesNothingUntilItIsCommitted) {
  const test::ScratchFolder folder;
  const fs::path path = folder / "new/notes.txt";
  replace_file(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  {
    AtomicFile abandoned(path);
    // The block ends without a commit, so even this much written text must leave the old file as
    // it was.
    abandoned.append(std::string(200'000, 'x'));
  }
  EXPECT_EQ(read_file(path), "old");

  replace_file(path, "new");
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // One entry means that neither the abandoned write nor the finished ones left a temporary file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "new"), {}), 1);
  EXPECT_THROW(replace_file(path / "below_a_file", ""), FileError);
}

TEST(Command, TellsWhetherItRanAndKeepsArgumentsFromTheShell) {
  const test::ScratchFolder folder;
  EXPECT_TRUE(run_command({{"touch", "a b; touch c"}, folder.path()}));
  EXPECT_TRUE(fs::exists(folder / "a b; touch c"));
  EXPECT_FALSE(run_command(Command::shell("exit 3")));
  EXPECT_FALSE(run_command({{"no-such-program"}}));
  EXPECT_FALSE(start_command({{"no-such-program"}}));
}

TEST(Command, AStartedOneIsNotWaitedFor) {
  const test::ScratchFolder folder;
  // Opening a pipe to write blocks until someone opens it to read, so a start_command that waited
  // would hang here.
  ASSERT_TRUE(run_command({{"mkfifo", "pipe"}, folder.path()}));
  // The first cannot end before the second has begun.
  ASSERT_TRUE(start_command(Command::shell("echo hola > pipe", folder.path())));
  ASSERT_TRUE(run_command(Command::shell("cat pipe > heard", folder.path())));
  EXPECT_EQ(read_file(folder / "heard"), "hola\n");
}

}  // namespace
}  // namespace compras
