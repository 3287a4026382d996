#pragma once

// The wardrobe machine's start-up, shared by location 18's two source
// files: the hall's values list it, the machine's code starts it.
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/floor1_first/Scene18Ids.h"

namespace scene18 {

// The scanner lamp blinks seven times, each blink's fade ending in the next
// one's event; then the scanner opens and, a moment later, takes tickets.
inline constexpr cStep kBootSteps[] = {
    {EV_SCENE_18_BLINK_2, kByTween},     {EV_SCENE_18_BLINK_2 + 1, kByTween}, {EV_SCENE_18_BLINK_2 + 2, kByTween},
    {EV_SCENE_18_BLINK_2 + 3, kByTween}, {EV_SCENE_18_BLINK_2 + 4, kByTween}, {EV_SCENE_18_BLINK_7, kByTween},
    {EV_SCENE_18_SCANNER_OPEN, kByTween}, {EV_SCENE_18_SCANNER_READY, 0.25f, 0},
};
inline constexpr cSequenceRow kBootSequence{.steps = kBootSteps, .lockInput = false};
inline constexpr const cSequenceRow* kMachineSequences[] = {&kBootSequence};

// The length of each blink of the lamp, the first (started by the start-up)
// to the seventh; blink k's fade ends with the boot's step k.
inline constexpr float kBlinks[] = {0.5f, 0.3f, 0.3f, 0.2f, 0.2f, 0.1f, 0.1f};

}  // namespace scene18
