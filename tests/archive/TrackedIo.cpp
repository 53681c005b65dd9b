#include "TrackedIo.h"

#include <mutex>
#include <set>

#include "ArchiveIo.h"

namespace {

struct IoState {
  std::mutex lock;
  std::set<HANDLE> open;
  IoFaults faults;
  std::function<void(const std::string&)> beforeOpen;
  int reads = 0;
  int writes = 0;
  ArchiveIo before = {};  // the table as it was, whose calls the tracked ones make
};

IoState& State() {
  static IoState state;
  return state;
}

// Windows never replaces a read-only file; Wine run by root would, so the
// table refuses it as Windows does.
bool ReadOnly(LPCSTR path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

HANDLE WINAPI TrackedCreate(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                            DWORD disposition, DWORD flags, HANDLE model) {
  IoState& state = State();
  if (state.beforeOpen) state.beforeOpen(path);
  if (disposition == CREATE_ALWAYS && ReadOnly(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE file = state.before.createFile(path, access, share, security, disposition, flags, model);
  std::lock_guard<std::mutex> hold(state.lock);
  if (file != INVALID_HANDLE_VALUE) state.open.insert(file);
  return file;
}

BOOL WINAPI TrackedClose(HANDLE file) {
  IoState& state = State();
  {
    std::lock_guard<std::mutex> hold(state.lock);
    state.open.erase(file);
  }
  return state.before.closeHandle(file);
}

// The system call with half the count when the fault is due; false for a failure.
BOOL Faulty(int call, int fail, int half, DWORD* count) {
  if (call == fail) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  if (call == half) *count /= 2;
  return TRUE;
}

BOOL WINAPI TrackedRead(HANDLE file, LPVOID bytes, DWORD count, LPDWORD done,
                        LPOVERLAPPED overlapped) {
  IoState& state = State();
  if (!Faulty(++state.reads, state.faults.failRead, state.faults.shortRead, &count)) return FALSE;
  return state.before.readFile(file, bytes, count, done, overlapped);
}

BOOL WINAPI TrackedWrite(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD done,
                         LPOVERLAPPED overlapped) {
  IoState& state = State();
  if (!Faulty(++state.writes, state.faults.failWrite, state.faults.shortWrite, &count))
    return FALSE;
  return state.before.writeFile(file, bytes, count, done, overlapped);
}

}  // namespace

TrackedIo::TrackedIo() {
  IoState& state = State();
  state.faults = IoFaults();
  state.beforeOpen = nullptr;
  state.reads = 0;
  state.writes = 0;
  state.before = archiveIo;
  archiveIo.createFile = TrackedCreate;
  archiveIo.closeHandle = TrackedClose;
  archiveIo.readFile = TrackedRead;
  archiveIo.writeFile = TrackedWrite;
}

TrackedIo::~TrackedIo() {
  IoState& state = State();
  archiveIo = state.before;
  for (HANDLE file : state.open) CloseHandle(file);
  state.open.clear();
  state.faults = IoFaults();
  state.beforeOpen = nullptr;
}

IoFaults& TrackedIo::Faults() { return State().faults; }

void TrackedIo::BeforeOpen(const std::function<void(const std::string&)>& call) {
  State().beforeOpen = call;
}

int TrackedIo::OpenHandles() const {
  IoState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  return static_cast<int>(state.open.size());
}
