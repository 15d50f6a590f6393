// Desktop browser: address check, posix_spawnp of xdg-open, non-blocking reaping.
#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

constexpr size_t MAX_URL_LENGTH = 2048;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// For the log: control bytes shown as \xNN and long addresses cut, so a hostile address can
// neither forge log lines nor flood the log.
std::string Printable(const std::string& url) {
  std::string out;
  for (unsigned char c : url.substr(0, 120)) {
    if (c < 0x20 || c == 0x7f || c == '\\' || c == '"') {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > 120) out += "...";
  return out;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // A host must follow the scheme: "https://" or "https:///x" open nothing sensible.
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

DesktopBrowser::DesktopBrowser(Launcher launcher) : launcher_(std::move(launcher)) {}

DesktopBrowser::~DesktopBrowser() { ReapChildren(); }

bool DesktopBrowser::OpenURL(const std::string& url) {
  ReapChildren();
  if (!IsOpenableUrl(url)) {
    ErrorLog::Write("browser: refused to open \"" + Printable(url) +
                    "\": only http:// and https:// addresses are opened");
    return false;
  }
  const std::vector<std::string> argv{"xdg-open", url};
  return launcher_ ? launcher_(argv) : Spawn(argv);
}

bool DesktopBrowser::Spawn(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;  // posix_spawnp wants writable strings
  std::vector<char*> cargs;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, cargs[0], nullptr, nullptr, cargs.data(), environ);
  if (rc != 0) {
    ErrorLog::Write(std::string("browser: could not start ") + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(static_cast<int>(pid));
  return true;
}

void DesktopBrowser::ReapChildren() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    // 0: still running. The pid: reaped. -1 with ECHILD (SIGCHLD ignored): already gone.
    if (r == -1 && errno == EINTR) return false;
    return r != 0;
  });
}

}  // namespace mm
