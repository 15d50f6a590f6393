// Opening web addresses: only plain http(s) addresses get through, and they reach the opener as
// one argument. A fake launcher stands in for xdg-open, so no browser ever starts here.
#include <gtest/gtest.h>

#include "platform/services/Browser.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

// Checks the filter for web addresses first on its own, then through a browser object whose
// launcher is a lambda. That lambda records each argument list it receives and returns a flag the
// test can flip, so both a working and a failing launch are covered. Refused addresses must stop
// before the launcher and add one entry to the error log, whose count is read before and after
// since it is shared static state.
TEST(IsOpenableUrl, AcceptsOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://mergemill.example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/\nInjected: yes", false},
      {"https://example.com/\r", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com/\x7f", false},
      {"https://exa mple.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"--help https://example.com", false},
      {" https://example.com", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(IsOpenableUrl(c.url), c.ok);
  }
}

TEST(DesktopBrowser, PassesTheAddressAsOneArgumentAndRefusesOthersWithAMessage) {
  std::vector<std::vector<std::string>> launched;
  bool launchWorks = true;
  DesktopBrowser browser([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return launchWorks;
  });

  // The & and $(reboot) would mean something to a shell, so finding them unchanged in a single
  // argv element shows that nothing split or expanded the address.
  const std::string url = "https://mergemill.example.com/privacy?a=1&b=$(reboot)";
  EXPECT_TRUE(browser.OpenURL(url));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));

  const int before = ErrorLog::Count();
  EXPECT_FALSE(browser.OpenURL("file:///etc/passwd\nforged log line"));
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_EQ(ErrorLog::Count(), before + 1);
  EXPECT_EQ(ErrorLog::Last().find('\n'), std::string::npos);  // shown escaped

  // The lambda captured this flag by reference, so the same browser object now sees its launcher
  // fail.
  launchWorks = false;  // xdg-open missing
  EXPECT_FALSE(browser.OpenURL(url));
}

}  // namespace
}  // namespace mm
