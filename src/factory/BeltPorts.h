// BeltPorts: the doors between the belts of the factory floor and the merge machines above
// them. The floor never sees a machine or an item type: it carries BeltGoods, offers them to a
// line's MachineIntake at the end of the extractor belt, asks the GoodMaker for new goods, and
// takes produced copies on a line's ShopBeltPort. In the main scene the machines implement the
// intake, the machines' index (MachineAccessPoint) is the maker (it provides itself to the
// scene context as the GoodMaker; the floor finds it there), and each line's shop belt (Belt)
// joins the directory under its line's index while it exists. The directory belongs to the
// scene: each scene's context holds its own, so two scenes (a test's, a benchmark's) never
// see each other's belts. Tests and benchmarks that
// run one side alone put stand-ins in the other's place (BeltStandIn.h for the machines;
// tests/support/StandInGoods.h and the floor fixture's machine for the floor).
// Owns: the directory (non-owning pointers). Relies on: the scene context.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/SceneContext.h"
#include "platform/math/Vec.h"

namespace mm {

class Component;
class GameObject;
class Scene;

// One good on the floor: an item of the merge machines seen from below.
class BeltGood {
 public:
  virtual ~BeltGood() = default;
  virtual int GoodMaterial() const = 0;
  virtual int GoodTier() const = 0;
  virtual GameObject* GoodObject() const = 0;
};

// The machine at the end of a line's extractor belt.
class MachineIntake {
 public:
  virtual ~MachineIntake() = default;
  // True once the player level opens the line.
  virtual bool IntakeOpen() const = 0;
  // Offers a good; true when the machine took it (it then owns the good). A refused good
  // stays with the belt, which offers it again later.
  virtual bool OfferGood(BeltGood* _good) = 0;
  // Where goods wait to be taken, in world space.
  virtual Vec3 IntakePoint() const = 0;
};

// Makes the goods the extractors mine. One per scene, found through the scene context.
class GoodMaker {
 public:
  virtual ~GoodMaker() = default;
  virtual BeltGood* MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) = 0;
  virtual void DestroyGood(BeltGood* _good) = 0;
};

// The start of a line's shop belt, where production joins it.
class ShopBeltPort {
 public:
  virtual ~ShopBeltPort() = default;
  // The first place is occupied: production waits.
  virtual bool IsBeltFull() const = 0;
  // The belt takes the good and owns it from now on.
  virtual void AttachItem(BeltGood* _good) = 0;
};

// Anything on the floor that holds goods (a drill, a belt, an arm, the shop during a sale, a
// stand-in); lets the one-owner checks prove that every good has exactly one holder.
class GoodHolder {
 public:
  virtual ~GoodHolder() = default;
  // Appends the object ids of the goods held.
  virtual void HeldGoods(std::vector<uint64_t>& _ids) const = 0;
};

class BeltPorts final : public LinkTable {
 public:
  static constexpr int LINE_COUNT = 4;
  // The directory of a scene, or of a component's scene.
  static BeltPorts& Of(Scene& _scene);
  static BeltPorts& Of(const Component& _component);

  MachineIntake* Intake(int _line) const;
  ShopBeltPort* ShopBelt(int _line) const;
  void SetIntake(int _line, MachineIntake* _intake);
  void ClearIntake(int _line, MachineIntake* _intake);
  void SetShopBelt(int _line, ShopBeltPort* _belt);
  void ClearShopBelt(int _line, ShopBeltPort* _belt);
  void AddHolder(GoodHolder* _holder);
  void RemoveHolder(GoodHolder* _holder);
  // Ids of the goods every registered holder holds, in registration order.
  void ListHeldGoods(std::vector<uint64_t>& _ids) const;

 private:
  std::vector<GoodHolder*> holders_;
  std::array<MachineIntake*, LINE_COUNT> intakes_{};
  std::array<ShopBeltPort*, LINE_COUNT> shopBelts_{};
};

}  // namespace mm
