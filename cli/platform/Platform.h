#pragma once
// platform/, at the bottom: nothing of zarv below it.
//
// The one layer that calls the operating system, as plain functions. Paths and
// texts are UTF-8 on both builds; every call that can fail returns 0 when done
// or the system's error code (errno, or GetLastError() on Windows).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

namespace platform {

using ErrorCode = std::uint32_t;
const ErrorCode DONE = 0;

// The system's reason for code, in plain words.
std::string DescribeError(ErrorCode code);
bool IsNotFound(ErrorCode code);
bool IsAlreadyThere(ErrorCode code);

struct File {
  std::intptr_t handle = -1;
};

// Which file a name or handle reaches, whatever name or link led to it: device
// and inode, or volume serial and file index.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId& other) const {
    return volume == other.volume && index == other.index;
  }
};

// Opens a regular file for reading only; a folder or device is refused, and
// so is a link unless follow (where the system shows links as links).
ErrorCode OpenForReading(const std::string& path, File* file, bool follow = true);
ErrorCode SizeOf(File file, std::uint64_t* size);
// Reads until count bytes or the end of the file; *done says how many.
ErrorCode ReadAt(File file, std::uint64_t offset, void* bytes, std::size_t count,
                 std::size_t* done);
// A new file, never one that exists already, nor through a link.
ErrorCode CreateNew(const std::string& path, File* file);
// Opens the file already at path to be written from its start with at least
// length bytes, when it is a plain file: a regular file under that one name, reached
// through no link, and (where the open file's identity comes with its type, as
// on Linux) none of the files in `spared`. A longer file is cut to length; the
// write covers the rest. False, with nothing changed, for anything else.
bool OpenPlainFileToRewrite(const std::string& path, std::uint64_t length, File* file,
                            const std::vector<FileId>& spared = {});
ErrorCode Write(File file, const void* bytes, std::size_t count);
// Hands what was written to the disk, so a rename that follows never shows a
// file whose bytes are still on their way.
ErrorCode Flush(File file);
ErrorCode Close(File* file);

