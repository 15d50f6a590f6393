// ConnectMainSceneLinks: every link of the main scene, connected in one place. Read this file
// to see which part of the game calls which across subsystems.
// Owns: nothing (the links live in the scene's context). Relies on: every subsystem's link
// table, the factory floor's parts.
#pragma once

namespace mm {

class Scene;
class SceneContext;
struct FactoryFloorParts;

// Connects the links of `_scene`'s context, after the scene's objects are built. Each target
// is looked up when the link is called, so a part that wakes, sleeps or is rebuilt later is
// always the one reached. In the player's build, a required link left unconnected is logged.
void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor);

// The board's and the controller's links to the merge view's own parts (BuildMergeView):
// part of the main scene's wiring, and open to a test scene that builds the merge view alone.
void ConnectMergeViewLinks(SceneContext& _context);
// The factory floor's links (the drill's panel, the world scroller, the boards' goods for the
// one-owner check): part of the main scene's wiring, and open to a test scene of floor parts.
void ConnectFloorLinks(SceneContext& _context);
// One area's links alone, for scenes that build only that area (test fixtures, benchmarks):
// the interface's, the rewards' (showers, machines, the new item panel's calls), the reward
// links the progression answers (the offline price, the earning boost) and the adverts'.
void ConnectInterfaceLinks(Scene& _scene);
void ConnectRewardLinks(Scene& _scene);
void ConnectProgressionGrantLinks(Scene& _scene);
void ConnectAdvertLinks(Scene& _scene);
// The slot machine's: a spin reward lands in its count.
void ConnectSlotLinks(Scene& _scene);

}  // namespace mm
