// Opening a web address in the desktop's browser. Only http:// and https:// addresses pass
// the check, so nothing else (file:, javascript:, an option for the opener) ever reaches a
// program. The address is handed to xdg-open as one argument through posix_spawnp: no shell
// sees it. The child is not waited for; finished children are reaped without blocking.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace mm {

// True for "http://" or "https://" (scheme in any case) followed by a host, at most 2048
// characters, with no control characters and no spaces.
bool IsOpenableUrl(const std::string& url);

class DesktopBrowser final : public IBrowser {
 public:
  // Starts a program from an argument vector; false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // No launcher: xdg-open through posix_spawnp. Tests pass their own and never spawn.
  explicit DesktopBrowser(Launcher launcher = {});
  ~DesktopBrowser() override;
  DesktopBrowser(const DesktopBrowser&) = delete;
  DesktopBrowser& operator=(const DesktopBrowser&) = delete;

  // Refused addresses go to the error log (shown escaped and shortened) and return false.
  bool OpenURL(const std::string& url) override;
  // Collects children that have exited; never blocks. Also done on every OpenURL.
  void ReapChildren();

 private:
  bool Spawn(const std::vector<std::string>& argv);

  Launcher launcher_;
  std::vector<int> children_;  // pids of openers not yet reaped
};

}  // namespace mm
