// The platform layer on Windows: the wide API on extended-length paths
// (\\?\), so paths of any length work; code page 932 decoded by the system,
// named explicitly, since the process's ANSI code page may be any; SHA-256 by
// BCrypt.
#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <memory>
#include <new>

#include "ExtendedPath.h"
#include "Platform.h"

namespace zarv {

namespace platform {

namespace {

const ErrorCode NOT_A_FILE = 0x20000001u;  // bit 29: an application's own code
const DWORD CP932 = 932;

// File keeps the HANDLE as an integer, and this turns it back for the Win32 calls.
HANDLE Handle(File file) { return reinterpret_cast<HANDLE>(file.handle); }

ErrorCode LastError() { return static_cast<ErrorCode>(GetLastError()); }

// Asks for the length first, then converts. The size is passed explicitly, so no terminating zero
// is counted. Invalid UTF-8 does not fail: with flags 0 the system puts replacement characters in
// its place.
std::wstring Wide(const std::string& text) {
  // Needed because the system treats a length of 0 as an error.
  if (text.empty()) return std::wstring();
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

// The reverse of Wide, again in two calls, since the lengths differ: the single unit U+3042
// becomes three bytes.
std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length,
                      nullptr, nullptr);
  return text;
}

}  // namespace

// No 260-character limit, and no rewriting of the name by the Win32 layer.
std::wstring ExtendedPath(const std::string& path) {
  // An empty path stands for the current folder.
  const std::wstring wide = Wide(path.empty() ? std::string(".") : path);
  // A path already in this form comes back unchanged, so converting twice does no harm. Folder
  // depends on it: its stored path is extended, and CreateNewIn sends it through here again with a
  // name added.
  if (wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0) return wide;
  // The prefix turns off the resolving of relative paths, "." and ".." and forward slashes, so the
  // path must be made absolute first. This call counts the terminating zero and the next does not:
  // for C:\w\a.txt it gives 11, then 10, and the resize drops the spare character.
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return wide;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
  full.resize(written);
  if (full.compare(0, 4, L"\\\\.\\") == 0) return full;  // a device stays a device
  // A network path needs its own form: \\server\share\f becomes \\?\UNC\server\share\f, with the
  // two leading backslashes dropped.
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

namespace {

// The console handler runs on a thread of its own, so the flag is read and written with
// interlocked calls.
volatile LONG interrupted = 0;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      InterlockedExchange(&interrupted, 1);
      // TRUE stops the default handler, which would end the process at once.
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process as soon as this returns, a file half
      // written: the run stops between two pieces instead, removes it and
      // ends the process itself, within the seconds the system waits.
      InterlockedExchange(&interrupted, 1);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

// Win32 calls take 32-bit counts. A plain cast would turn 4 GiB into 0, while with most at 1 GiB
// this gives 1 GiB and the caller loops for the rest. The value of most must itself fit a DWORD.
DWORD PieceSize(std::uint64_t count, std::size_t most) {
  return static_cast<DWORD>(count < most ? count : most);
}

}  // namespace

std::string DescribeError(ErrorCode code) {
  if (code == NOT_A_FILE) return "Not a regular file";
  wchar_t* text = nullptr;
  // The system allocates the text and stores its address in text, hence the cast and the LocalFree
  // below. IGNORE_INSERTS leaves placeholders such as %1 alone, since no arguments are passed for
  // them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length != 0 ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  // System messages usually end in a period and a line break, which would spoil a line they are
  // placed in.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' ')) {
    message.pop_back();
  }
  // A code without a system message is still shown, by its number.
  return message.empty() ? "error " + std::to_string(code) : Utf8(message);
}

// The first code means the last name is missing, the second that a folder on the way is.
bool IsNotFound(ErrorCode code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// Both are needed: CreateFileW with CREATE_NEW reports the first, while CreateHardLinkW and
// CreateDirectoryW report the second.
bool IsAlreadyThere(ErrorCode code) {
  return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

ErrorCode OpenForReading(const std::string& path, File* file, bool follow) {
  const std::wstring wide = ExtendedPath(path);
  // Not followed, a link opens as itself, and holds none of its target's
  // bytes; no further look at each file is needed.
  const DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  // Sharing only reads means the open fails while another program has the file open for writing,
  // and that none can start writing or delete it while this handle is open.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Saved before GetFileAttributesW can replace it. Opening a folder without backup semantics
    // fails with a general error, so the attributes are asked to give the clearer NOT_A_FILE.
    const ErrorCode error = LastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder ? NOT_A_FILE : error;
  }
  // Pipes, consoles and other devices can be opened by name too, and are turned away here.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return NOT_A_FILE;
  }
  file->handle = reinterpret_cast<std::intptr_t>(handle);
  return DONE;
}

ErrorCode SizeOf(File file, std::uint64_t* size) {
  LARGE_INTEGER length;
  if (!GetFileSizeEx(Handle(file), &length)) return LastError();
  *size = static_cast<std::uint64_t>(length.QuadPart);
  return DONE;
}

// Reads until count bytes are there or the file ends, so DONE with a smaller *done means the end
// was reached. Each ReadFile names its own position, so the handle's file pointer does not matter.
ErrorCode ReadAt(File file, std::uint64_t offset, void* bytes, std::size_t count,
                 std::size_t* done) {
  *done = 0;
  while (*done < count) {
    OVERLAPPED at = {};
    const std::uint64_t position = offset + *done;
    // The position goes in as two 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    if (!ReadFile(Handle(file), static_cast<char*>(bytes) + *done,
                  PieceSize(count - *done, 1u << 30), &got, &at)) {
      const ErrorCode error = LastError();
      // A read at or past the end with an explicit position fails with this code instead of
      // succeeding with 0 bytes. Both count as the end.
      if (error == ERROR_HANDLE_EOF) break;
      return error;
    }
    if (got == 0) break;
    *done += got;
  }
  return DONE;
}

