// AdvertCard: the desktop's rewarded advert as the player sees it, drawn by the game over
// everything for as long as the simulated SDK shows an advert: a full-screen card with a
// countdown to the reward and a close button. Closing it before the end tells the SDK the
// advert was closed (nothing is granted). It covers the screen, so no tap reaches the game
// while it shows.
// Owns: nothing (its parts belong to the scene). Relies on: Adverts, AdvertLoader, the
// engine's settings (the advert's length).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class Text;
class Image;
class Button;

class AdvertCard : public ComponentT<AdvertCard> {
 public:
  static inline const char* REWARD_TEXT = "Reward in {0} s";
  static inline const char* DONE_TEXT = "Reward earned!";

  GameObject* card = nullptr;     // shown while an advert plays
  Text* countdownText = nullptr;  // "Reward in 4 s"
  Image* progressFill = nullptr;  // fills from left to right over the advert's length
  Button* closeButton = nullptr;  // Advert/Close
  GameObject* spinner = nullptr;  // turns while the advert plays

  // The seconds left of the advert shown, rounded up; 0 when none shows.
  int SecondsLeft() const;
  static std::string RewardText(int _seconds);
  void Close();

  void Start() override;
  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "AdvertCard"; }
};

}  // namespace mm
