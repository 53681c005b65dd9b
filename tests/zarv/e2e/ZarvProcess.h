#pragma once
// Runs the real zarv programs: the native one directly, zarv.exe through the
// Wine runner with LC_ALL=C.UTF-8, so no Japanese code page is there.
#include <sys/types.h>

#include <string>
#include <vector>

enum class Build { Native, Windows };

const char* BuildName(Build build);
// The native build, and the Windows one when this tree was configured with it.
std::vector<Build> Builds();

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

struct Limits {
  long fileSizeBytes = 0;  // RLIMIT_FSIZE when not 0
};

// zarv args, in folder, with standard input from /dev/null.
Outcome RunZarv(Build build, const std::string& folder, const std::vector<std::string>& args,
                const Limits& limits = {});

// Whether the Windows build's extraction run, the dialog program's own, is here.
bool HasDialogExtraction();
// The dialog program's extraction run on index into output (ending with a
// backslash), in folder, under code page 932 as the dialog program runs.
Outcome RunDialogExtraction(const std::string& folder, const std::string& index,
                            const std::string& output);

enum class Output { Discarded, ClosedPipe };
// Starts the native zarv without waiting; its output goes to /dev/null, or
// to a pipe whose reading end is closed already.
pid_t StartNativeZarv(const std::string& folder, const std::vector<std::string>& args,
                      Output output = Output::Discarded);
int WaitFor(pid_t process);