ErrorCode CreateNew(const std::string& path, File* file) {
  // CREATE_NEW refuses a name that exists, and the share mode of 0 keeps others from opening the
  // file until it is closed.
  const HANDLE handle = CreateFileW(ExtendedPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file->handle = reinterpret_cast<std::intptr_t>(handle);
  return DONE;
}

namespace {

// Sets the end of the file without moving the file pointer, so a Write after it still begins at
// the start.
bool CutTo(HANDLE handle, std::uint64_t length) {
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
  return SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// The path that handle reaches, every link and junction on the way resolved.
std::wstring FinalPathOf(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        handle, &path[0], static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::wstring();
    // On success the length leaves out the terminating zero and is below the buffer's size.
    // Otherwise it is the size needed, zero included: a path of 300 characters gives 301, and the
    // next round gives 300. The loop also covers a path that grows in between.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

// The final path of a folder; the last one asked is kept, since an
// extraction asks for one folder again and again.
const std::wstring& FinalFolderPath(const std::wstring& folder) {
  // The reference returned is to a static, so it holds only until the next call with another
  // folder, and calls must not run on several threads at once.
  static std::wstring asked;
  static std::wstring final;
  if (folder != asked) {
    // Access 0 is enough to ask for a path, and FILE_FLAG_BACKUP_SEMANTICS is required to open a
    // folder at all.
    const HANDLE handle =
        CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // An empty result stands for failure, and OpenPlainFileToRewrite then refuses the file.
    final = handle == INVALID_HANDLE_VALUE ? std::wstring() : FinalPathOf(handle);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    asked = folder;
  }
  return final;
}

}  // namespace

// spared is not asked here: asking Wine for an open file's id costs more than
// writing a small file (65,535 files of 1-4 KiB: 16.5 s against 5.5 s), so
// the caller's look at the folder before the run stands for it.
bool OpenPlainFileToRewrite(const std::string& path, std::uint64_t length, File* file,
                            const std::vector<FileId>& /*spared*/) {
  const std::wstring wide = ExtendedPath(path);
  // A link is followed here: Wine shows a Linux link as the file it names, so
  // the file reached must be the one in the folder under that very name.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // The tail keeps its backslash, so folder and tail join up again. For \\?\C:\out\a.txt they are
  // \\?\C:\out and \a.txt. If a.txt is a link to a file elsewhere, the handle's final path differs
  // and the file is refused.
  const std::size_t slash = wide.rfind(L'\\');
  const std::wstring& folder = FinalFolderPath(wide.substr(0, slash));
  FILE_STANDARD_INFO standard = {};
  // The tests run in this order so that CutTo comes last and a refused file keeps its bytes. A
  // single link is required because other names would show the new contents too. The paths are
  // compared with case, so a file stored as A.TXT is not accepted under a.txt.
  const bool plain =
      GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) &&
      !standard.Directory && standard.NumberOfLinks == 1 && !folder.empty() &&
      FinalPathOf(handle) == folder + wide.substr(slash) &&
      (static_cast<std::uint64_t>(standard.EndOfFile.QuadPart) <= length || CutTo(handle, length));
  if (!plain) {
    CloseHandle(handle);
    return false;
  }
  file->handle = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

// Writes at the handle's file pointer in pieces of at most 1 GiB. After an error, the part already
// written stays in the file.
ErrorCode Write(File file, const void* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    DWORD put = 0;
    if (!WriteFile(Handle(file), static_cast<const char*>(bytes) + done,
                   PieceSize(count - done, 1u << 30), &put, nullptr)) {
      return LastError();
    }
    // Success with no bytes written would otherwise repeat forever.
    if (put == 0) return ERROR_DISK_FULL;
    done += put;
  }
  return DONE;
}

ErrorCode Flush(File file) { return FlushFileBuffers(Handle(file)) ? DONE : LastError(); }

ErrorCode Close(File* file) {
  // The value -1 marks a closed File and is also INVALID_HANDLE_VALUE, so closing twice does
  // nothing the second time.
  if (file->handle == -1) return DONE;
  const BOOL closed = CloseHandle(Handle(*file));
  file->handle = -1;
  return closed ? DONE : LastError();
}

// Copies at most one buffer's worth from offset to the target's file pointer, so the caller must
// advance by *copied. DONE with *copied at 0 for a nonzero count means the source has ended. After
// a failed write *readFailed stays false, which tells the caller which side failed.
ErrorCode CopyPiece(File from, std::uint64_t offset, File to, std::uint64_t count,
                    CopyBuffer* buffer, std::uint64_t* copied, bool* readFailed) {
  *copied = 0;
  *readFailed = false;
  if (buffer->bytes.empty()) SizeBuffer(&buffer->bytes, COPY_BUFFER_SIZE);
  std::size_t done = 0;
  const ErrorCode error =
      ReadAt(from, offset, buffer->bytes.data(), PieceSize(count, buffer->bytes.size()), &done);
  if (error != DONE) {
    *readFailed = true;
    return error;
  }
  *copied = done;
  return Write(to, buffer->bytes.data(), done);
}

ErrorCode RenameOver(const std::string& from, const std::string& to) {
  // MOVEFILE_COPY_ALLOWED is not given, so a move to another volume fails instead of turning into
  // a copy.
  return MoveFileExW(ExtendedPath(from).c_str(), ExtendedPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING)
             ? DONE
             : LastError();
}

ErrorCode RemoveFile(const std::string& path) {
  return DeleteFileW(ExtendedPath(path).c_str()) ? DONE : LastError();
}

ErrorCode LinkFile(const std::string& from, const std::string& to) {
  // CreateHardLinkW takes the new name first, the reverse of this function's order. It fails if
  // that name exists.
  return CreateHardLinkW(ExtendedPath(to).c_str(), ExtendedPath(from).c_str(), nullptr)
             ? DONE
             : LastError();
}

// One table for the process, handed out by non-const reference, so a changed entry holds for later
// callers. CopyPiece calls Write directly.
DiskCalls& Disk() {
  static DiskCalls calls = {CreateNew, Write, Flush, Close, RenameOver, RemoveFile, LinkFile};
  return calls;
}

ErrorCode MakeFolders(const std::string& path) {
  const std::wstring full = ExtendedPath(path);
  // Past the root: \\?\C:\ or \\?\UNC\server\share\.
  std::size_t at = full.compare(0, 8, L"\\\\?\\UNC\\") == 0
                       ? full.find(L'\\', full.find(L'\\', 8) + 1)
                       : full.find(L'\\', 4);
  // Each round creates the prefix that ends at the next backslash. For \\?\C:\a\b, at starts at 6,
  // the root's backslash, and the prefixes are \\?\C:\a and then the whole path.
  while (at != std::wstring::npos && at < full.size()) {
    const std::size_t next = full.find(L'\\', at + 1);
    const std::wstring prefix = full.substr(0, next == std::wstring::npos ? full.size() : next);
    if (!CreateDirectoryW(prefix.c_str(), nullptr)) {
      // Any failure is forgiven if a folder is there, whatever the code says, since an existing
      // parent may answer with something other than "already exists". The code is saved first
      // because the next call can replace it.
      const ErrorCode error = LastError();
      const DWORD attributes = GetFileAttributesW(prefix.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) return error;
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ERROR_DIRECTORY;
    }
    at = next;
  }
  return DONE;
}

namespace {

// Everything FindFirstFileW shows in the folder, "." and ".." included.
ErrorCode EachFound(const std::string& path,
                    const std::function<void(const WIN32_FIND_DATAW& found)>& visit) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((ExtendedPath(path) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return LastError();
  // FindFirstFileW has already filled in the first entry, so it is visited before the next is
  // asked for. The search handle stays open while visit runs.
  do {
    visit(found);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return DONE;
}

}  // namespace

ErrorCode ListFolder(const std::string& path,
                     const std::function<void(const std::string& name)>& visit) {
  return EachFound(path, [&visit](const WIN32_FIND_DATAW& found) {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") visit(Utf8(name));
  });
}

ErrorCode ListFiles(const std::string& path,
                    const std::function<void(const std::string& name, const ListedFile&)>& visit) {
  return EachFound(path, [&visit](const WIN32_FIND_DATAW& found) {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") return;
    const DWORD attributes = found.dwFileAttributes;
    // The identity stays at its default, since the listing carries none. ListFilesThere opens a
    // file when it needs one.
    ListedFile listed = {PathKind::File, 0, FileId()};
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) listed.kind = PathKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) listed.kind = PathKind::Other;
    // Tested last so that it wins: a junction has the folder attribute as well, and must be
    // reported as a Link so that it is not taken for a real folder.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) listed.kind = PathKind::Link;
    if (listed.kind == PathKind::File) {
      // The length comes in two halves: high 1 and low 5 make 4,294,967,301 bytes. The widening
      // before the shift keeps the high half from being lost.
      listed.size = (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
    }
    visit(Utf8(name), listed);
  });
}

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Other errors do not prove the name is free, so they give Other.
    return IsNotFound(GetLastError()) ? PathKind::Missing : PathKind::Other;
  }
  // Comes before the folder test, because a link to a folder carries both attributes.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return PathKind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Folder;
  return PathKind::File;
}

// A link or junction to a folder has the folder attribute itself, so it counts as a folder here
// although KindOf calls it a Link.
bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ErrorCode SizeOfFile(const std::string& path, std::uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(ExtendedPath(path).c_str(), GetFileExInfoStandard, &data)) {
    return LastError();
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NOT_A_FILE;
  *size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return DONE;
}

// The wide API has no calls relative to an open folder: the folder is its
// extended-length path, made once, and a name in it that path and the name.
ErrorCode OpenFolder(const std::string& path, Folder* folder) {
  if (!IsFolder(path)) {
    const ErrorCode error = LastError();
    return error == DONE ? ERROR_DIRECTORY : error;
  }
  folder->full = Utf8(ExtendedPath(path));
  // The closing backslash lets CreateNewIn and OpenPlainFileToRewriteIn simply append a name. A
  // drive's root already ends in one.
  if (!folder->full.empty() && folder->full.back() != '\\') folder->full += '\\';
  return DONE;
}

// No handle is open for the folder, so forgetting the path is all there is to do.
void CloseFolder(Folder* folder) { folder->full.clear(); }

// No lock is taken on Windows: the answer is always true, and the Folder is left untouched.
bool HoldFolder(const std::string&, Folder*) { return true; }

ErrorCode CreateNewIn(const Folder& folder, const std::string& name, File* file) {
  return CreateNew(folder.full + name, file);
}

bool OpenPlainFileToRewriteIn(const Folder& folder, const std::string& name, std::uint64_t length,
                              File* file, const std::vector<FileId>& spared) {
  return OpenPlainFileToRewrite(folder.full + name, length, file, spared);
}

// Windows keeps a folder whose files are open; under Wine another program
// can remove it all the same.
bool Removed(const Folder& folder) {
  std::wstring path = Wide(folder.full);
  if (path.size() > 1 && path.back() == L'\\' && path[path.size() - 2] != L':') path.pop_back();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

// The volume and the file's 128-bit id, folded to 64 bits (NTFS's ids are 64
// bits). Not GetFileInformationByHandle: under Wine it also looks up the
// file's name, which costs more than writing a small file.
bool IdOf(HANDLE handle, FileId* id) {
  FILE_ID_INFO info = {};
  if (!GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) return false;
  // The two halves are combined with XOR. A 64-bit id leaves the upper half zero, so it comes
  // through unchanged: 0x2A ^ 0 is 0x2A.
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, info.FileId.Identifier, sizeof low);
  std::memcpy(&high, info.FileId.Identifier + sizeof low, sizeof high);
  *id = {info.VolumeSerialNumber, low ^ high};
  return true;
}

// Access 0 asks only for information, so the open works even while another program holds the file
// without sharing. Backup semantics lets folders be opened as well. The caller closes the handle.
HANDLE OpenToAsk(const std::string& path, bool follow) {
  return CreateFileW(ExtendedPath(path).c_str(), 0,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                     nullptr);
}

}  // namespace