// A file that closes itself when it goes; Close() says whether closing failed.
class OwnedFile {
 public:
  OwnedFile() = default;
  ~OwnedFile() { platform::Close(&file_); }
  OwnedFile(OwnedFile&& other) noexcept : file_(other.file_) { other.file_ = File(); }
  OwnedFile& operator=(OwnedFile&& other) noexcept {
    if (this != &other) {
      platform::Close(&file_);
      file_ = other.file_;
      other.file_ = File();
    }
    return *this;
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  File Get() const { return file_; }
  // For a call that opens: whatever was held is closed first.
  File* Receive() {
    platform::Close(&file_);
    return &file_;
  }
  ErrorCode Close() { return platform::Close(&file_); }

 private:
  File file_;
};

ErrorCode IdentityOf(File file, FileId* id);
// Of what path names; a link itself unless follow.
ErrorCode IdentityOfPath(const std::string& path, bool follow, FileId* id);

// Makes bytes hold count bytes, for a buffer as large as the input makes it or a large fixed
// one; std::bad_alloc when there is no memory for it. With ZARV_ALLOC_LIMIT=N in the
// environment every such buffer of N bytes or more gets none, so that tests can see a run
// without memory end as it should, in any build.
void SizeBuffer(std::vector<std::uint8_t>* bytes, std::size_t count);

// The fixed buffer for copies the system cannot do by itself.
const std::size_t COPY_BUFFER_SIZE = 1u << 20;
struct CopyBuffer {
  std::vector<unsigned char> bytes;
};
// Copies up to count bytes from `from` at offset to the end of `to`, in one
// piece small enough to stop between pieces. *copied is 0 at the end of `from`;
// *readFailed tells a failed read from a failed write.
ErrorCode CopyPiece(File from, std::uint64_t offset, File to, std::uint64_t count,
                    CopyBuffer* buffer, std::uint64_t* copied, bool* readFailed);

// Replaces whatever `to` names (a link included, never followed) by `from`.
ErrorCode RenameOver(const std::string& from, const std::string& to);
ErrorCode RemoveFile(const std::string& path);
// A second name for the file at from; `to` must not exist.
ErrorCode LinkFile(const std::string& from, const std::string& to);

// The calls that change the disk, as a table: a test replaces one to make it
// fail, and a call added here is one that every such test sees.
struct DiskCalls {
  ErrorCode (*createNew)(const std::string& path, File* file);
  ErrorCode (*write)(File file, const void* bytes, std::size_t count);
  ErrorCode (*flush)(File file);
  ErrorCode (*close)(File* file);
  ErrorCode (*renameOver)(const std::string& from, const std::string& to);
  ErrorCode (*removeFile)(const std::string& path);
  ErrorCode (*linkFile)(const std::string& from, const std::string& to);
};
// The table the write layer goes through; the system's own calls unless a
// test put others there.
DiskCalls& Disk();
// Creates the folder and its missing parents.
ErrorCode MakeFolders(const std::string& path);
// Names in the folder, without "." and "..".
ErrorCode ListFolder(const std::string& path,
                     const std::function<void(const std::string& name)>& visit);
enum class PathKind { Missing, File, Folder, Link, Other };

// One name in a folder as the listing found it; a link as a link. id is known
// where the system gives it with the listing (zero elsewhere).
struct ListedFile {
  PathKind kind;
  std::uint64_t size;  // of a regular file
  FileId id;
};
// Everything directly in the folder, without "." and "..".
ErrorCode ListFiles(const std::string& path,
                    const std::function<void(const std::string& name, const ListedFile&)>& visit);

// What path names itself: a link is Link, never followed.
PathKind KindOf(const std::string& path);
// Whether path is a folder, or leads to one (a link, a mount point).
bool IsFolder(const std::string& path);
// The length of the regular file that path names, without opening it.
ErrorCode SizeOfFile(const std::string& path, std::uint64_t* size);
// Whether both paths name one file (or folder) that exists.
bool SameFile(const std::string& first, const std::string& second);

// A folder whose files are made by their names alone: no path is built and
// walked again for each of many files.
struct Folder {
  std::intptr_t handle = -1;
  std::string full;  // where files are reached by path: the system's whole form of it
};
ErrorCode OpenFolder(const std::string& path, Folder* folder);
void CloseFolder(Folder* folder);
// Keeps any other zarv from writing into the folder until *held is closed
// (CloseFolder) or this one ends; false when another holds it already.
// Windows needs none: a file being written there is open to no one else.
// A hold held already is kept.
bool HoldFolder(const std::string& path, Folder* held);
// Whether the opened folder has lost its name: removed by another program
// meanwhile, with whatever was written into it.
bool Removed(const Folder& folder);
// CreateNew and OpenPlainFileToRewrite of a name in the folder.
ErrorCode CreateNewIn(const Folder& folder, const std::string& name, File* file);
bool OpenPlainFileToRewriteIn(const Folder& folder, const std::string& name, std::uint64_t length,
                              File* file, const std::vector<FileId>& spared = {});
// One look through a folder before files are written into it: each name the
// listing shows as a regular file, links not followed (those a write may
// rewrite in place; a name whose kind the listing does not give is among
// them, and the open file's own type decides then), with whether it reaches
// one of the files `ids` (each with its length in `sizes`, by which the system
// may look first). A name's identity is asked only where the listing cannot
// rule it out.
ErrorCode ListFilesThere(const std::string& path, const std::vector<FileId>& ids,
                         const std::vector<std::uint64_t>& sizes,
                         const std::function<void(const std::string& name, bool isOne)>& visit);

// Free bytes for this process and the allocation unit of path's volume.
ErrorCode FreeSpace(const std::string& path, std::uint64_t* freeBytes, std::uint64_t* blockSize);

enum class Stream { Out, Err };
bool IsTerminal(Stream stream);
// Standard output for bytes, written as they are; never closed.
File StandardOutput();
// UTF-8 text, written as it is (a console gets it as Unicode).
void WriteText(Stream stream, std::string_view text);

// After this, Ctrl+C (SIGINT, SIGTERM, SIGHUP, SIGQUIT, console control
// events) only sets a flag, and so does a write to a closed standard output
// or error.
void WatchInterrupt();
bool Interrupted();
// The same flag set from within the program, as a window's Stop button does,
// and cleared before the next run.
void Interrupt();
void ClearInterrupt();

// The character that exactly these count bytes (1 or 2) form in code page 932,
// as the system decodes it; false where they form none.
bool DecodeCp932(const unsigned char* bytes, std::size_t count, char32_t* character);
// The one or two code page 932 bytes of a character of the Basic Multilingual
// Plane, as the system encodes it without best fit; false where it has none.
bool EncodeCp932(char32_t character, std::string* bytes);

using Digest = std::array<std::uint8_t, 32>;
// SHA-256 by the system's own implementation, fed in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void Add(const void* bytes, std::size_t count);
  // The digest of everything added since the last one.
  Digest Finish();

 private:
  void* state_;
};

// The program's start: the arguments after its own name, as UTF-8.
#ifdef _WIN32
// From the wide command line, whatever the ANSI code page.
std::vector<std::string> Arguments(int argc, wchar_t** argv);
#else
// Past a file-size limit a write then fails (and its file is removed) instead
// of the signal ending zarv with the file half written.
std::vector<std::string> Arguments(int argc, char** argv);
#endif

}  // namespace platform

}  // namespace zarv
