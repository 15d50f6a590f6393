// TimeWarpScene: the time-warp section of the shop menu (four offer cards, the level notice)
// and the earning boost's component, which counts down beside the statistics sheet.
#pragma once

namespace mm {

class Scene;

// Built after the interface; the boost joins the "GameManager" object after PlayerStats, so
// on a resume it reads the time away PlayerStats has just measured.
void BuildTimeWarp(Scene& _scene);

}  // namespace mm
