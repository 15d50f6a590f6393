// Error log implementation: one mutex, one FILE*, a stamp per line.
#include "platform/services/ErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/runtime/StaticState.h"

namespace mm {

// Sends faults to standard error and the log file, and notes to the file alone. Every ErrorLog
// method holds gMutex while it touches the shared state. SetFile closes the old file and stores
// the path; the next message opens it.
MM_STATIC_STATE(ErrorLog::ResetForTests);
namespace {
std::mutex gMutex;
std::string gPath;
FILE* gFile = nullptr;
std::string gLast;
int gCount = 0;
}  // namespace

void ErrorLog::SetFile(const std::string& path) {
  std::lock_guard lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
  gPath = path;
}

FILE* OpenLogForAppend(const std::string& path) {
  // Non-blocking: a named pipe without a reader refuses at once instead of holding the game.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return nullptr;
  // Checks the descriptor, not the path, so the file tested is the one written. A pipe that has a
  // reader opens but is refused here.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno; JsonLinesFile prints it.
    errno = EINVAL;
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "a");
  if (!file) ::close(fd);
  return file;
}

namespace {
// The caller must hold gMutex. A failed open leaves gFile null, so the next message tries again.
void WriteToFile(const std::string& message) {
  if (!gFile && !gPath.empty()) gFile = OpenLogForAppend(gPath);
  if (gFile) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::fprintf(gFile, "%s %s\n", stamp, message.c_str());
    std::fflush(gFile);
  }
}
}  // namespace

void ErrorLog::Write(const std::string& message) {
  std::lock_guard lock(gMutex);
  gLast = message;
  ++gCount;
  std::fprintf(stderr, "mergemill: %s\n", message.c_str());
  // Not Note: it would lock gMutex a second time.
  WriteToFile(message);
}

void ErrorLog::Note(const std::string& message) {
  std::lock_guard lock(gMutex);
  WriteToFile(message);
}

std::string ErrorLog::Last() {
  std::lock_guard lock(gMutex);
  return gLast;
}

int ErrorLog::Count() {
  std::lock_guard lock(gMutex);
  return gCount;
}

// Keeps gPath and gFile, so later messages still reach the same file.
void ErrorLog::ResetForTests() {
  std::lock_guard lock(gMutex);
  gLast.clear();
  gCount = 0;
}

}  // namespace mm
