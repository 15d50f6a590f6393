// Error log implementation: one mutex, one FILE*, a stamp per line.
#include "platform/services/ErrorLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include "platform/runtime/StaticState.h"

namespace mm {

// Keeps one process-wide log behind a single mutex. Write remembers, counts and prints a message
// before passing it to the file, while Note goes to the file alone. The public methods take the
// lock; WriteToFile expects it to be held already, because the mutex is not recursive.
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

namespace {
void WriteToFile(const std::string& message) {
  // A failed open leaves gFile null, so the next message tries again.
  if (!gFile && !gPath.empty()) gFile = std::fopen(gPath.c_str(), "a");
  if (gFile) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    // gmtime returns a shared buffer, so the log's own threads depend on the held lock here.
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

// The path and any open file stay as they are.
void ErrorLog::ResetForTests() {
  std::lock_guard lock(gMutex);
  gLast.clear();
  gCount = 0;
}

}  // namespace mm
