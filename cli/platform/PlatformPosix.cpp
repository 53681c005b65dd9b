// The platform layer on Linux: file descriptors, UTF-8 paths as they are,
// glibc's iconv for code page 932, copy_file_range for copies, libcrypto for
// SHA-256.
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include "Platform.h"

namespace zarv {

namespace platform {

namespace {

const ErrorCode NOT_A_FILE = 0x20000001u;  // beyond errno's values
const std::uint64_t KERNEL_PIECE = 8u << 20;

// The handle field is wider than a descriptor, so it is narrowed back here for the system calls.
int Fd(File file) { return static_cast<int>(file.handle); }

// Must be called straight after the failed call, before another one such as close can change
// errno.
ErrorCode LastError() { return static_cast<ErrorCode>(errno); }

// A volatile sig_atomic_t is what a signal handler may portably write. OnInterrupt, Interrupt and
// a broken pipe in WriteText set it, and only ClearInterrupt puts it back to 0.
volatile std::sig_atomic_t interrupted = 0;

// Nothing but the flag is touched, since few library calls are allowed inside a signal handler.
// The running code finds out by asking Interrupted.
extern "C" void OnInterrupt(int) { interrupted = 1; }

// An inode number is unique only within its device, so both are needed to tell two files apart.
FileId IdOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsSpared(const struct stat& info, const std::vector<FileId>& spared) {
  for (const FileId& id : spared) {
    if (id == IdOf(info)) return true;
  }
  return false;
}

// Once the kernel refuses a copy between two files, it refuses the rest too.
bool kernelCopies = true;

// Copies at most one buffer's worth, so *copied may be less than count. A failed read sets
// *readFailed. A failed write leaves it as the caller set it, with *copied already holding the
// bytes that were read.
ErrorCode CopyThroughBuffer(File from, std::uint64_t offset, File to, std::uint64_t count,
                            CopyBuffer* buffer, std::uint64_t* copied, bool* readFailed) {
  // The buffer is sized at first need and then reused for later pieces. When the kernel does the
  // copying it is never allocated here.
  if (buffer->bytes.empty()) SizeBuffer(&buffer->bytes, COPY_BUFFER_SIZE);
  const std::size_t piece =
      static_cast<std::size_t>(count < buffer->bytes.size() ? count : buffer->bytes.size());
  std::size_t done = 0;
  ErrorCode error = ReadAt(from, offset, buffer->bytes.data(), piece, &done);
  if (error != DONE) {
    *readFailed = true;
    return error;
  }
  *copied = done;
  return Write(to, buffer->bytes.data(), done);
}

}  // namespace

std::string DescribeError(ErrorCode code) {
  // NOT_A_FILE is no errno value, so it has to be caught before strerror sees it.
  if (code == NOT_A_FILE) return "Not a regular file";
  return std::strerror(static_cast<int>(code));
}

// ENOTDIR counts as well: when a component on the way is a plain file, nothing can exist below it.
bool IsNotFound(ErrorCode code) { return code == ENOENT || code == ENOTDIR; }

bool IsAlreadyThere(ErrorCode code) { return code == EEXIST; }

// Only a regular file is accepted, and *file is set only on success. With follow false, a link as
// the last component makes the open itself fail.
ErrorCode OpenForReading(const std::string& path, File* file, bool follow) {
  // O_NONBLOCK: a FIFO given as the archive must not hang the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0) return LastError();
  struct stat info;
  // The system's own reason when it cannot say what the file is; info then holds nothing.
  const ErrorCode error = fstat(fd, &info) != 0    ? LastError()
                          : S_ISDIR(info.st_mode)  ? EISDIR
                          : !S_ISREG(info.st_mode) ? NOT_A_FILE
                                                   : DONE;
  // The reason is already stored in error, so whatever close does to errno cannot replace it.
  if (error != DONE) {
    close(fd);
    return error;
  }
  // O_NONBLOCK stays: it changes nothing for a regular file.
  file->handle = fd;
  return DONE;
}

ErrorCode SizeOf(File file, std::uint64_t* size) {
  struct stat info;
  if (fstat(Fd(file), &info) != 0) return LastError();
  *size = static_cast<std::uint64_t>(info.st_size);
  return DONE;
}

// Loops until count bytes are read or the file ends, without moving the descriptor's own position.
// DONE with *done below count means the end was reached: 20 bytes asked at offset 90 of a 100-byte
// file give 10, then a read of 0 ends the loop with *done at 10.
ErrorCode ReadAt(File file, std::uint64_t offset, void* bytes, std::size_t count,
                 std::size_t* done) {
  *done = 0;
  while (*done < count) {
    const ssize_t got = pread(Fd(file), static_cast<char*>(bytes) + *done, count - *done,
                              static_cast<off_t>(offset + *done));
    // A signal that arrives before any byte was read is no failure, and the same range is asked
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;
    *done += static_cast<std::size_t>(got);
  }
  return DONE;
}

namespace {

ErrorCode CreateNewAt(int folder, const char* path, File* file) {
  // O_EXCL refuses whatever is there, a link included, dangling or not.
  const int fd = openat(folder, path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return LastError();
  file->handle = fd;
  return DONE;
}

// Opens an existing file to be written from its start, and returns false for anything but a
// regular file with a single name that is not in spared. A second hard link would let the new
// bytes show under another name too.
bool OpenPlainFileToRewriteAt(int folder, const char* path, std::uint64_t length, File* file,
                              const std::vector<FileId>& spared) {
  // No link is followed and no truncation happens before the open file says
  // what it is: a FIFO or a terminal put there meanwhile neither blocks the
  // open nor becomes zarv's, and is closed unchanged.
  const int fd = openat(folder, path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened;
  // The order matters: ftruncate comes last, so a file refused by an earlier test keeps its bytes.
  // With length 100, a file of 250 bytes is cut to 100, while one of 40 is left to grow as it is
  // written.
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 ||
      IsSpared(opened, spared) ||
      (static_cast<std::uint64_t>(opened.st_size) > length &&
       ftruncate(fd, static_cast<off_t>(length)) != 0)) {
    close(fd);
    return false;
  }
  file->handle = fd;
  return true;
}

}  // namespace

ErrorCode CreateNew(const std::string& path, File* file) {
  // AT_FDCWD makes a relative path count from the current folder, as plain open does.
  return CreateNewAt(AT_FDCWD, path.c_str(), file);
}

bool OpenPlainFileToRewrite(const std::string& path, std::uint64_t length, File* file,
                            const std::vector<FileId>& spared) {
  return OpenPlainFileToRewriteAt(AT_FDCWD, path.c_str(), length, file, spared);
}

ErrorCode OpenFolder(const std::string& path, Folder* folder) {
  // An empty path stands for the current folder. O_DIRECTORY makes the open fail for anything that
  // is not a folder.
  const int fd = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  folder->handle = fd;
  return DONE;
}

// A handle of -1 marks the folder as closed, so closing it twice does nothing the second time.
void CloseFolder(Folder* folder) {
  if (folder->handle >= 0) close(static_cast<int>(folder->handle));
  folder->handle = -1;
}

// The name is looked up from the open descriptor, so the file lands in the same folder even if
// that folder has been renamed since OpenFolder.
ErrorCode CreateNewIn(const Folder& folder, const std::string& name, File* file) {
  return CreateNewAt(static_cast<int>(folder.handle), name.c_str(), file);
}

bool OpenPlainFileToRewriteIn(const Folder& folder, const std::string& name, std::uint64_t length,
                              File* file, const std::vector<FileId>& spared) {
  return OpenPlainFileToRewriteAt(static_cast<int>(folder.handle), name.c_str(), length, file,
                                  spared);
}

// A removed folder can still be asked about through its open descriptor, and then has no links
// left. If fstat itself fails, the folder is not reported as removed.
bool Removed(const Folder& folder) {
  struct stat info;
  return fstat(static_cast<int>(folder.handle), &info) == 0 && info.st_nlink == 0;
}

// Writes at the descriptor's current position and goes on after a short write until all bytes are
// out. After an error, the part already written stays in the file.
ErrorCode Write(File file, const void* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = write(Fd(file), static_cast<const char*>(bytes) + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return LastError();
    done += static_cast<std::size_t>(put);
  }
  return DONE;
}

ErrorCode Flush(File file) { return fsync(Fd(file)) == 0 ? DONE : LastError(); }

// Closing an already closed File succeeds. The handle is forgotten even when close reports an
// error, because Linux has released the descriptor by then and its number may soon belong to
// another file.
ErrorCode Close(File* file) {
  if (file->handle < 0) return DONE;
  const int result = close(Fd(*file));
  file->handle = -1;
  return result == 0 ? DONE : LastError();
}

// Copies one piece from a given offset to the current position of the target, at most 8 MiB by the
// kernel or one buffer by hand. The caller must advance by *copied, not by count. DONE with
// *copied at 0 for a nonzero count means the source has ended.
ErrorCode CopyPiece(File from, std::uint64_t offset, File to, std::uint64_t count,
                    CopyBuffer* buffer, std::uint64_t* copied, bool* readFailed) {
  *copied = 0;
  *readFailed = false;
  while (kernelCopies) {
    // Set afresh on each try. Passing its address leaves the source's own position alone, while
    // the null for the target makes the kernel write at that file's position and move it on, just
    // as Write does.
    loff_t at = static_cast<loff_t>(offset);
    const ssize_t done =
        copy_file_range(Fd(from), &at, Fd(to), nullptr,
                        static_cast<std::size_t>(count < KERNEL_PIECE ? count : KERNEL_PIECE), 0);
    if (done >= 0) {
      *copied = static_cast<std::uint64_t>(done);
      return DONE;
    }
    if (errno == EINTR) continue;
    // Not between these file systems, or not on this kernel: copy it ourselves.
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
        errno == EBADF) {
      // Later calls skip the kernel for the rest of the run. Errors outside this list leave the
      // flag set, so the next piece tries the kernel again.
      kernelCopies = false;
      break;
    }
    // The kernel does not say which file failed: the piece again through the
    // buffer tells a failed read from a failed write.
    break;
  }
  return CopyThroughBuffer(from, offset, to, count, buffer, copied, readFailed);
}

// On one file system the target is replaced in a single step, so its name shows either the old
// file or the new one. A move to another file system fails instead of copying.
ErrorCode RenameOver(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? DONE : LastError();
}

ErrorCode RemoveFile(const std::string& path) {
  return unlink(path.c_str()) == 0 ? DONE : LastError();
}

// An existing target is not replaced: link fails with EEXIST, which IsAlreadyThere recognizes.
ErrorCode LinkFile(const std::string& from, const std::string& to) {
  return link(from.c_str(), to.c_str()) == 0 ? DONE : LastError();
}

// One table for the whole process, handed out by non-const reference, so an entry changed by one
// caller holds for later ones. CopyPiece calls Write directly and does not go through it.
DiskCalls& Disk() {
  static DiskCalls calls = {CreateNew, Write, Flush, Close, RenameOver, RemoveFile, LinkFile};
  return calls;
}

ErrorCode IdentityOf(File file, FileId* id) {
  struct stat info;
  if (fstat(Fd(file), &info) != 0) return LastError();
  *id = IdOf(info);
  return DONE;
}

// With follow false, a link yields its own identity and not that of its target.
ErrorCode IdentityOfPath(const std::string& path, bool follow, FileId* id) {
  struct stat info;
  if ((follow ? stat(path.c_str(), &info) : lstat(path.c_str(), &info)) != 0) return LastError();
  *id = IdOf(info);
  return DONE;
}

// Takes an exclusive lock on the folder without waiting. False means just one thing, that the lock
// is held elsewhere. If the folder cannot be opened or locked for another reason, the result is
// true and *held stays as it was.
bool HoldFolder(const std::string& path, Folder* held) {
  if (held->handle >= 0) return true;
  const int fd = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // the writes themselves will say why
  // Held while the descriptor stays open.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    CloseFolder(held);
    held->handle = fd;
    return true;
  }
  // Read before close, which may change errno.
  const bool taken = errno == EWOULDBLOCK;
  close(fd);
  return !taken;
}

// Creates each missing folder from the top down. For "a/b/c" the prefixes are "a", "a/b" and
// "a/b/c". Starting at 1 keeps the leading slash of an absolute path from giving an empty prefix,
// and an empty path creates nothing.
ErrorCode MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string prefix = path.substr(0, at);
    // Creating first and looking only on failure also copes with another process making the same
    // folder in between.
    if (mkdir(prefix.c_str(), 0777) == 0) continue;
    if (errno != EEXIST) return LastError();
    struct stat info;  // a link to a folder serves as the folder
    if (stat(prefix.c_str(), &info) != 0) return LastError();
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  }
  return DONE;
}