ErrorCode IdentityOf(File file, FileId* id) { return IdOf(Handle(file), id) ? DONE : LastError(); }

ErrorCode IdentityOfPath(const std::string& path, bool follow, FileId* id) {
  const HANDLE handle = OpenToAsk(path, follow);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  // The error is taken before CloseHandle can change it.
  const ErrorCode error = IdOf(handle, id) ? DONE : LastError();
  CloseHandle(handle);
  return error;
}

ErrorCode ListFilesThere(const std::string& path, const std::vector<FileId>& ids,
                         const std::vector<std::uint64_t>& sizes,
                         const std::function<void(const std::string& name, bool isOne)>& visit) {
  // The listing gives no identity, but a length: only a name of one of the
  // files' lengths is opened and asked.
  return ListFiles(path, [&](const std::string& name, const ListedFile& listed) {
    if (listed.kind != PathKind::File) return;
    bool maybe = false;
    // A matching length only makes a name worth opening, and the identity decides. With sizes 1000
    // and 5000, a file of 999 bytes is never opened and is reported as not one of them.
    for (std::uint64_t size : sizes) maybe = maybe || size == listed.size;
    FileId id;
    bool isOne = false;
    // Asked without following, so a name that has become a link since the listing gives the link's
    // own identity.
    if (maybe && IdentityOfPath((path.empty() ? std::string(".") : path) + "\\" + name, false,
                                &id) == DONE) {
      for (const FileId& wanted : ids) isOne = isOne || wanted == id;
    }
    visit(name, isOne);
  });
}

