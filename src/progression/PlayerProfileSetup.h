// PlayerProfileSetup: the player profile menu. Three drawers: the factory's statistics (goods
// made per line and in all, belt speed, cash per second, the age and name of the factory, the
// machines built so far), the collection (every tier of the four chains, a black silhouette
// for each tier not yet made) and the rivals league, whose list its tab (drawer 2) scrolls to
// the player's card.
// Owns: the collection's pictures (built at its first start from the catalogue).
// Relies on: PlayerStats (rates, income, discovery flags), SaveData (produced counts, name,
// factory stamp), ItemData (the chains), Balancing (machine levels), Currency (formats),
// AudioManager (the tab sound), CompetitionManager (the league's scroll).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class CompetitionManager;
class GameObject;
class Image;
class Text;

class PlayerProfileSetup : public ComponentT<PlayerProfileSetup> {
 public:
  static constexpr int MATERIALS = 4;
  static constexpr int DRAWER_COUNT = 3;
  static constexpr int TAB_SOUND = 0;
  static constexpr const char* NAME_SUFFIX = "'s Factory";
  static constexpr const char* UNNAMED_FACTORY = "My Factory";
  static constexpr Color SILHOUETTE{0, 0, 0, 1};

  // Scene settings.
  std::array<GameObject*, DRAWER_COUNT> drawers{};  // 0 statistics, 1 collection, 2 competition
  std::array<Text*, MATERIALS> producedTexts{};
  Text* producedTotalText = nullptr;
  Text* beltSpeedText = nullptr;
  Text* cashPerSecondText = nullptr;
  Text* factoryAgeText = nullptr;
  Text* factoryNameText = nullptr;
  // The collection: a copy of the template per tier goes under child `m` of the parent; the
  // template's own Image shows the tier.
  GameObject* itemPictureTemplate = nullptr;
  GameObject* itemPictureParent = nullptr;
  // The collection's grid: columns per row and the step between cells, from the top middle of
  // each material's child.
  int gridColumns = 8;
  Vec2 gridStep{100, 100};
  GameObject* profileScreen = nullptr;  // the statistics refresh while this shows
  // One picture per machine, lit once the player level reaches the machine's level.
  std::vector<Image*> mergeMachineImages;
  // The rivals league on the competition drawer.
  CompetitionManager* competitionManager = nullptr;

  void SwitchDrawer(int _index);
  // Lights the discovered tiers, darkens the rest, and writes the factory's age.
  void UpdateItemFoundList();
  // The navigation bar: its profile button refreshes the collection.
  void OnNavBarPressed(int _button);

  const std::vector<Image*>& CollectionPictures(int _material) const;
  static std::string FactoryName(const std::string& _playerName);
  static std::string AgeText(long long _seconds);
  static std::string BeltSpeedText(float _itemsPerSecond);

  void Start() override;
  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "PlayerProfileSetup"; }

 private:
  void BuildCollection();
  void RefreshStatistics();
  std::array<std::vector<Image*>, MATERIALS> collection_;
  // Each picture's name under it (the template's "Name" child, when it has one).
  std::array<std::vector<Text*>, MATERIALS> collectionNames_;
  bool built_ = false;
};

}  // namespace mm
