// Settings, sound and haptics: the three switches read from the store and saved when flipped
// (and applied when the game starts again), the effect source pool cutting off its oldest
// voice, the music following its switch, vibration strengths and the privacy link.
#include <gtest/gtest.h>

#include <optional>

#include "core/SaveData.h"
#include "support/InterfaceFixture.h"
#include "ui/AudioManager.h"
#include "ui/AudioSource.h"
#include "ui/SettingsPopup.h"
#include "ui/TermsAndConditionLink.h"
#include "ui/Vibration.h"

namespace mm {
namespace {

// Drives the settings pop-up the way a player would, by taps on the built interface, and then
// checks each effect in three places: the static flags on SettingsPopup, the saved value, and the
// doubles that record music, effects, haptics and opened addresses. The flags are static, so they
// outlive a rebuilt scene. A test that imitates a new start therefore calls ResetForTests before
// Build, which makes the store the source of the flags again. Sound and vibration tests skip the
// pop-up and call AudioManager and Vibration directly.
class Settings : public InterfaceTest {
 protected:
  SettingsPopup& Popup() { return *scene().Find("SettingsPopup")->GetComponent<SettingsPopup>(); }
  // A failed ASSERT leaves only this helper, so the calling test carries on with its next line.
  void OpenSettings() {
    ASSERT_TRUE(Tap("SettingsButton"));
    // Gives the pop-up time to finish opening before the panel is checked and its switches are
    // tapped.
    Seconds(1.0);
    ASSERT_TRUE(Popup().panelOpener->IsOpen());
  }
};

TEST_F(Settings, AFreshInstallHasEverySwitchOnAndStartsTheMusic) {
  EXPECT_TRUE(SettingsPopup::audioEnabled);
  EXPECT_TRUE(SettingsPopup::musicEnabled);
  EXPECT_TRUE(SettingsPopup::vibrationEnabled);
  EXPECT_TRUE(doubles().sound->musicPlaying);
  EXPECT_TRUE(doubles().haptics->enabled);
  EXPECT_EQ(Popup().audioSwitch.label->text, "ON");
}

// Uses no fixture because each case has to fill the store before LoadFlags reads it.
TEST(SettingsFlags, OnlyAStoredZeroTurnsASwitchOff) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // A missing key counts as on, and so do -1 and 7: the test is for zero, not for a positive
  // value.
  const Case cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {-1, true}, {7, true}};
  for (const Case& c : cases) {
    Engine engine;
    if (c.stored) SaveData::SaveSet(SettingsPopup::MUSIC_KEY, *c.stored);
    SettingsPopup::LoadFlags();
    EXPECT_EQ(SettingsPopup::musicEnabled, c.on) << (c.stored ? *c.stored : -999);
    // Clears the static flags so that one case cannot decide the next.
    SettingsPopup::ResetForTests();
  }
}

TEST_F(Settings, FlippedSwitchesAreSavedAndAppliedAtTheNextStart) {
  OpenSettings();
  ASSERT_TRUE(Tap("Settings/Sound"));
  ASSERT_TRUE(Tap("Settings/Music"));
  ASSERT_TRUE(Tap("Settings/Vibration"));
  EXPECT_EQ(SaveData::SaveGetInt(SettingsPopup::AUDIO_KEY), 0);
  EXPECT_EQ(SaveData::SaveGetInt(SettingsPopup::MUSIC_KEY), 0);
  EXPECT_EQ(SaveData::SaveGetInt(SettingsPopup::VIBRATION_KEY), 0);
  EXPECT_FALSE(doubles().sound->musicPlaying);
  EXPECT_FALSE(doubles().haptics->enabled);
  EXPECT_EQ(Popup().musicSwitch.label->text, "OFF");
  EXPECT_EQ(Popup().musicSwitch.icon->picture, Popup().switchSprites[0]);

  // A new start: the switches come from the store, so no music and no effects.
  SettingsPopup::ResetForTests();
  // Counted before Build, so that even a brief start of the music during the rebuild would show.
  const int starts = doubles().sound->musicStarts;
  Build();
  EXPECT_FALSE(SettingsPopup::audioEnabled);
  EXPECT_FALSE(SettingsPopup::musicEnabled);
  EXPECT_EQ(doubles().sound->musicStarts, starts);
  EXPECT_FALSE(doubles().haptics->enabled);
  const size_t effects = doubles().sound->effects.size();
  // Clip 7 is inside the clip list, so the silence comes from the switch and not from the range
  // check.
  context().Find<AudioManager>()->PlaySFX(7);
  EXPECT_EQ(doubles().sound->effects.size(), effects);

  OpenSettings();
  ASSERT_TRUE(Tap("Settings/Music"));
  EXPECT_TRUE(doubles().sound->musicPlaying);
  EXPECT_EQ(SaveData::SaveGetInt(SettingsPopup::MUSIC_KEY), 1);
}