// Links are followed on both sides, and a path that cannot be opened matches nothing.
bool SameFile(const std::string& first, const std::string& second) {
  FileId a;
  FileId b;
  return IdentityOfPath(first, true, &a) == DONE && IdentityOfPath(second, true, &b) == DONE &&
         a == b;
}

ErrorCode FreeSpace(const std::string& path, std::uint64_t* freeBytes, std::uint64_t* blockSize) {
  const std::wstring full = ExtendedPath(path) + L"\\";
  ULARGE_INTEGER available;
  // This is the space open to the calling user, which a quota can make smaller than what the
  // volume has free.
  if (!GetDiskFreeSpaceExW(full.c_str(), &available, nullptr, nullptr)) return LastError();
  *freeBytes = available.QuadPart;
  wchar_t root[MAX_PATH + 1] = {};
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD clusters = 0;
  *blockSize = 4096;  // when the volume does not say
  // GetDiskFreeSpaceW wants the root of the volume, so that is looked up first. With 8 sectors of
  // 512 bytes the block size is 4096. If either call fails, the default above stays and the result
  // is still DONE.
  if (GetVolumePathNameW(full.c_str(), root, MAX_PATH) &&
      GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
    *blockSize = std::uint64_t{sectorsPerCluster} * bytesPerSector;
  }
  return DONE;
}

