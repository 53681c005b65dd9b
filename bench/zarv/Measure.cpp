// Runs one command and prints its wall-clock seconds, its peak resident
// memory, its exit status and the CPU seconds it spent in user space and in
// the kernel:
//
//   zarv_measure [-o FILE] COMMAND [ARGUMENT...]
//   MEASURED <seconds> <peak KiB> <status> <user seconds> <system seconds>
//
// FILE, when given, receives the command's standard output. The kernel counts
// the launcher's own pages before the exec into the child's peak, so the
// launcher stays small: nothing here but a few system calls.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int Usage() {
  std::fprintf(stderr, "usage: zarv_measure [-o FILE] COMMAND [ARGUMENT...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const char* output = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "-o") == 0) {
    output = argv[2];
    first = 3;
  }
  if (first >= argc) return Usage();

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    if (output != nullptr) {
      const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
    }
    execvp(argv[first], argv + first);
    _exit(127);
  }
  int status = 0;
  rusage usage = {};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double seconds = Now() - start;
  const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("MEASURED %.9f %ld %d %.6f %.6f\n", seconds, usage.ru_maxrss, result,
              Seconds(usage.ru_utime), Seconds(usage.ru_stime));
  return 0;
}