ErrorCode ListFolder(const std::string& path,
                     const std::function<void(const std::string& name)>& visit) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return LastError();
  while (const dirent* entry = readdir(folder)) {
    // The entry is valid only until the next readdir, so visit gets a copy of its own.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
  closedir(folder);
  return DONE;
}

ErrorCode ListFiles(const std::string& path,
                    const std::function<void(const std::string& name, const ListedFile&)>& visit) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return LastError();
  while (const dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat info;
    // An entry that can no longer be examined, for instance one deleted since it was listed, is
    // left out. Links are described as themselves, not as their targets.
    if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // FIFOs, sockets and devices keep Other. Every kind but File is reported with size 0.
    ListedFile listed = {PathKind::Other, 0, IdOf(info)};
    if (S_ISREG(info.st_mode)) listed.kind = PathKind::File;
    if (S_ISDIR(info.st_mode)) listed.kind = PathKind::Folder;
    if (S_ISLNK(info.st_mode)) listed.kind = PathKind::Link;
    if (listed.kind == PathKind::File) listed.size = static_cast<std::uint64_t>(info.st_size);
    visit(entry->d_name, listed);
  }
  closedir(folder);
  return DONE;
}

// Calls visit for each name that may be a regular file and says whether it is one of ids. The
// sizes are ignored here, because the inode number in the listing already serves as the cheap
// first test.
ErrorCode ListFilesThere(const std::string& path, const std::vector<FileId>& ids,
                         const std::vector<std::uint64_t>&,
                         const std::function<void(const std::string& name, bool isOne)>& visit) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return LastError();
  while (const dirent* entry = readdir(folder)) {
    // Some file systems do not fill in the type and give DT_UNKNOWN, so those entries are kept.
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    // The listing's inode numbers rule out all but a rare few names.
    bool maybe = false;
    for (const FileId& id : ids) maybe = maybe || id.index == entry->d_ino;
    struct stat info;
    // An inode number can recur on another device, so a candidate is confirmed by fstatat and a
    // full comparison. The short-circuit also keeps info from being read before it is filled.
    visit(entry->d_name,
          maybe && fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
              IsSpared(info, ids));
  }
  closedir(folder);
  return DONE;
}

