/*
 * Runs a program as a child process in a given folder and hands back its exit status and both
 * output streams. RunZarv and RunDialogExtraction build a command and pass it to RunCommand, which
 * makes two pipes, starts the child, reads until both pipes end and only then waits for it. The
 * child is spawned unless a file size limit is asked for, which has to be set inside a forked
 * child. StartNativeZarv spawns without reading or waiting, so its caller has to pass the process
 * to WaitFor. On each way the locale reaches the child as ZARVETTO_LOCALE.
 */
#include "ZarvProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

const char* BuildName(Build build) { return build == Build::Native ? "native" : "windows"; }

std::vector<Build> Builds() {
  std::vector<Build> builds = {Build::Native};
  if (std::string(ZARV_WINDOWS_EXE).size() > 0) builds.push_back(Build::Windows);
  return builds;
}

namespace {

// The first element is run as a path, with no search of PATH. For the Windows build that is the
// Wine runner, which gets the program and then args.
std::vector<std::string> CommandOf(Build build, const std::vector<std::string>& args) {
  std::vector<std::string> command;
  if (build == Build::Native) {
    command.push_back(ZARV_NATIVE);
  } else {
    command.push_back(ZARV_WINE_RUN);
    command.push_back(ZARV_WINDOWS_EXE);
  }
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// In a forked child, for a run that needs a limit set in it: never returns.
[[noreturn]] void Exec(const std::string& folder, const std::vector<std::string>& command,
                       const Limits& limits, const char* locale) {
  // Resolved before chdir, while a relative folder still means one below the test's own directory.
  const std::string absolute = std::filesystem::absolute(folder).string();
  if (chdir(absolute.c_str()) != 0) _exit(126);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // The copy made by dup2 does not carry close-on-exec, so standard input stays open in the
  // program while the first descriptor closes.
  dup2(input, STDIN_FILENO);
  setenv("ZARVETTO_LOCALE", locale, 1);
  // Sets the soft and the hard limit alike, so the program cannot simply raise the soft one again.
  const rlimit limit = {static_cast<rlim_t>(limits.fileSizeBytes),
                        static_cast<rlim_t>(limits.fileSizeBytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);  // stays ignored in Wine too, so a write fails instead
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Starts command in folder with standard input from /dev/null and its output
// into out and err. A spawn shares the test's memory instead of copying it, as
// a fork does, which a sanitized test's large mappings make slow.
pid_t Spawn(const std::string& folder, const std::vector<std::string>& command, const char* locale,
            int out, int err) {
  const std::string absolute = std::filesystem::absolute(folder).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, absolute.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // These copies lose close-on-exec and stay open, while the pipe ends they come from close when
  // the program starts.
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  const std::string localeSetting = std::string("ZARVETTO_LOCALE=") + locale;
  std::vector<char*> environment;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    // 16 is the length of "ZARVETTO_LOCALE=". An inherited setting is dropped, since with two of
    // them the child could find the old one first.
    if (std::strncmp(*setting, "ZARVETTO_LOCALE=", 16) != 0) environment.push_back(*setting);
  }
  environment.push_back(const_cast<char*>(localeSetting.c_str()));
  environment.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  // posix_spawn returns an error number, not -1, so any result but 0 is a failure and becomes -1
  // for the caller.
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0)
    child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Reads both pipes side by side: reading one to its end first would hang as soon as the child
// filled the other and blocked. Takes over out and err and closes each at its end.
void Drain(int out, int err, Outcome* outcome) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&outcome->out, &outcome->err};
  int open = 2;
  while (open > 0) {
    // An interrupted poll is simply tried again.
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        // poll ignores a negative descriptor, so the finished pipe no longer wakes the loop while
        // the other goes on.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

// A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, becomes 137. The
// process must be a child not yet waited for.
int WaitFor(pid_t process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static Outcome RunCommand(const std::string& folder, const std::vector<std::string>& command,
                          const Limits& limits, const char* locale) {
  // Close-on-exec: a Wine service started by the run must not inherit a
  // write end, or the output would never end.
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
  pid_t child = -1;
  if (limits.fileSizeBytes == 0) {
    child = Spawn(folder, command, locale, out[1], err[1]);
  } else {
    child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      Exec(folder, command, limits, locale);
    }
  }
  // The parent has to give up its own write ends, or Drain would never see the end of the output.
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  // Comes before the wait, because a child blocked on a full pipe would never exit.
  Drain(out[0], err[0], &outcome);
  // If no child was started the status stays -1, which no exit status can be.
  if (child > 0) outcome.status = WaitFor(child);
  return outcome;
}

Outcome RunZarv(Build build, const std::string& folder, const std::vector<std::string>& args,
                const Limits& limits) {
  return RunCommand(folder, CommandOf(build, args), limits, "C.UTF-8");
}

bool HasDialogExtraction() { return std::string(ZARV_RUN_EXTRACTION).size() > 0; }

Outcome RunDialogExtraction(const std::string& folder, const std::string& index,
                            const std::string& output) {
  return RunCommand(folder, {ZARV_WINE_RUN, ZARV_RUN_EXTRACTION, index, output}, {}, "ja_JP.UTF-8");
}

pid_t StartNativeZarv(const std::string& folder, const std::vector<std::string>& args,
                      Output output) {
  int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int ends[2];
  if (output == Output::ClosedPipe && pipe2(ends, O_CLOEXEC) == 0) {
    close(sink);
    close(ends[0]);  // no one will read
    // With the reading end closed, the child's first write meets a broken pipe.
    sink = ends[1];
  }
  const pid_t child = Spawn(folder, CommandOf(Build::Native, args), "C.UTF-8", sink, sink);
  // The child has its own copies by now, so only the parent's is closed here.
  close(sink);
  return child;
}
