// FloorServices: the few engine services the shop, the loading arms and their panels call —
// sound effects by clip index, analytics design events, short notices for the player, the
// open-interface question, the frame stamp the purchase guards use and the lines' prestige
// counts.
// Owns: nothing. Relies on: the running engine's services, UIMain, the event bus, SaveData.
#pragma once
#include <cstdint>
#include <string>

namespace mm::floor {

// The prestige count of a line, as saved ("iron_prestige" ...); never negative.
int PrestigeCount(int _line);

// Clip indices of the sound bank.
inline constexpr int SOUND_SELECT = 0;
inline constexpr int SOUND_CLOSE = 2;
inline constexpr int SOUND_OPEN = 7;

void PlaySFX(int _clip);
// A short message for the player, shown at once.
void Notify(const std::string& _message);
// Another screen or panel is up, so world taps do nothing.
bool IsAnyInterfaceOpen();
// The running engine's frame number; -1 without an engine.
int64_t FrameNumber();

}  // namespace mm::floor
