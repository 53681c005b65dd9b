#pragma once

namespace zarv {

// As 7-Zip's console program: the status says how bad the worst thing was.
enum ExitCode {
  EXIT_OK = 0,
  EXIT_WARNING = 1,
  EXIT_ERROR = 2,
  EXIT_USAGE = 7,
  EXIT_MEMORY = 8,
  EXIT_INTERRUPTED = 255,
};

inline ExitCode Worse(ExitCode a, ExitCode b) { return a > b ? a : b; }

}  // namespace zarv