TEST_F(Settings, OpeningIsRefusedOverAnotherScreenAndClosingPlaysTheCloseSound) {
  ui().OpenMenu(int(MenuIndex::Shop));
  Seconds(0.5);
  // Called directly because the cog is hidden while a menu is open and cannot be tapped.
  Popup().OpenInterface();
  EXPECT_FALSE(Popup().panelOpener->IsOpen());
  ui().CloseAllMenus();
  Seconds(0.5);
  OpenSettings();
  ASSERT_TRUE(Tap("Settings/Close"));
  EXPECT_FALSE(ui().IsPopupOpen());
  EXPECT_EQ(doubles().sound->effects.back().clip, 2);
}

TEST_F(Settings, MoreEffectsThanSourcesReuseTheOldestSource) {
  AudioManager& audio = *context().Find<AudioManager>();
  const size_t pool = audio.sourceQueue.size();
  ASSERT_EQ(pool, 8u);
  AudioSource* oldest = audio.sourceQueue.front();
  const int before = oldest->plays;
  // Runs nine times for eight sources: 0 to 7 use each source once, then i = 8 comes round to the
  // oldest, which ends with two more plays and clip 8.
  for (size_t i = 0; i <= pool; ++i) audio.PlaySFX(int(i % 13));
  EXPECT_EQ(oldest->plays, before + 2);
  EXPECT_EQ(oldest->clip, int(pool % 13));
  // A source moves to the back of the queue when it is used, which keeps the front the oldest.
  EXPECT_EQ(audio.sourceQueue.back(), oldest);
  EXPECT_EQ(doubles().sound->effects.back().clip, int(pool % 13));
  // Numbers outside the clip list play nothing.
  const size_t count = doubles().sound->effects.size();
  audio.PlaySFX(13);
  audio.PlaySFX(-1);
  EXPECT_EQ(doubles().sound->effects.size(), count);
}

TEST_F(Settings, ResumingMusicHonoursTheSwitch) {
  AudioManager& audio = *context().Find<AudioManager>();
  audio.PauseMusic();
  EXPECT_FALSE(doubles().sound->musicPlaying);
  audio.ResumeMusic();
  EXPECT_TRUE(doubles().sound->musicPlaying);
  // Sets the flag alone, without the pop-up, so the music already playing has to be stopped by
  // hand before the two refusals can be seen.
  SettingsPopup::musicEnabled = false;
  audio.StopMusic();
  audio.ResumeMusic();
  audio.PlayMusic(0);
  EXPECT_FALSE(doubles().sound->musicPlaying);
}

TEST_F(Settings, VibrationStrengthsAndTheirSwitch) {
  auto& played = doubles().haptics->played;
  // Four types yield three patterns, so one of them plays nothing.
  for (int type = 0; type <= 3; ++type) Vibration::Vibrate(type);
  EXPECT_EQ(played, (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::Success,
                                                HapticPattern::HeavyImpact}));
  SettingsPopup::vibrationEnabled = false;
  Vibration::Vibrate(1);
  // Switched on again so that only the missing device support can block the next call.
  SettingsPopup::vibrationEnabled = true;
  doubles().haptics->supported = false;
  Vibration::Vibrate(1);
  EXPECT_EQ(played.size(), 3u);
}

TEST_F(Settings, PrivacyButtonOpensTheAddressFromTheSettings) {
  OpenSettings();
  ASSERT_TRUE(Tap("Settings/Privacy"));
  ASSERT_EQ(doubles().browser->urls.size(), 1u);
  EXPECT_EQ(doubles().browser->urls[0], engine().services().settings.privacyPolicyUrl);
  // An address that is not http(s) is refused by the browser service, not run.
  engine().services().settings.privacyPolicyUrl = "file:///etc/passwd";
  EXPECT_FALSE(scene().Find("SettingsPopup")->GetComponent<TermsAndConditionLink>()->OpenLink());
}

}  // namespace
}  // namespace mm