static HANDLE StreamHandle(Stream stream) {
  return GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so a pipe or a file gives false.
  return GetConsoleMode(StreamHandle(stream), &mode) != FALSE;
}

File StandardOutput() { return File{reinterpret_cast<std::intptr_t>(StreamHandle(Stream::Out))}; }

void WriteText(Stream stream, std::string_view text) {
  const HANDLE handle = StreamHandle(stream);
  if (IsTerminal(stream)) {
    // The console takes UTF-16 directly, so the text shows properly whatever code page the console
    // is set to.
    const std::wstring wide = Wide(std::string(text));
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // A pipe or file gets UTF-8 bytes, code page 65001, whatever the console's.
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD put = 0;
    if (!WriteFile(handle, text.data() + done, PieceSize(text.size() - done, 1u << 20), &put,
                   nullptr) ||
        put == 0) {
      // No one reads any more: the run ends as if stopped, cleaning up as then.
      const DWORD error = GetLastError();
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) {
        InterlockedExchange(&interrupted, 1);
      }
      return;
    }
    done += put;
  }
}

void WatchInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

// Exchanging 0 for 0 changes nothing, and serves as an atomic read.
bool Interrupted() { return InterlockedCompareExchange(&interrupted, 0, 0) != 0; }

void Interrupt() { InterlockedExchange(&interrupted, 1); }

