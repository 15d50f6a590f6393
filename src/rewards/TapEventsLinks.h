// TapEventsLinks: what the visitors ask of the parts above the rewards — the player's level
// (progression) and the merge view's visitor notice (merge). The scene connects them
// (ConnectVisitors in src/scenes/MainSceneLinks.cpp) to whatever holds each part when called.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {

struct TapEventsLinks : LinkTable {
  // PlayerStats::playerLevel. Open: level 1, so no visitor comes.
  Link<int()> playerLevel{this, "tapEvents.playerLevel"};
  // MergePrompts::ActivateNotification(show, kind) and UpdatePromptStatus(share of time left).
  Link<void(bool, PromptType)> activateNotification{this, "tapEvents.activateNotification"};
  Link<void(float)> updatePromptStatus{this, "tapEvents.updatePromptStatus"};
};

}  // namespace mm
