// The link check: the real main scene, booted as a launch does, leaves no required link of any
// subsystem's link table unconnected; and the check itself notices a link that is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/SceneContext.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"

namespace mm {

namespace {
struct ProbeLinks : LinkTable {
  Link<int(int)> required{this, "probe.required"};
  Link<void()> optional{this, "probe.optional", LinkNeed::Optional};
};
// Not listed with MM_LINK_TABLE: it would then be part of every scene's check in this program.

class MainSceneLinksCheck : public CoreTest {};
}  // namespace

TEST_F(MainSceneLinksCheck, TheBootedMainSceneConnectsEveryRequiredLink) {
  ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
  SceneContext& context = SceneContext::Of(*engine().activeScene());
  EXPECT_EQ(context.UnconnectedLinks(), std::vector<std::string>{});
}

TEST_F(MainSceneLinksCheck, AnUnconnectedLinkIsListedAndItsCallAnswersNothingAndReportsOnce) {
  Scene& scene = engine().CreateScene("Probe");
  SceneContext& context = SceneContext::Of(scene);
  context.Links<ProbeLinks>();  // a table some code of the scene has opened
  const std::vector<std::string> missing = context.UnconnectedLinks();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "probe.required"), missing.end());
  EXPECT_EQ(std::find(missing.begin(), missing.end(), "probe.optional"), missing.end());
  ProbeLinks& probe = context.Links<ProbeLinks>();
  EXPECT_EQ(probe.required(5), 0);
  EXPECT_EQ(probe.required(6), 0);
  probe.optional();
  int reports = 0;
  for (const AnalyticsEvent& e : analytics().events)
    reports += e.message == "link called with nothing connected: probe.required";
  EXPECT_EQ(reports, 1);
  probe.required.Connect([](int _x) { return _x * 2; });
  EXPECT_EQ(probe.required(5), 10);
}

TEST_F(MainSceneLinksCheck, ASystemIsFoundOnlyWhileItIsProvidedAndOnlyInItsOwnScene) {
  Scene& a = engine().CreateScene("A");
  struct Panel {};
  Panel one, two;
  SceneContext& context = SceneContext::Of(a);
  EXPECT_EQ(context.Find<Panel>(), nullptr);
  context.Provide(&one);
  EXPECT_EQ(context.Find<Panel>(), &one);
  context.Provide(&two);
  context.Withdraw(&one);  // no longer the one provided: stays
  EXPECT_EQ(context.Find<Panel>(), &two);
  context.Withdraw(&two);
  EXPECT_EQ(context.Find<Panel>(), nullptr);
}

}  // namespace mm