PathKind KindOf(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    // Other errors, such as a folder that may not be searched, do not prove the name is free, so
    // they give Other.
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Other;
  }
  if (S_ISREG(info.st_mode)) return PathKind::File;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  if (S_ISLNK(info.st_mode)) return PathKind::Link;
  return PathKind::Other;
}

// Follows links, unlike KindOf: a link to a folder is a folder here and a Link there.
bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ErrorCode SizeOfFile(const std::string& path, std::uint64_t* size) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : NOT_A_FILE;
  *size = static_cast<std::uint64_t>(info.st_size);
  return DONE;
}

// Links are followed, so two names of one file match. If either cannot be examined, the answer is
// false.
bool SameFile(const std::string& first, const std::string& second) {
  struct stat a;
  struct stat b;
  return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

ErrorCode FreeSpace(const std::string& path, std::uint64_t* freeBytes, std::uint64_t* blockSize) {
  struct statvfs volume;
  if (statvfs(path.c_str(), &volume) != 0) return LastError();
  // Block counts are in units of f_frsize, with f_bsize as the fallback when that is 0. With
  // f_bavail, the blocks open to ordinary users, at 1000 and a unit of 4096, the free space is
  // 4,096,000 bytes.
  const std::uint64_t unit = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
  *freeBytes = static_cast<std::uint64_t>(volume.f_bavail) * unit;
  *blockSize = unit;
  return DONE;
}

bool IsTerminal(Stream stream) {
  return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

File StandardOutput() { return File{STDOUT_FILENO}; }

// Text is best effort: nothing is returned, and after an error the rest is dropped. EPIPE can be
// seen only once WatchInterrupt has had SIGPIPE ignored.
void WriteText(Stream stream, std::string_view text) {
  const int fd = stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // No one reads any more: the run ends as if stopped, cleaning up as then.
    if (put < 0 && errno == EPIPE) interrupted = 1;
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
}

void WatchInterrupt() {
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESTART is not set, so a blocked call may return EINTR. ReadAt, Write, CopyPiece and
  // WriteText therefore retry.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
  // A closed pipe is seen as EPIPE where zarv writes, not as a signal that
  // would end it with a file half written.
  std::signal(SIGPIPE, SIG_IGN);
}

bool Interrupted() { return interrupted != 0; }

void Interrupt() { interrupted = 1; }

void ClearInterrupt() { interrupted = 0; }

bool DecodeCp932(const unsigned char* bytes, std::size_t count, char32_t* character) {
  // Opened at the first call and kept for the whole run. A descriptor carries conversion state, so
  // two threads must not use it at once.
  static const iconv_t decoder = iconv_open("UTF-32LE", "CP932");
  if (decoder == reinterpret_cast<iconv_t>(-1)) return false;
  char in[2] = {};
  std::memcpy(in, bytes, count < 2 ? count : 2);
  // Room for two code points, so that input giving two is seen as 8 bytes and refused. The bytes
  // come lowest first: 0x82 0xA0 gives 42 30 00 00, which is put together as U+3042.
  unsigned char out[8] = {};
  char* inAt = in;
  std::size_t inLeft = count;
  char* outAt = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof out;
  // Returns the decoder to its initial state, so nothing is left over from an earlier call that
  // failed.
  iconv(decoder, nullptr, nullptr, nullptr, nullptr);
  // One character exactly: all bytes taken, one code point out.
  if (iconv(decoder, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0 || sizeof out - outLeft != 4) {
    return false;
  }
  *character = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16)) |
               (static_cast<char32_t>(out[3]) << 24);
  return true;
}

bool EncodeCp932(char32_t character, std::string* bytes) {
  static const iconv_t encoder = iconv_open("CP932", "UTF-32LE");
  if (encoder == reinterpret_cast<iconv_t>(-1)) return false;
  // Laid out lowest byte first to match UTF-32LE on any machine: U+3042 becomes 42 30 00 00 and
  // comes out as 0x82 0xA0.
  char in[4] = {static_cast<char>(character & 0xFF), static_cast<char>((character >> 8) & 0xFF),
                static_cast<char>((character >> 16) & 0xFF), 0};
  char out[8] = {};
  char* inAt = in;
  std::size_t inLeft = sizeof in;
  char* outAt = out;
  std::size_t outLeft = sizeof out;
  iconv(encoder, nullptr, nullptr, nullptr, nullptr);
  if (iconv(encoder, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0) {
    return false;
  }
  bytes->assign(out, sizeof out - outLeft);
  // bytes may already have been overwritten when this gives false, so it is meaningful only after
  // true.
  return !bytes->empty() && bytes->size() <= 2;
}

Sha256::Sha256() : state_(EVP_MD_CTX_new()) {
  if (state_ == nullptr ||
      EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(state_), EVP_sha256(), nullptr) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here.
    // EVP_MD_CTX_free accepts null, which covers a failed allocation.
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(state_));
    throw std::bad_alloc();
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(state_)); }

void Sha256::Add(const void* bytes, std::size_t count) {
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(state_), bytes, count);
}

Digest Sha256::Finish() {
  Digest digest = {};
  EVP_MD_CTX* context = static_cast<EVP_MD_CTX*>(state_);
  EVP_DigestFinal_ex(context, digest.data(), nullptr);
  // Starts a new hash in the same context, so the object can take the next input at once.
  EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
  return digest;
}

std::vector<std::string> Arguments(int argc, char** argv) {
  // Writing past the file size limit then fails with EFBIG, which Write returns, instead of ending
  // the process.
  std::signal(SIGXFSZ, SIG_IGN);
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace platform

}  // namespace zarv
