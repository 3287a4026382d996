#pragma once

#include "game/scenes/bonus_second/Scene87Ids.h"
#include "game/scenes/bonus_second/Scene93Ids.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/floor1_first/Scene73Ids.h"
#include "game/scenes/floor1_kitchen/Scene70Ids.h"
#include "game/scenes/floor2_corridor/Scene8Ids.h"
#include "game/scenes/floor2_opening/Scene1Ids.h"
#include "game/scenes/floor2_west/Scene62Ids.h"
#include "game/scenes/floor3_flooded/Scene41Ids.h"
#include "game/scenes/floor3_flooded/Scene45Ids.h"
#include "game/scenes/floor3_flooded/Scene66Ids.h"
#include "game/scenes/floor3_flooded/Scene69Ids.h"
#include "game/scenes/floor3_fountain/Scene34Ids.h"
#include "game/scenes/floor3_fountain/Scene35Ids.h"
#include "game/scenes/floor3_fountain/Scene38Ids.h"
#include "game/scenes/floor3_fountain/Scene64Ids.h"
#include "game/scenes/floor3_fountain/Scene71Ids.h"
#include "game/scenes/floor3_fountain/Scene72Ids.h"
#include "game/scenes/floor3_west/Scene27Ids.h"
#include "game/scenes/floor3_west/Scene30Ids.h"

// Every bit of a scene's record that another scene reads (or sets), as a
// record and a bit together. The bit itself is named once, among the ids of
// the scene that owns it; a reader names it here and nowhere else, so that
// a bit that moves in its own scene moves for every reader.
namespace shared {

// Location 0's left door shows its light once location 1's lights are on.
inline constexpr cSceneBit kLightsOn{1, scene1::BIT_LIGHTS_ON};
// Location 8's switch box finished: the fire in location 7 is out.
inline constexpr cSceneBit kSwitchBoxDone{8, scene8::BIT_BOX_DONE};
// The panel box behind location 25's exit solved (location 62).
inline constexpr cSceneBit kPanelBoxSolved{62, scene62::BIT_SOLVED};
// The demolition site's machine, as location 26 sees it across the yard.
inline constexpr cSceneBit kSiteSwitchOn{27, scene27::BIT_BELT_STEP};
inline constexpr cSceneBit kSiteDoorOpen{27, scene27::BIT_MACHINE_RAN};
// Location 30 visited (the lift's stuck ride waits for it).
inline constexpr cSceneBit kLadderRoomVisited{30, scene30::BIT_VISITED};
// The fountain's pump in place (location 34).
inline constexpr cSceneBit kPumpPlaced{34, scene34::BIT_PUMP_PLACED};
// The pump house's door open (location 35).
inline constexpr cSceneBit kPumpHouseOpen{35, scene35::BIT_DOOR_OPEN};
// Location 38's page taken: the code note read.
inline constexpr cSceneBit kNoteTaken{38, scene38::BIT_PAGE_TAKEN};
// The star put in location 38's lock: the curiosities' archer hunt falls due.
inline constexpr cSceneBit kStarInLock{38, scene38::BIT_LOCK_OPEN};
// The generator runs (location 41): power for locations 38, 39 and 40.
inline constexpr cSceneBit kGeneratorRuns{41, scene41::BIT_GENERATOR_RUNS};
// Location 45's door blown open, and the room's first visit.
inline constexpr cSceneBit kBlastDoorBlown{45, scene45::BIT_DOOR_BLOWN};
inline constexpr cSceneBit kBlastRoomVisited{45, scene45::BIT_SCRIPT_APPLIED};
// The mirror puzzle of location 36's close-up.
inline constexpr cSceneBit kMirrorPuzzleSolved{64, scene64::BIT_SOLVED};
inline constexpr cSceneBit kMirrorClicked{64, scene64::BIT_MIRROR_CLICKED};
// The balance machine behind location 40's panel.
inline constexpr cSceneBit kBalanceCartridgeIn{66, scene66::BIT_CARTRIDGE_IN};
inline constexpr cSceneBit kBalanceSolved{66, scene66::BIT_SOLVED};
inline constexpr cSceneBit kBalanceStarTaken{66, scene66::BIT_STAR_TAKEN};
// The element board by location 42's pond.
inline constexpr cSceneBit kBoardCrossIn{69, scene69::BIT_CROSS_IN};
inline constexpr cSceneBit kBoardSolved{69, scene69::BIT_SOLVED};
// The kitchen's colour blocks solved (location 70).
inline constexpr cSceneBit kColourBlocksSolved{70, scene70::BIT_SOLVED};
// The fountain's figures (location 71), read by location 34.
inline constexpr cSceneBit kFishPlaced{71, scene71::BIT_FISH_PLACED};
inline constexpr cSceneBit kCrabPlaced{71, scene71::BIT_CRAB_PLACED};
inline constexpr cSceneBit kSeahorsePlaced{71, scene71::BIT_SEAHORSE_PLACED};
inline constexpr cSceneBit kFountainSolved{71, scene71::BIT_SOLVED};
// The disk puzzle of location 39's close-up solved.
inline constexpr cSceneBit kDiskSolved{72, scene72::BIT_SOLVED};
// The libra taken from location 19's needle lock.
inline constexpr cSceneBit kLibraTaken{73, scene73::BIT_LIBRA_TAKEN};
// The plaza's manhole open (location 87).
inline constexpr cSceneBit kPlazaManholeOpen{87, scene87::BIT_MANHOLE_OPEN};
// The power station visited (location 93).
inline constexpr cSceneBit kPowerStationVisited{93, scene93::BIT_VISITED};

}  // namespace shared
