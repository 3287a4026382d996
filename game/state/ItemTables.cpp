/*
 * Turns three constant tables of inventory items into objects of the single
 * cInventoryObjectManager. Each set goes through two steps: its icons are put into a texture list
 * and its text file into a text table, then its rows are registered and given pictures, sizes and
 * offsets. The second step reads names from that text table and measures many of the icons in that
 * texture list, so it must follow the first with the same two objects. BuildItemSets runs both
 * steps for all sets, and PrefetchItemIcons can request the icons beforehand for the first step to
 * pick up.
 */
#include "game/state/ItemTables.h"

#include <span>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cTextureList.h"
#include "game/state/cInventoryObjectManager.h"

namespace {

// The texture format of every item icon (32-bit with alpha).
constexpr int kIconFormat = 21;

// One item: where it lies, its texts and pictures, and its sizes in pixels.
struct cItemRow {
  // Must be distinct across all three sets, because Define fetches the object it has just added by
  // this number alone, from the manager the sets share. 528, for example, stands in set D and is
  // skipped in set V.
  int id;
  // Need not be unique: rows with the same key get the same name. In set V the rows 517 to 521 all
  // use "mosaicpart" and differ by icon and place.
  const wchar_t* key;      // of the item's name in the set's text table
  // Goes to AddObject together with the id. Several items may share a menu, as 513, 515 and 516 do
  // with 103118.
  int worldMenuId;         // the menu of the scene where the item lies
  const wchar_t* icon;     // in the set's folder
  const wchar_t* picture;  // under "data/": the close-up and the pick-up effect
  // The width alone decides. Above 0, both numbers are taken as they stand and the texture is not
  // measured, so a row that sets the width needs its height too.
  int iconWidth, iconHeight;  // 0: the size of the icon's own texture
  // A full path as the texture list knows it, without the set's folder being put in front, and
  // looked at when iconWidth is 0. That icon must be loaded before the set is defined: row 223
  // names data/globals/broch.png, which is loaded as the icon of row 273 in the same set.
  const wchar_t* iconSizeFrom;  // another icon whose texture gives the size, or null
  // Needed in every row, since nothing falls back to the picture's own texture. The same size
  // serves the close-up and the pick-up effect.
  int pictureWidth, pictureHeight;
  // A separate flag keeps "leave the item's offsets as they are" apart from "set them to zero".
  // While it is false, offsetX and offsetY are not read.
  bool hasOffset;  // the close-up picture is moved; the text offset then becomes (0, 0)
  int offsetX, offsetY;
};

// Holds no memory of its own: the strings are literals and the rows are constexpr arrays, so the
// pointers and the span stay valid for the whole run and a set can be passed by reference freely.
struct cItemSet {
  const wchar_t* folder;
  const wchar_t* textFile;
  std::span<const cItemRow> rows;
  const wchar_t* extraIcon;  // loaded with the set although no item uses it, or null
};

// All rows here leave the icon size at 0, so each icon is measured and has to be loaded before the
// set is defined. The last row is the exception in picture size, 128 by 128, and its offset is -8
// instead of -14 pixels. A row added or removed in any of the three tables must be matched in
// kItemTableRows.
constexpr cItemRow kSetV[] = {
    // id, key, world menu, icon, picture, icon size (0: the icon's own), size from, picture size, offset
    {500, L"horn_left", 110443, L"horn_left.png", L"scene31/horn_reward.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {501, L"tumbler", 103100, L"tumbler.png", L"scene12/tumblerBig.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {502, L"glasscutter", 103078, L"glasscutter.png", L"scene62/glasscutterBig.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {503, L"redcross", 103151, L"redcross.png", L"scene34/redcross_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {504, L"vinylneedle", 103218, L"vinylneedle.png", L"scene53/vinylneedle_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {505, L"house", 103100, L"house.png", L"scene12/houseInv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {506, L"wardrobeticket44", 103220, L"wardrobeticket44.png", L"scene12/wardrobeticket44.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {507, L"puzzleelement1", 103249, L"puzzleelement1.png", L"scene48/puzzleelement1_big.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {508, L"wardrobeticket71", 103154, L"wardrobeticket71.png", L"scene37/wardrobeticket71_big.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {509, L"mallet", 103067, L"mallet.png", L"scene52/mallet_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {510, L"stonecrab", 103154, L"stonecrab.png", L"scene37/stonecrab_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {511, L"snakeeye", 103059, L"snakeeye.png", L"scene4/snakeeye_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {512, L"sackwithsnake", 103102, L"sackwithsnake.png", L"scene14/sackwithsnake_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {513, L"steelmark", 103118, L"steelmark.png", L"scene22/steelmark_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {514, L"mirrorpart", 103153, L"mirrorpart.png", L"scene36/mirrorpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {515, L"picklock", 103118, L"picklock.png", L"scene22/picklock_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {516, L"handle", 103118, L"handle.png", L"scene22/handle_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {517, L"mosaicpart", 103065, L"mosaicpart1.png", L"scene8/mosaicpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {518, L"mosaicpart", 103126, L"mosaicpart2.png", L"scene27/mosaicpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {519, L"mosaicpart", 103099, L"mosaicpart3.png", L"scene11/mosaicpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {520, L"mosaicpart", 103056, L"mosaicpart4.png", L"scene3/mosaicpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {521, L"mosaicpart", 103164, L"mosaicpart7.png", L"scene47/mosaicpart_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {522, L"steelrose", 103120, L"steelrose.png", L"scene24/steelrose_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {523, L"net", 103056, L"net.png", L"scene3/netinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {524, L"housetop", 103102, L"housetop.png", L"scene14/housetop_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {525, L"housebase", 120067, L"housebase.png", L"scene28/housebase_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {526, L"star", 103082, L"star.png", L"scene66/star_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {527, L"horseshoe", 103229, L"horseshoe.png", L"scene38/horseshoe_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {529, L"horse", 116665, L"horse.png", L"scene46/horse_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {530, L"sagittarius", 103155, L"sagittarius.png", L"scene38/sagittarius_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {531, L"capricorn", 103157, L"capricorn.png", L"scene40/capricorn_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {532, L"cartridge", 116702, L"cartridge.png", L"scene34/cartridge_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {533, L"bottleopener", 103230, L"bottleopener.png", L"scene18/bottleopenerInv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {534, L"knob", 103230, L"knob.png", L"scene18/knobInv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {535, L"fullcan", 103246, L"fullcan.png", L"scene35/fullcan_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {536, L"aries", 103246, L"aries.png", L"scene35/aries_inv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {537, L"towing_cable", 120787, L"towing_cable.png", L"scene47/towing_cable_big.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {538, L"pick", 103247, L"pick.png", L"scene41/pickinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {539, L"gemini", 103165, L"gemini.png", L"scene48/geminiinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {540, L"fish", 103250, L"fish.png", L"scene42/fishinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {541, L"taurus", 103105, L"taurus.png", L"scene17/taurusinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {542, L"aquarius", 103052, L"aquarius.png", L"scene50/aquariusinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {543, L"scorpion", 103161, L"scorpion.png", L"scene44/scorpioninv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {544, L"cancer", 103074, L"cancer.png", L"scene58/cancerinv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {545, L"libra", 103089, L"libra.png", L"scene73/librainv.png", 0, 0, nullptr, 256, 256, true, 0, -14},
    {1000, L"gear", 103076, L"gear.png", L"scene60/gearInv.png", 0, 0, nullptr, 128, 128, true, 0, -8},
};

// The first eight rows measure their icons, while those from 428 on state 64 by 64 pixels, so a
// change in the size of such an icon file does not change the size given to the item. Offsets vary
// from row to row: none for 428, -8 for 402, -12 for 4631, -14 for 4000.
constexpr cItemRow kSetD[] = {
    // id, key, world menu, icon, picture, icon size (0: the icon's own), size from, picture size, offset
    {400, L"moned", 110434, L"moned.png", L"scene27/monedInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {401, L"b3", 103047, L"b3.png", L"scene0/ball.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {402, L"b9", 103098, L"b9.png", L"scene10/b9i.png", 0, 0, nullptr, 256, 256, true, 0, -8},
    {403, L"b1", 120082, L"b1.png", L"scene29/ball1_reward.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {404, L"b7", 103127, L"b7.png", L"scene28/ball_7_reward.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {1122330, L"horn_right", 103063, L"horn_right.png", L"scene6/horn_reward.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {6664050, L"screw", 103063, L"screw.png", L"scene6/screw_reward.png", 0, 0, nullptr, 256, 128, false, 0, 0},
    {6664060, L"fan", 120005, L"fan.png", L"scene6/fanInv.png", 0, 0, nullptr, 256, 256, true, 0, -8},
    {428, L"oiler", 103127, L"oiler.png", L"scene28/oiler_reward.png", 64, 64, nullptr, 256, 256, false, 0, 0},
    {4281, L"slide_knight", 120060, L"slide_knight.png", L"scene28/slide_knight_reward.png", 64, 64, nullptr, 256, 256, false, 0, 0},
    {4000, L"hook", 103116, L"hook.png", L"scene20/hook_reward.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {4001, L"mosaicpart", 103116, L"mosaicpart6.png", L"scene20/mosaic_reward.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {4630, L"sucker", 103079, L"prisoska.png", L"scene63/prisoska_reward.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {4631, L"toletMan", 103079, L"toletMan.png", L"scene63/toletManu_reward.png", 64, 64, nullptr, 256, 256, true, 0, -12},
    {450, L"dolphin", 103083, L"dolphin.png", L"scene67/dolphin_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {452, L"pump", 103084, L"pump.png", L"scene68/pump_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {453, L"leo", 103084, L"leo.png", L"scene68/leo_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {528, L"archer", 103081, L"archer.png", L"scene65/archer_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {455, L"seahorse", 103081, L"seahorse.png", L"scene65/seahorse_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {456, L"eagle", 103135, L"eagle.png", L"scene33/eagle_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {458, L"camel", 120210, L"camel.png", L"scene49/camel_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {460, L"panel_handle", 120245, L"panel_handle.png", L"ce/scene86/panel_handle_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {461, L"door_fragment", 103261, L"door_fragment.png", L"ce/scene86/door_fragment_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {462, L"puzzle_piece", 120245, L"puzzle_piece_86.png", L"ce/scene86/puzzle_piece_86_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {470, L"bent_starter", 103264, L"bent_starter.png", L"ce/scene89/bent_starter_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {471, L"knife", 103259, L"knife.png", L"ce/scene84/knife_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {490, L"jawbone", 120243, L"jawbone.png", L"ce/scene84/jawbone_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {495, L"arrow", 103263, L"arrow.png", L"ce/scene88/arrow_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {496, L"puzzle_piece", 103263, L"puzzle_piece_88.png", L"ce/scene88/puzzle_piece_88_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {497, L"pinion_wheel", 103263, L"pinion_wheel.png", L"ce/scene88/pinion_wheel_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {498, L"coin", 103263, L"coin.png", L"ce/scene88/coin_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {472, L"snowflake", 116806, L"snowflake.png", L"ce/scene85/snowflake_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {491, L"tumbler", 103265, L"tumbler.png", L"ce/scene90/tumbler_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {492, L"hammer", 103265, L"hammer.png", L"ce/scene90/hammer_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {493, L"box_shim", 116870, L"box_shim.png", L"ce/scene91/box_shim_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {907, L"projector_lamp", 116871, L"projector_lamp.png", L"ce/scene91/projector_lamp_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {901, L"golf_ball", 103258, L"golf_ball.png", L"ce/scene83/golf_ball_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {902, L"latch_handle", 103258, L"latch_handle.png", L"ce/scene83/latch_handle_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {905, L"magnet", 103258, L"magnet.png", L"ce/scene83/magnet_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {910, L"puzzle_piece", 103258, L"puzzle_piece_83.png", L"ce/scene83/puzzle_piece_83_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {903, L"pincers", 103257, L"pincers.png", L"ce/scene82/pincers_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {906, L"code_slide", 103270, L"code_slide.png", L"ce/scene95/code_slide_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {904, L"rope_reel", 103267, L"rope_reel.png", L"ce/scene92/rope_reel_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {908, L"deactivator_part", 103267, L"deactivator_part.png", L"ce/scene92/deactivator_part_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {909, L"container_handle", 103268, L"container_handle.png", L"ce/scene93/container_handle_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {911, L"puzzle_piece", 103262, L"puzzle_piece_87.png", L"ce/scene87/puzzle_piece_87_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {457, L"keycard", 120765, L"keycard.png", L"scene52/keycard_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
    {912, L"bear", 103067, L"bear.png", L"scene52/bear_big.png", 64, 64, nullptr, 256, 256, true, 0, -14},
};

// No row here has an offset, so the items of this set keep the offsets they were created with.
// Three rows share the key "key" (282, 208, 290) and differ by icon file: key.png, key8.png and
// key30.png.
constexpr cItemRow kSetS[] = {
    // id, key, world menu, icon, picture, icon size (0: the icon's own), size from, picture size, offset
    {200, L"tuner", 103047, L"tuner.png", L"scene0/tunerInv.png", 0, 0, nullptr, 128, 128, false, 0, 0},
    {280, L"slide", 110336, L"slide.png", L"scene0/slideInv.png", 0, 0, nullptr, 128, 128, false, 0, 0},
    {201, L"scissors", 110220, L"scissors.png", L"scene1/scissors.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {202, L"remote", 110278, L"remoteControll.png", L"scene2/remoteControllu.png", 0, 0, nullptr, 256, 128, false, 0, 0},
    {272, L"flashLight", 110280, L"flashLight.png", L"scene2/flashLight.png", 0, 0, nullptr, 128, 128, false, 0, 0},
    {282, L"key", 110279, L"key.png", L"scene2/key.png", 0, 0, nullptr, 128, 128, false, 0, 0},
    {204, L"pin", 103059, L"pin.png", L"scene4/pin_inv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {205, L"bucket", 103061, L"bucket.png", L"scene5/bucketInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {265, L"mop", 103061, L"mop.png", L"scene5/mopInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {208, L"key", 110370, L"key8.png", L"scene8/key.png", 0, 0, nullptr, 128, 128, false, 0, 0},
    {278, L"rustRemover", 103065, L"rustRemoverSmall.png", L"scene8/rustRemover.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {209, L"radio_knob", 103066, L"switch0.png", L"scene9/radio_knobInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {210, L"airblower", 103098, L"dryer.png", L"scene10/dryer.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {270, L"mech_eye", 103192, L"mech_eye.png", L"scene10/mech_eye_i.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {213, L"mask", 103101, L"mask.png", L"scene13/maskInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {273, L"broch", 110509, L"broch.png", L"scene13/broch.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {215, L"puzzleFragment", 103103, L"puzzleFragment.png", L"scene15/puzzleFragmentInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {275, L"wardrobeTicket17", 116472, L"nr17.png", L"scene15/nr17Inv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {218, L"switch", 103230, L"switch.png", L"scene18/handleInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {221, L"lighter", 110466, L"lighter.png", L"scene21/lighterInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {223, L"broch", 116534, L"broch2.png", L"scene23/brochInv.png", 0, 0, L"data/globals/broch.png", 256, 256, false, 0, 0},
    {294, L"virgo", 103119, L"virgo.png", L"scene23/virgoInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {295, L"cross", 116534, L"cross.png", L"scene23/crossInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {226, L"shovel", 103122, L"shovel.png", L"scene26/shovelInv.png", 0, 0, nullptr, 180, 180, false, 0, 0},
    {296, L"bucket_water", 103122, L"wetBucket.png", L"scene26/wetBucket.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {227, L"radio_knob", 110434, L"switch1.png", L"scene27/radio_knobInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {229, L"medallion", 120082, L"medallion.png", L"scene29/medallion_reward.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {289, L"sledgeHammer", 103128, L"sledgeHammer.png", L"scene29/sledgeHammer.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {230, L"rope", 103129, L"ropeu.png", L"scene30/ropeu.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {290, L"key", 110211, L"key30.png", L"scene30/keyInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {232, L"fish", 103134, L"fish.png", L"scene32/fishInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {234, L"ladder", 103151, L"ladder.png", L"scene34/ladderInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {239, L"sun", 103156, L"sun.png", L"scene39/sunInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {298, L"fourElements", 103272, L"fourElements.png", L"scene39/fourElementsInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {243, L"dynamite", 116697, L"dynamite.png", L"scene43/dynamiteInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {244, L"jack", 116569, L"jack.png", L"scene44/jackInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {245, L"gashandle", 116569, L"handle.png", L"scene45/z_handleInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {250, L"saw", 116597, L"saw.png", L"scene50/sawInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {251, L"cabKey", 116629, L"cabKey.png", L"scene51/cabKeyInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {297, L"hotSteelMark", 116629, L"hotSteelMark.png", L"scene51/hotSteelMarkInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {259, L"can", 116492, L"can.png", L"scene59/canInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {292, L"hose", 116492, L"hose.png", L"scene59/hoseInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {260, L"fan", 103076, L"fan.png", L"scene60/fanInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {261, L"rubber_band", 103077, L"rubber_band.png", L"scene61/rubber_bandInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {291, L"handlewheel", 103077, L"valve.png", L"scene61/valveInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {267, L"fuse", 103083, L"fuse.png", L"scene67/fuseInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {283, L"golfClub", 103255, L"hokeyStick.png", L"ce/scene80/hokeyStickInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {284, L"parkTicket", 116762, L"zmTick_ticket.png", L"ce/scene80/zmTick_ticketInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {285, L"opener", 116763, L"toolToOpen.png", L"ce/scene80/handleInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {281, L"carPuzzlePart", 103256, L"carPuzzlePart.png", L"ce/scene81/puzzlePieceInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {287, L"rombPuzzlePart", 116729, L"rombPuzzlePart.png", L"ce/scene81/puzzlePartInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {286, L"keyCandyShop", 116807, L"keyCandyShop.png", L"ce/scene85/keyInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {293, L"deactivator_part", 116806, L"deactivator.png", L"ce/scene85/deactivatorInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {206, L"deactivator_part", 116870, L"deactivator2.png", L"ce/scene91/deactivatorInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {207, L"deactivator_main", 116847, L"main_deactivator.png", L"ce/scene93/main_deactivatorInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {288, L"rifle", 103270, L"rifle.png", L"ce/scene95/rifleInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {299, L"tool", 103271, L"tool.png", L"ce/scene96/toolInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
    {203, L"deactivator_part", 103271, L"deactivator1.png", L"ce/scene96/deactivatorInv.png", 0, 0, nullptr, 256, 256, false, 0, 0},
};
// Folder and text file are spelled out separately, so moving a set to another folder means
// changing both strings.
const cItemSet kV{L"data/globalv", L"data/globalv/text.txt", kSetV, nullptr};
// golf_club.png adds a picture to the texture list without adding an item, so this set loads 49
// icons for its 48 rows.
const cItemSet kD{L"data/globald", L"data/globald/text.txt", kSetD, L"golf_club.png"};
const cItemSet kS{L"data/globals", L"data/globals/text.txt", kSetS, nullptr};

// The total is 46 + 48 + 58 = 152 rows. The check stops the build when a table grows or shrinks
// and the constant is left behind; PrefetchItemIcons relies on the constant for its reservation.
static_assert(std::size(kSetV) + std::size(kSetD) + std::size(kSetS) == kItemTableRows);

// For set S and "key8.png" this gives "data/globals/key8.png". The folder keeps equal file names
// apart in the shared texture list: sets V and S both have a fish.png. The folder is made a
// std::wstring first because two plain character pointers cannot be joined with +.
std::wstring IconPath(const cItemSet& set, const wchar_t* icon) { return std::wstring(set.folder) + L"/" + icon; }

// The set's icons in the order LoadResources loads them.
template <typename Visit>
void ForEachIcon(const cItemSet& set, Visit visit) {
  // Table order, one visit per row; visit receives the finished path, not the bare file name.
  for (const cItemRow& row : set.rows) visit(IconPath(set, row.icon));
  // The extra icon comes after the rows, and a set with a null pointer here simply ends with its
  // last row.
  if (set.extraIcon) visit(IconPath(set, set.extraIcon));
}

// First step for a set. It fills the two containers and leaves the item manager alone; Define
// later depends on what was put in here. A null ahead is a normal case and means that the icons
// are loaded directly, whereas a null list or table is an error.
void LoadResources(const cItemSet& set, cTextureList* itemTextures, cTextTable* setTexts, cPicturePrefetch* ahead) {
  // Checked before anything is loaded, so a missing container leaves the other one untouched
  // instead of half preparing the set.
  if (!itemTextures || !setTexts) {
    LOG_ERROR();
    return;
  }
  ForEachIcon(set, [&](const std::wstring& icon) {
    // Both branches use the same path and format and aim at the same list, so Define can look an
    // icon up by its path without knowing which way it came.
    if (ahead != nullptr)
      ahead->LoadInto(*itemTextures, icon.c_str(), kIconFormat);
    else
      itemTextures->Load(icon.c_str(), kIconFormat, nullptr);
  });
  // The text path is already complete, unlike the icon names, so it does not go through IconPath.
  setTexts->Load(set.textFile);
}

// Gives the icon's size in world units by the first rule that fits: the row's own pixels, then the
// texture named in iconSizeFrom, then the row's own icon. Row 428 takes 64 by 64 pixels, row 223
// the size of broch.png, and row 500 the size of horn_left.png.
Vec2 IconSize(const cItemSet& set, const cItemRow& row, cTextureList* itemTextures) {
  Vec2 size;
  if (row.iconWidth > 0) {
    // Stated sizes are in pixels and need converting, while GetWorldSize below already answers in
    // world units. Both ways therefore return the same unit.
    PixelsToWorldSize(&size, row.iconWidth, row.iconHeight);
  } else {
    // A missing icon is the null texture, whose world size stands in.
    std::wstring path = row.iconSizeFrom ? std::wstring(row.iconSizeFrom) : IconPath(set, row.icon);
    itemTextures->Find(path.c_str())->GetWorldSize(&size);
  }
  return size;
}

// Second step for a set: registers each row with the manager and then fills in the new object.
// Needs the list and the table that LoadResources filled for the same set, since with another
// set's table a key could be absent or give another text.
void Define(const cItemSet& set, cTextureList* itemTextures, cTextTable* setTexts) {
  // Repeats the check of the first step, because the two steps are called separately. A null
  // container passed to both is thus logged twice for the set, and none of its items is
  // registered.
  if (!itemTextures || !setTexts) {
    LOG_ERROR();
    return;
  }
  cInventoryObjectManager& items = cInventoryObjectManager::GetInstance();
  for (const cItemRow& row : set.rows) {
    // The object is added with menu, id and name; everything else is set afterwards through the
    // pointer that FindById returns.
    items.AddObject(row.worldMenuId, row.id, setTexts->Get(row.key));  // a missing key: no text
    cInventoryObject* item = items.FindById(row.id);
    // An object that cannot be found is passed over and the loop goes on, so one bad row does not
    // cost the rest of the set.
    if (!item) continue;
    const std::wstring icon = IconPath(set, row.icon);
    // Row 500 gives "data/scene31/horn_reward.png". Pictures lie in the scenes' folders, not in
    // the set's folder, hence the different prefix from the icon.
    const std::wstring picture = std::wstring(L"data/") + row.picture;
    // The picture is passed twice, once for the close-up and once for the pick-up effect. These
    // are paths; this function does not load the pictures, and LoadResources loads icons alone.
    item->SetTextures(icon.c_str(), picture.c_str(), picture.c_str());
    const Vec2 iconSize = IconSize(set, row, itemTextures);
    Vec2 pictureSize;
    PixelsToWorldSize(&pictureSize, row.pictureWidth, row.pictureHeight);
    // Three width and height pairs in the same order as the textures above: icon, close-up,
    // pick-up effect. Keep both calls in step when changing the order of either.
    item->SetVectors(iconSize.x, iconSize.y, pictureSize.x, pictureSize.y, pictureSize.x, pictureSize.y);
    // Without the flag SetOffsets is not called at all, so the item keeps both its picture offset
    // and its text offset.
    if (row.hasOffset) {
      Vec2 offset;
      PixelsToWorldSize(&offset, row.offsetX, row.offsetY);
      // The first pair moves the picture, the second is the text offset. For row 501 the picture's
      // pair is made from (0, -14) pixels and the text's pair is zero.
      item->SetOffsets(offset.x, offset.y, 0.0f, 0.0f);
    }
  }
}

}  // namespace

// Collects the icon paths of all sets and hands them to a new prefetch object. The caller owns the
// result and passes it on as the plain pointer "ahead", so it must stay alive until the last set
// has been loaded.
std::unique_ptr<cPicturePrefetch> PrefetchItemIcons() {
  std::vector<cPicturePrefetch::cRequest> icons;
  // The extra place is for golf_club.png, which has no row: 152 + 1 = 153 requests, exactly what
  // the loop adds. A further extra icon would at worst make the vector grow once more.
  icons.reserve(kItemTableRows + 1);
  // The same order of sets as in BuildItemSets, and within a set the same walk as LoadResources.
  // Paths and format therefore match what the loading step asks for later, including the extra
  // icon.
  for (const cItemSet* set : {&kV, &kD, &kS})
    ForEachIcon(*set, [&icons](const std::wstring& icon) { icons.push_back({icon, kIconFormat, {}}); });
  // The list is moved, not copied, so icons must not be used after this line.
  return std::make_unique<cPicturePrefetch>(std::move(icons));
}

// The sets are private to this source file, so callers reach them through such a pair of functions
// per set. Run this one before DefineItemSetV, with the same list and table; ahead may be null.
void LoadItemSetVResources(int, cTextureList* itemTextures, cTextTable* setTexts, cPicturePrefetch* ahead) {
  LoadResources(kV, itemTextures, setTexts, ahead);
}
// Expects the list and table already filled by LoadItemSetVResources, as icon sizes and names are
// read from them.
void DefineItemSetV(int, cTextureList* itemTextures, cTextTable* setTexts) { Define(kV, itemTextures, setTexts); }
void LoadItemSetDResources(int, cTextureList* itemTextures, cTextTable* setTexts, cPicturePrefetch* ahead) {
  LoadResources(kD, itemTextures, setTexts, ahead);
}
// The stated sizes spare most rows the texture lookup, but the first eight still measure their
// icons, so the loading step may not be left out or moved behind this one.
void DefineItemSetD(int, cTextureList* itemTextures, cTextTable* setTexts) { Define(kD, itemTextures, setTexts); }
void LoadItemSetSResources(int, cTextureList* itemTextures, cTextTable* setTexts, cPicturePrefetch* ahead) {
  LoadResources(kS, itemTextures, setTexts, ahead);
}
// Row 223 needs the icon of another row for its size. That works because the whole set is loaded
// before the first row is defined.
void DefineItemSetS(int, cTextureList* itemTextures, cTextTable* setTexts) { Define(kS, itemTextures, setTexts); }

// Builds the sets one after another on one texture list but with a text table for each, since keys
// recur between sets: "tumbler" is in V and D, "fish" in V and S. A null text table costs its own
// set alone, while a null texture list makes all six calls log an error and defines nothing.
void BuildItemSets(cTextureList* itemTextures, cTextTable* textsV, cTextTable* textsD, cTextTable* textsS,
                   cPicturePrefetch* ahead) {
  // Within each pair the order is fixed, loading before defining.
  LoadItemSetVResources(0, itemTextures, textsV, ahead);
  DefineItemSetV(0, itemTextures, textsV);
  LoadItemSetDResources(0, itemTextures, textsD, ahead);
  DefineItemSetD(0, itemTextures, textsD);
  LoadItemSetSResources(0, itemTextures, textsS, ahead);
  DefineItemSetS(0, itemTextures, textsS);
}
