/*
 * Opens, installs and recomputes the storage under configurations that work and others that must
 * fail, and checks the reason given. The mode comes from compras.ini in the data folder, which the
 * tests write before each call; without that file the books are local. A start that cannot go on
 * throws, whereas a recompute that fails after finding its server configuration writes to standard
 * error and returns 1.
 */
#include "host/storage.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "platform/os/file.h"
#include "schema/parties.h"
#include "support/postgres.h"
#include "support/scratch_folder.h"

namespace compras::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Options in_server_mode(const ScratchFolder& folder, const std::string& odbc, bool demo = false) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anyone reads it. An existing file is overwritten.
  std::ofstream(folder.path() / "compras.ini") << "SYS_BD=1\nODBC=" << odbc << "\n";
  return {.datos = folder.path(), .demo = demo};
}

TEST(Storage, TheServerIsInstalledOnceAndThenServesTheBooks) {
  const ScratchFolder folder;
  const ScratchDatabase database;
  const Options options = in_server_mode(folder, database.connection_string(), true);
  // The database exists but has not been installed yet, so opening it is refused; the installation
  // then makes the same call succeed. A second installation must be refused, or it would run over
  // books already in use.
  EXPECT_THAT([&] { open_storage(options); }, ThrowsMessage<StartError>(HasSubstr("no responde")));

  install_on_server(options);
  EXPECT_THAT([&] { install_on_server(options); },
              ThrowsMessage<StartError>(HasSubstr("no está vacía")));
  Storage storage = open_storage(options);
  ASSERT_TRUE(storage.server);
  EXPECT_EQ(storage.mode, StorageMode::transact_sql);
  EXPECT_EQ(Database(*storage.server).count(schema::proveedo), 4);
}

// A size limit on the process's files is a full disk to the books, which say so: the signal that
// the limit raises does not end the process first.
TEST(Storage, AFileSizeLimitIsAFullDiskThatTheBooksTellOf) {
  const ScratchFolder folder;
  // The limit applies to the whole process and a lowered hard limit cannot be raised again by an
  // ordinary user, so it is set in a child and the other tests stay unaffected.
  const pid_t child = fork();
  if (child == 0) {
    // An ignored signal is inherited across fork. The default action, which ends the process, is
    // restored so that surviving the limit depends on open_storage itself.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit size{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &size);
    try {
      static_cast<void>(open_storage({.datos = folder.path()}));
    } catch (const std::exception& error) {
      // The exit code carries the result to the parent: 0 for the expected message, 3 for another
      // error, and 4 below when nothing was thrown. _exit skips the exit handlers and buffers
      // copied from the parent.
      _exit(std::strstr(error.what(), "el disco está lleno") != nullptr ? 0 : 3);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by the signal is told
  // apart here.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Storage, AServerThatIsNotThereStopsTheStartWithItsReason) {
  const ScratchFolder folder;
  // The connection string contains a password, and the driver's complaint must not carry it into
  // the message.
  const Options options = in_server_mode(
      folder, "Driver=PostgreSQL Unicode;Servername=/nonexistent;Database=x;Uid=u;Pwd=secreta");
  EXPECT_THAT([&] { open_storage(options); },
              ThrowsMessage<StartError>(AllOf(HasSubstr("El servidor SQL no responde"),
                                              testing::Not(HasSubstr("secreta")))));

  // The same options serve again because they hold only the folder; the rewritten file now gives a
  // mode that is not accepted.
  std::ofstream(folder.path() / "compras.ini") << "SYS_BD=7\n";
  EXPECT_THAT([&] { open_storage(options); }, ThrowsMessage<StartError>(HasSubstr("SYS_BD")));
}

TEST(Storage, AConfigurationThatIsNoFileStopsTheStartAndIsNeverWaitedFor) {
  // Opening a named pipe for reading blocks until somebody writes, so a start that simply opened
  // the path would hang. A directory is the other thing that can bear the name without being a
  // file.
  for (const bool pipe : {true, false}) {
    const ScratchFolder folder;
    const std::filesystem::path ini = folder.path() / "compras.ini";
    ASSERT_EQ(pipe ? mkfifo(ini.c_str(), 0600) : mkdir(ini.c_str(), 0700), 0);
    EXPECT_THAT(
        [&] { open_storage({.datos = folder.path()}); },
        ThrowsMessage<FileError>(AllOf(HasSubstr("compras.ini"), HasSubstr("no es un fichero"))));
  }
}

TEST(Storage, TheRecomputeNeedsAServerAndSaysWhyItStops) {
  const ScratchFolder folder;
  // Without a server configured there is nothing to recompute on, and this is thrown; the
  // unreachable server below is answered with the return value 1 instead.
  EXPECT_THAT([&] { recompute_on_server({.datos = folder.path()}); },
              ThrowsMessage<StartError>(HasSubstr("SYS_BD=1 o 2")));

  const Options options = in_server_mode(
      folder, "Driver=PostgreSQL Unicode;Servername=/nonexistent;Database=x;Uid=u;Pwd=secreta");
  // The capture has to begin before the call and be fetched after it, as the reason goes to
  // standard error and not into an exception.
  testing::internal::CaptureStderr();
  EXPECT_EQ(recompute_on_server(options), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("El recálculo se detiene"));
  EXPECT_THAT(said, testing::Not(HasSubstr("secreta")));
}

}  // namespace
}  // namespace compras::test
