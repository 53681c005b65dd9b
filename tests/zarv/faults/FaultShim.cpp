// Preloaded into the real native zarv (LD_PRELOAD), it injects at the system
// calls below zarv's platform layer the faults a disk and other programs
// cause but cannot be made to cause on demand. Set by the environment:
//
//   ZARV_FAULT_FILE=NAME      the file whose reads the read faults concern
//   ZARV_FAULT_READ=fail@N    a read of NAME reaching byte N fails (EIO)
//                   end@N     ... finds the end of the file at byte N
//                   short     every read of NAME gives half of what it asks
//                   pause@N   ... waits at byte N while ZARV_FAULT_PAUSE exists
//   ZARV_FAULT_WRITE=fail@N   the file system is full after N bytes written
//                    short    every write gives half of what it asks
//   ZARV_FAULT_KERNEL_COPY=off  copy_file_range is refused (EXDEV)
//   ZARV_FAULT_RENAME=E       rename fails with errno E
//   ZARV_FAULT_RENAME_TO=NAME ... only a rename onto a path ending in NAME
//   ZARV_FAULT_STAT=E         fstat of NAME, once it is open, fails with errno E
//
// The pause creates ZARV_FAULT_PAUSE when it begins, so a test knows the run
// is half-way through the entry, and waits until the test removes it.
// Memory that runs out is zarv's own ZARV_ALLOC_LIMIT: a library cannot
// replace operator new where a sanitizer's runtime provides it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

enum class Mode { None, Fail, End, Short, Pause };

struct Fault {
  Mode mode = Mode::None;
  unsigned long long at = 0;
};

Fault Parse(const char* name) {
  Fault fault;
  const char* value = std::getenv(name);
  if (value == nullptr) return fault;
  static const struct {
    const char* word;
    Mode mode;
  } words[] = {
      {"fail", Mode::Fail}, {"end", Mode::End}, {"short", Mode::Short}, {"pause", Mode::Pause}};
  for (const auto& word : words) {
    const std::size_t length = std::strlen(word.word);
    if (std::strncmp(value, word.word, length) != 0) continue;
    fault.mode = word.mode;
    if (value[length] == '@') fault.at = std::strtoull(value + length + 1, nullptr, 0);
  }
  return fault;
}

struct Settings {
  const char* file = std::getenv("ZARV_FAULT_FILE");
  Fault read = Parse("ZARV_FAULT_READ");
  Fault write = Parse("ZARV_FAULT_WRITE");
  const char* pause = std::getenv("ZARV_FAULT_PAUSE");
  bool kernelCopy = std::getenv("ZARV_FAULT_KERNEL_COPY") == nullptr;
  int renameError =
      std::getenv("ZARV_FAULT_RENAME") ? std::atoi(std::getenv("ZARV_FAULT_RENAME")) : 0;
  const char* renameTo = std::getenv("ZARV_FAULT_RENAME_TO");
  int statError = std::getenv("ZARV_FAULT_STAT") ? std::atoi(std::getenv("ZARV_FAULT_STAT")) : 0;
};

const Settings& Given() {
  static const Settings settings;
  return settings;
}

// Which descriptors are the watched file and which are files opened to write.
const int MOST_FDS = 1024;
bool watched[MOST_FDS];
bool created[MOST_FDS];
unsigned long long writtenBytes = 0;
bool paused = false;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Note(int fd, const char* path, int flags) {
  if (fd < 0 || fd >= MOST_FDS) return;
  const char* slash = std::strrchr(path, '/');
  const char* base = slash != nullptr ? slash + 1 : path;
  watched[fd] = Given().file != nullptr && std::strcmp(base, Given().file) == 0 &&
                (flags & O_ACCMODE) == O_RDONLY;
  created[fd] = (flags & O_ACCMODE) != O_RDONLY;
}

void WaitWhilePaused() {
  if (paused || Given().pause == nullptr) return;
  paused = true;
  const int marker =
      Real<int (*)(const char*, int, ...)>("open")(Given().pause, O_WRONLY | O_CREAT, 0644);
  if (marker >= 0) close(marker);
  struct stat info;
  const timespec tick = {0, 1000000};
  while (stat(Given().pause, &info) == 0) nanosleep(&tick, nullptr);
}

