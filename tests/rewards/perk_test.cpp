// The perk in the real main scene: a coin's worth, a pull of the world far past its top by a
// finger (with a menu up it drops nothing and keeps the chance), one gift per run, and a gift
// tapped twice credited once.
#include <gtest/gtest.h>

#include <string>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "rewards/PerkGiver.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"
#include "ui/InterfaceLinks.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

constexpr double FRAME = 1.0 / 30;

TEST(PerkAmount, ACoinIsATenthOfTheLargerOfCashAndHalfAnHourOfPlay) {
  struct Case {
    double cash, halfHour, coin;
  };
  for (const Case c : {Case{5000, 2000, 500}, Case{1000, 4000, 400}, Case{1234, 0, 123},
                       Case{0, 0, 0}, Case{-5, -1, 0}})
    EXPECT_DOUBLE_EQ(PerkGiver::CoinAmount(c.cash, c.halfHour), c.coin)
        << c.cash << " cash, " << c.halfHour << " for half an hour";
}

class Perks : public CoreTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
    SaveData::SaveSet("introTutorial", 1);
    engine().RunFor(1);
  }
  template <class T>
  T* Find() {
    return SceneContext::Of(*engine().activeScene()).Find<T>();
  }
  void Push(InputEvent::Type _type, Vec2 _at) {
    engine().inputQueue().Push({_type, _at});
    engine().Frame(FRAME);
  }
  // A finger pulls the world down from its top: a small nudge up, then a long pull down in the
  // next frame, which throws the camera past the top's rubber band.
  void PullPastTheTop() {
    const Vec2 middle{static_cast<float>(Screen::width()) * 0.5f,
                      static_cast<float>(Screen::height()) * 0.5f};
    Push(InputEvent::Type::PointerDown, middle);
    Push(InputEvent::Type::PointerMove, middle + Vec2{0, 20});
    Push(InputEvent::Type::PointerMove, middle + Vec2{0, -400});
    Push(InputEvent::Type::PointerMove, middle + Vec2{0, -400});
    Push(InputEvent::Type::PointerUp, middle + Vec2{0, -400});
    engine().RunFor(1.5);
  }
  void TapGift() {
    const Vec2 at = Camera::WorldToScreenPoint(Find<PerkGiver>()->perkSprite->position().xy());
    Push(InputEvent::Type::PointerDown, at);
    Push(InputEvent::Type::PointerUp, at);
  }
};

TEST_F(Perks, APullWithAMenuUpDropsNothingAndKeepsTheChance) {
  PerkGiver* perk = Find<PerkGiver>();
  Find<UIMain>()->OpenMenu(static_cast<int>(MenuIndex::Quests));
  engine().RunFor(0.5);
  SceneContext::Of(*engine().activeScene()).Links<InterfaceLinks>().triggerPerk();
  EXPECT_FALSE(perk->perkGiven);
  EXPECT_FALSE(perk->PerkOnGround());
  Find<UIMain>()->CloseAllMenus();
  engine().RunFor(0.5);
  PullPastTheTop();
  EXPECT_TRUE(perk->perkGiven);
  EXPECT_TRUE(perk->PerkOnGround());
  // One gift per run: a second pull drops nothing more.
  const Reward first = perk->currPerk;
  PullPastTheTop();
  EXPECT_EQ(perk->currPerk.Type(), first.Type());
  EXPECT_DOUBLE_EQ(perk->currPerk.Amount(), first.Amount());
}

TEST_F(Perks, AGiftTappedTwiceIsCreditedOnce) {
  PullPastTheTop();
  PerkGiver* perk = Find<PerkGiver>();
  ASSERT_TRUE(perk->PerkOnGround());
  const double cash = Currency::currentCash, gems = Currency::currentGems;
  const bool coin = perk->currPerk.Type() == RewardType::Coins;
  const double amount = perk->currPerk.Amount();
  EXPECT_GT(amount, 0);
  TapGift();
  EXPECT_TRUE(perk->perkTapped);
  perk->TapPerk();  // a second tap while it flies
  engine().RunFor(1.5);
  perk->TapPerk();  // and one after it landed
  engine().RunFor(0.5);
  EXPECT_TRUE(perk->Credited());
  EXPECT_DOUBLE_EQ(Currency::currentCash - cash, coin ? amount : 0);
  EXPECT_DOUBLE_EQ(Currency::currentGems - gems, coin ? 0 : amount);
}

}  // namespace
}  // namespace mm
