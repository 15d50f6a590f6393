// TutorialIds: the ids of the nine tutorials and of the components their steps name. The
// tutorials' save keys and analytics stage numbers follow these ids, so the numbers never
// change; code names them here instead of repeating the digits.
// Owns: nothing but constants. Relies on: nothing.
#pragma once

namespace mm::tutorial {

// Any tutorial, in the queries (`IsTutorialActive(-1)`), and an ordinary control's id.
inline constexpr int ANY = -1;
inline constexpr int ORDINARY_CONTROL = -1;

// The tutorials ("tutorial1" ... "tutorial7", "introTutorial", "introTutorial2" in the save).
inline constexpr int INSERTER = 0;
inline constexpr int BOOST = 1;
inline constexpr int GACHA = 2;  // the slot machine
inline constexpr int TIME_WARP = 3;
inline constexpr int INTRO = 4;         // the first minutes, from the first frame
inline constexpr int INTRO_SECOND = 5;  // at player level 2: the drill
inline constexpr int RUBBISH_BIN = 6;   // a full board while an item arrives
inline constexpr int COG_BOOST = 7;
inline constexpr int PRESTIGE_UNLOCK = 8;

// Component ids a step names (a number means different controls in different tutorials; the
// names say which control of this game answers to it).
inline constexpr int NEXT_STEP_BUTTON = 0;
inline constexpr int MACHINE_TAP = 1;      // a merge machine tapped in the world
inline constexpr int SINGLE_ITEM_BUY = 2;  // the item shop's single buy during the intro
inline constexpr int DRILL_TAP = 2;        // the drill tapped during the second intro
inline constexpr int UNBOX = 5;            // an item unpacked on the board
inline constexpr int TAKE_FROM_PRODUCTION = 6;
inline constexpr int NO_CONTROL = 9;      // a step that waits for its own panel (a card's close)
inline constexpr int BACK_TO_WORLD = 10;  // navigation button 2

}  // namespace mm::tutorial
