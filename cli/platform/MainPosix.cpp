// Linux: arguments arrive as the bytes typed, UTF-8 in any usual locale.
#include <csignal>
#include <string>
#include <vector>

#include "Commands.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (and its file is removed) instead of
  // the signal ending zarv with the file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunZarv(args);
}