// How many of count bytes a read of the watched file from offset may take;
// -1 with errno set when it fails, 0 for its end.
long long ReadAllowance(int fd, unsigned long long offset, unsigned long long count) {
  const Fault& fault = Given().read;
  if (fd < 0 || fd >= MOST_FDS || !watched[fd] || fault.mode == Mode::None)
    return static_cast<long long>(count);
  if (fault.mode == Mode::Short) return static_cast<long long>(count > 1 ? count / 2 : count);
  if (offset + count <= fault.at) return static_cast<long long>(count);
  if (offset < fault.at) return static_cast<long long>(fault.at - offset);
  if (fault.mode == Mode::Pause) {
    WaitWhilePaused();
    return static_cast<long long>(count);
  }
  if (fault.mode == Mode::End) return 0;
  errno = EIO;
  return -1;
}

// The same for a write to a file being written: the volume fills at N bytes.
long long WriteAllowance(int fd, unsigned long long count) {
  const Fault& fault = Given().write;
  if (fd < 0 || fd >= MOST_FDS || !created[fd] || fault.mode == Mode::None)
    return static_cast<long long>(count);
  if (fault.mode == Mode::Short) return static_cast<long long>(count > 1 ? count / 2 : count);
  if (writtenBytes + count <= fault.at) return static_cast<long long>(count);
  if (writtenBytes < fault.at) return static_cast<long long>(fault.at - writtenBytes);
  errno = ENOSPC;
  return -1;
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int Opened(const char* call, const char* path, int flags, mode_t mode) {
  const int fd = Real<int (*)(const char*, int, ...)>(call)(path, flags, mode);
  Note(fd, path, flags);
  return fd;
}

int OpenedAt(const char* call, int folder, const char* path, int flags, mode_t mode) {
  const int fd = Real<int (*)(int, const char*, int, ...)>(call)(folder, path, flags, mode);
  Note(fd, path, flags);
  return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Opened("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Opened("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenedAt("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenedAt("openat64", folder, path, flags, mode);
}

ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
  const long long allowed = ReadAllowance(fd, static_cast<unsigned long long>(offset), count);
  if (allowed <= 0) return allowed;
  return Real<ssize_t (*)(int, void*, size_t, off_t)>("pread")(
      fd, bytes, static_cast<size_t>(allowed), offset);
}

ssize_t pread64(int fd, void* bytes, size_t count, off_t offset) {
  return pread(fd, bytes, count, offset);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  const long long allowed = WriteAllowance(fd, count);
  if (allowed < 0) return -1;
  const ssize_t done =
      Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, static_cast<size_t>(allowed));
  if (done > 0 && fd < MOST_FDS && created[fd])
    writtenBytes += static_cast<unsigned long long>(done);
  return done;
}

ssize_t copy_file_range(int in, off_t* inOffset, int out, off_t* outOffset, size_t count,
                        unsigned int flags) {
  if (!Given().kernelCopy) {
    errno = EXDEV;
    return -1;
  }
  const unsigned long long from =
      inOffset != nullptr ? static_cast<unsigned long long>(*inOffset) : 0;
  long long allowed = ReadAllowance(in, from, count);
  if (allowed <= 0) return allowed;
  allowed = WriteAllowance(out, static_cast<unsigned long long>(allowed));
  if (allowed < 0) return -1;
  const ssize_t done = Real<ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned int)>(
      "copy_file_range")(in, inOffset, out, outOffset, static_cast<size_t>(allowed), flags);
  if (done > 0 && out < MOST_FDS && created[out])
    writtenBytes += static_cast<unsigned long long>(done);
  return done;
}

static bool EndsWith(const char* path, const char* name) {
  const std::size_t length = std::strlen(path);
  const std::size_t end = std::strlen(name);
  return length >= end && std::strcmp(path + length - end, name) == 0;
}

int rename(const char* from, const char* to) {
  if (Given().renameError != 0 && (Given().renameTo == nullptr || EndsWith(to, Given().renameTo))) {
    errno = Given().renameError;
    return -1;
  }
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int fstat(int fd, struct stat* info) {
  if (Given().statError != 0 && fd >= 0 && fd < MOST_FDS && watched[fd]) {
    errno = Given().statError;
    return -1;
  }
  return Real<int (*)(int, struct stat*)>("fstat")(fd, info);
}

int close(int fd) {
  if (fd >= 0 && fd < MOST_FDS) watched[fd] = created[fd] = false;
  return Real<int (*)(int)>("close")(fd);
}

}  // extern "C"
