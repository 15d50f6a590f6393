// The slot machine in the state dump. See the header.
#include "cli/SlotStateDump.h"

#include "cli/StateDump.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "rewards/SlotMachine.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"

namespace mm {

// Puts the "slots" section into the state dump by registering a function that finds the active
// machine and spin manager when it is called. The function captures nothing, so it may be
// registered before a scene exists and keeps working after a scene change. It only gathers values:
// the reels first, then the last prize, then the single object that holds both.
void RegisterSlotStateDump() {
  StateDump::Register("slots", []() -> nlohmann::json {
    SlotMachine* machine = SceneContext::FindActive<SlotMachine>();
    const SpinManager* spins = SceneContext::FindActive<SpinManager>();
    // Both objects are needed, so the section is null when either is absent.
    if (!machine || !spins) return nullptr;
    nlohmann::json reels = nlohmann::json::array();
    for (const SlotReel* reel : machine->reels) {
      // An empty entry is skipped, so later reels move up one place in the dumped array.
      if (!reel) continue;
      const SlotItemData* shown = reel->PaylineIcon();
      reels.push_back({{"spinning", reel->spinning},
                       {"wrapsLeft", reel->spinAmount},
                       {"payline", shown ? shown->sprite : ""}});
    }
    // The sign of rewardID decides how prizeAmount is read. With rewardID 2 it feeds lastPrize and
    // consolation is 0; with rewardID -1 and prizeAmount 50, lastPrize is null and consolation is
    // 50.
    nlohmann::json prize = nullptr;
    if (machine->rewardID >= 0) {
      const Reward reward = machine->PrizeReward(machine->rewardID, machine->prizeAmount);
      prize = {{"name", reward.RewardName()},
               {"text", reward.AmountText()},
               {"amount", reward.Amount()}};
    }
    return nlohmann::json{{"spins", spins->spinsLeft},
                          {"cyclePosition", machine->spinCounter},
                          {"spinning", machine->isSpinning},
                          {"pulsing", machine->AreSpinAnimationsPlaying()},
                          {"pulls", machine->pulls},
                          {"lastOutcome", machine->rewardID},
                          {"lastPrize", prize},
                          {"consolation", machine->rewardID < 0 ? machine->prizeAmount : 0.0},
                          {"owedPull", SaveData::SaveGetString(SlotMachine::PRIZE_KEY)},
                          {"header", spins->headerText ? spins->headerText->text : ""},
                          {"countLine", spins->spinsLeftText ? spins->spinsLeftText->text : ""},
                          {"mayClose", spins->MayCloseMenu()},
                          {"reels", reels}};
  });
}

}  // namespace mm
