#include "platform/os/command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace compras {
namespace {

/// All that starting a command takes, made beforehand: a forked child may not allocate.
class Launcher {
 public:
  explicit Launcher(const Command& command) {
    for (const std::string& word : command.words) words_.push_back(const_cast<char*>(word.c_str()));
    words_.push_back(nullptr);
    posix_spawn_file_actions_init(&actions_);
    // It must not keep our files open, nor the locks that go with them.
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    if (!command.folder.empty()) {
      posix_spawn_file_actions_addchdir_np(&actions_, command.folder.c_str());
    }
  }
  ~Launcher() { posix_spawn_file_actions_destroy(&actions_); }
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  /// The new process; negative when there is none.
  pid_t launch() const {
    pid_t process = -1;
    if (words_.front() == nullptr) return -1;
    const int error =
        posix_spawnp(&process, words_.front(), &actions_, nullptr, words_.data(), environ);
    return error == 0 ? process : -1;
  }

 private:
  std::vector<char*> words_;
  posix_spawn_file_actions_t actions_{};
};

bool ends_well(pid_t process) {
  int status = 0;
  return process > 0 && TEMP_FAILURE_RETRY(waitpid(process, &status, 0)) == process &&
         WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Command Command::shell(std::string line, std::filesystem::path folder) {
  return {{"/bin/sh", "-c", std::move(line)}, std::move(folder)};
}

bool run_command(const Command& command) { return ends_well(Launcher(command).launch()); }

bool start_command(const Command& command) {
  const Launcher launcher(command);
  // A go-between starts it and ends at once, so that it is nobody's child to wait for.
  const pid_t go_between = fork();
  if (go_between == 0) {
    setsid();
    _exit(launcher.launch() > 0 ? 0 : 1);
  }
  return ends_well(go_between);
}

}  // namespace compras