void ClearInterrupt() { InterlockedExchange(&interrupted, 0); }

bool DecodeCp932(const unsigned char* bytes, std::size_t count, char32_t* character) {
  // Room for two units, so that bytes holding two characters give a length of 2 and are refused.
  // The pair 0x82 0xA0 gives one unit, 0x3042.
  wchar_t wide[2] = {};
  const int length =
      MultiByteToWideChar(CP932, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                          static_cast<int>(count), wide, 2);
  if (length != 1) return false;
  *character = wide[0];
  return true;
}

bool EncodeCp932(char32_t character, std::string* bytes) {
  // Such a character would need two UTF-16 units, and only one is passed below.
  if (character > 0xFFFF) return false;
  const wchar_t wide = static_cast<wchar_t>(character);
  char out[4] = {};
  BOOL usedDefault = FALSE;
  // WC_NO_BEST_FIT_CHARS forbids swapping in a similar-looking character, and usedDefault reveals
  // one that has no counterpart at all. Without both, a changed character would pass as encoded.
  // On failure bytes stays untouched.
  const int length = WideCharToMultiByte(CP932, WC_NO_BEST_FIT_CHARS, &wide, 1, out, sizeof out,
                                         nullptr, &usedDefault);
  if (length < 1 || length > 2 || usedDefault) return false;
  bytes->assign(out, static_cast<std::size_t>(length));
  return true;
}

namespace {

// A null hash means there is nothing to destroy, which the destructor checks.
struct HashState {
  BCRYPT_HASH_HANDLE hash = nullptr;
};

// Opened once, at the first hash, and shared by all of them until the process ends. A failure is
// remembered as null, and StartHash then throws each time.
BCRYPT_ALG_HANDLE Sha256Algorithm() {
  static BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) {
      opened = nullptr;
    }
    return opened;
  }();
  return algorithm;
}

// Overwrites state->hash without freeing it, so an earlier hash must be destroyed first, as Finish
// does.
void StartHash(HashState* state) {
  if (Sha256Algorithm() == nullptr ||
      BCryptCreateHash(Sha256Algorithm(), &state->hash, nullptr, 0, nullptr, 0, 0) != 0) {
    throw std::bad_alloc();
  }
}

}  // namespace

Sha256::Sha256() : state_(nullptr) {
  // The destructor does not run if StartHash throws, so the unique_ptr owns the state until the
  // hash exists.
  std::unique_ptr<HashState> state(new HashState);
  StartHash(state.get());
  state_ = state.release();
}

Sha256::~Sha256() {
  HashState* state = static_cast<HashState*>(state_);
  if (state->hash != nullptr) BCryptDestroyHash(state->hash);
  delete state;
}

void Sha256::Add(const void* bytes, std::size_t count) {
  HashState* state = static_cast<HashState*>(state_);
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  // BCryptHashData takes a 32-bit count, so longer input is fed in pieces of at most 1 GiB. The
  // digest does not depend on how the input is split.
  while (count > 0) {
    const ULONG piece = PieceSize(count, 1u << 30);
    BCryptHashData(state->hash, const_cast<PUCHAR>(at), piece, 0);
    at += piece;
    count -= piece;
  }
}

Digest Sha256::Finish() {
  HashState* state = static_cast<HashState*>(state_);
  Digest digest = {};
  BCryptFinishHash(state->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  // A finished BCrypt hash created without the reusable flag takes no more data, so it is replaced
  // by a new one. The pointer is cleared in between: if StartHash throws, the destructor must not
  // destroy the old hash again.
  BCryptDestroyHash(state->hash);
  state->hash = nullptr;
  StartHash(state);
  return digest;
}

std::vector<std::string> Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program's name. The arguments become UTF-8, which the path
  // functions above expect.
  for (int i = 1; i < argc; ++i) args.push_back(Utf8(argv[i]));
  return args;
}

}  // namespace platform

}  // namespace zarv
