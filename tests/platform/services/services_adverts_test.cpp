// Simulated rewarded adverts: loading with the fill rate, the reward-then-hidden order, early
// close, refused shows, and that a seed alone decides the fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ErrorLog.h"
#include "platform/services/SimulatedAdverts.h"

namespace mm {
namespace {

// An SDK wired to a log of its events, initialised the way the game does it.
struct AdvertRig {
  explicit AdvertRig(double fill, uint64_t seed = 7, double duration = 5.0)
      : sdk(seed, fill, duration) {
    AdvertEvents e;
    e.onInitialised = [this] { log.push_back("initialised"); };
    e.onLoaded = [this] { log.push_back("loaded"); };
    e.onFailedToLoad = [this](const std::string& err) { log.push_back("failed: " + err); };
    e.onFailedToDisplay = [this](const std::string& err) { log.push_back("not shown: " + err); };
    e.onHidden = [this] { log.push_back("hidden"); };
    e.onRewardReceived = [this] { log.push_back("reward"); };
    sdk.SetEvents(e);
    sdk.Initialise("key", "unit");
    sdk.Tick(0);
    log.clear();
  }
  void LoadAndWait() {
    sdk.Load();
    sdk.Tick(SimulatedAdverts::DEFAULT_LOAD_SECONDS);
  }
  SimulatedAdverts sdk;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(SimulatedAdverts, LoadTakesAMomentAndFollowsTheFillRate) {
  struct Case {
    double fill;
    const char* event;
    bool ready;
  };
  for (const Case& c : {Case{1.0, "loaded", true}, Case{0.0, "failed: no fill", false}}) {
    SCOPED_TRACE(c.fill);
    AdvertRig rig(c.fill);
    rig.sdk.Load();
    rig.sdk.Tick(0.3);
    EXPECT_EQ(rig.log, Log{});
    EXPECT_FALSE(rig.sdk.IsReady());
    rig.sdk.Tick(0.2);
    EXPECT_EQ(rig.log, Log{c.event});
    EXPECT_EQ(rig.sdk.IsReady(), c.ready);
  }
}

TEST(SimulatedAdverts, WatchedAdvertRewardsThenHidesAfterTheDuration) {
  AdvertRig rig(1.0);
  // The game loads the next advert from inside the reward event.
  AdvertEvents e;
  e.onRewardReceived = [&] {
    rig.log.push_back("reward");
    rig.sdk.Load();
  };
  e.onHidden = [&] { rig.log.push_back("hidden"); };
  e.onLoaded = [&] { rig.log.push_back("loaded"); };
  rig.LoadAndWait();
  rig.sdk.SetEvents(e);
  rig.log.clear();

  rig.sdk.Show();
  EXPECT_TRUE(rig.sdk.IsShowing());
  EXPECT_FALSE(rig.sdk.IsReady());  // showing uses the loaded advert up
  rig.sdk.Tick(2.5);
  EXPECT_DOUBLE_EQ(rig.sdk.ShowProgress(), 0.5);
  rig.sdk.Tick(2.4);
  EXPECT_EQ(rig.log, Log{});
  rig.sdk.Tick(0.1);
  EXPECT_EQ(rig.log, (Log{"reward", "hidden"}));
  EXPECT_FALSE(rig.sdk.IsShowing());

  rig.sdk.Tick(0.5);
  EXPECT_EQ(rig.log.back(), "loaded");
  EXPECT_TRUE(rig.sdk.IsReady());
}

TEST(SimulatedAdverts, ClosedEarlyHidesWithoutReward) {
  AdvertRig rig(1.0);
  rig.LoadAndWait();
  rig.log.clear();
  rig.sdk.Show();
  rig.sdk.Tick(2.0);
  rig.sdk.CloseEarly();
  EXPECT_FALSE(rig.sdk.IsShowing());
  rig.sdk.Tick(0.0);
  rig.sdk.Tick(10.0);
  EXPECT_EQ(rig.log, Log{"hidden"});
}

TEST(SimulatedAdverts, ShowWhenNotReadyOrAlreadyShowingFailsToDisplayAtOnce) {
  AdvertRig rig(0.0);
  rig.sdk.Show();
  EXPECT_EQ(rig.log, Log{"not shown: no advert is ready"});

  AdvertRig showing(1.0);
  showing.LoadAndWait();
  showing.sdk.Show();
  showing.LoadAndWait();  // a second advert loads while the first shows
  showing.log.clear();
  showing.sdk.Show();
  EXPECT_EQ(showing.log, Log{"not shown: an advert is already showing"});
}

TEST(SimulatedAdverts, WithoutKeyNothingLoads) {
  const int errorsBefore = ErrorLog::Count();
  SimulatedAdverts sdk(1, 1.0, 5.0);
  std::vector<std::string> failures;
  AdvertEvents e;
  e.onFailedToLoad = [&](const std::string& err) { failures.push_back(err); };
  sdk.SetEvents(e);
  sdk.Initialise("", "unit");
  EXPECT_EQ(ErrorLog::Count(), errorsBefore + 1);
  sdk.Load();
  sdk.Tick(1.0);
  EXPECT_EQ(failures, std::vector<std::string>{"not initialised"});
  EXPECT_FALSE(sdk.IsReady());
}

// The fills a seed gives do not depend on how the frames cut up the loading time.
TEST(SimulatedAdverts, SeedAloneDecidesTheFills) {
  auto fills = [](uint64_t seed, double frame) {
    AdvertRig rig(0.5, seed);
    std::string outcome;
    for (int i = 0; i < 32; ++i) {
      rig.sdk.Load();
      for (double t = 0; t < 0.6; t += frame) rig.sdk.Tick(frame);
      outcome += rig.sdk.IsReady() ? 'F' : '-';
      if (rig.sdk.IsReady()) {
        rig.sdk.Show();
        rig.sdk.CloseEarly();
      }
    }
    return outcome;
  };
  const std::string a = fills(42, 0.5);
  EXPECT_EQ(a, fills(42, 1.0 / 30));
  EXPECT_NE(a.find('F'), std::string::npos);
  EXPECT_NE(a.find('-'), std::string::npos);
  EXPECT_NE(a, fills(43, 0.5));
}

}  // namespace
}  // namespace mm
