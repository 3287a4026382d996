/*
 * Holds the tables of fonts, sound moods, sounds and pictures that the game shares, and turns them
 * into load lists and load calls. The sound and picture lists are built on first use, cut into
 * groups and kept in function statics, so the code that announces a load ahead of time and the
 * code that performs it walk the same entries in the same order. LoadSounds and PreloadPictures
 * call the caller's step function once after each group, which makes the group sizes the grain of
 * the progress display. Recordings are the exception: their list comes from an XML table read on
 * each call.
 */
#include "game/frontend/cSharedResources.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <numeric>

#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMoodSettings.h"
#include "game/frontend/FrontendIds.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cRecordingTable.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/system/Files.h"

namespace {

// ------------------------------------------------------------------ fonts

constexpr const wchar_t* kTimes = L"Times New Roman";
// A row gives id, height, face and italic flag, which CreateFonts passes on in that order.
// FONT_TIMES_20_A and FONT_TIMES_20_B have equal height, face and style but separate ids, so each
// needs its own row.
constexpr cSharedResources::cFontRow kFonts[] = {
    {FONT_TIMES_18, 18, kTimes, false},
    {FONT_TIMES_20_A, 20, kTimes, false},
    {FONT_TIMES_22, 22, kTimes, false},
    {FONT_TIMES_20_B, 20, kTimes, false},
    {FONT_TIMES_21, 21, kTimes, false},
    {FONT_TIMES_23, 23, kTimes, false},
    {FONT_TIMES_23_ITALIC, 23, kTimes, true},
    {FONT_TIMES_25, 25, kTimes, false},
    {FONT_TIMES_28, 28, kTimes, false},
    {FONT_TIMES_28_ITALIC, 28, kTimes, true},
    {FONT_TIMES_30, 30, kTimes, false},
    {FONT_TIMES_35_ITALIC, 35, kTimes, true},
    {FONT_TIMES_69, 69, kTimes, false},
    {FONT_ODSTEMPLIK_23, 23, cSharedResources::kGameFace, false},
    {FONT_ODSTEMPLIK_32, 32, cSharedResources::kGameFace, false},
};

// ------------------------------------------------------------------ moods

// A new record has every field 0 but the ambience volume; the first track
// of every mood starts at its beginning.
struct cMoodValues {
  // Values for one mood record. The single fadeIn is copied to every entry of the record's
  // fadeIns, so the table can't give the tracks of one mood different fades.
  int id;
  float startDelay, trackGap, stopFade, ambienceVolume, fadeIn, ambienceFade;
};
constexpr cMoodValues kMoods[] = {
    {SND_MOOD_SETTINGS_MENU, 0.0f, 0.0f, 0.25f, 1.0f, 0.0f, 0.5f},
    {SND_MOOD_SETTINGS_SCENE, 1.0f, 5.0f, 0.4f, 1.0f, 0.5f, 0.5f},
    {SND_MOOD_SETTINGS_FINALE, 0.0f, 0.0f, 2.0f, 0.5f, 0.5f, 0.1f},
};

// ------------------------------------------------------------------ sounds

constexpr const wchar_t* kCues = L"data/audio/cues/";
constexpr const wchar_t* kBonusCues = L"data/ce/audio/cues/";
constexpr const wchar_t* kEffects = L"data/audio/sfx/";

// Position decides the id: MusicTracks numbers the titles upwards from SND_TRACK_MAIN_THEME.
// Inserting or swapping a title therefore changes the ids of others, while the title itself must
// match the .ogg name under kCues.
constexpr const wchar_t* kTracks[] = {
    L"Main Theme - Tessalyne", L"The Darkness Inside", L"The Razor's Edge", L"Puppeteer",
    L"Beyond the Door",        L"Veilmarch",           L"False Calm",       L"Palpitation",
    L"Prelude to the Danger",  L"What's next",         L"Days gone by",     L"Idle madness",
};

// Room ambiences, named by their number and title; the number gives the id.
constexpr const wchar_t* kAmbiences[] = {
    L"01 Corridor", L"02 Music Room", L"03 Dressing Room", L"04 Icarus", L"05 Play Room", L"06 Fire Tunnel",
    L"07 Techical", L"08 Lift", L"09 Hunter's Room", L"10 Yard", L"11 Basement", L"12 Garage",
    L"13 Clocktower1", L"14 Clocktower2", L"15 Pass-through", L"16 Attic", L"17 Greenhouse - Girl-Flower",
    L"18 Balcony", L"19 Greenhouse2", L"20 Saw Tunnel", L"21 Central Room", L"22 Bathroom",
    L"23 Children's Room", L"24 Railroad", L"25 Bedroom", L"26 Study + Library", L"27 WC", L"28 Stairs",
    L"29 Hall", L"30 Dining Room", L"31 Kitchen", L"32 Refrigerator", L"33 Freezing Room", L"34 Passage1",
    L"35 Servant's Restroom", L"36 Servant's Room", L"37 Passage2", L"38 Garden", L"39 Fountain",
    L"40 Basin", L"41 Catacombs1", L"42 Catacombs2", L"43 Catacombs3", L"44 Crypt",
    L"45 Path near the Shed", L"46 Shed", L"47 Wine Cellar", L"48 Planetary Yard", L"49 Planetary",
    L"50 Generator Yard", L"51 Generator Room", L"52 Trap", L"53 Living Room", L"54 Cabinet+Minibar",
    L"55 Pass-through", L"56 Boiler-room", L"57 Sewer1", L"58 Sewer2", L"59 Theater",
    L"60 Decorator's Room", L"100 Kitchen Puzzle", L"101 Puppet Puzzle", L"102 Weight Puzzle",
};
// Kept out of kAmbiences because its id doesn't follow from its number: AmbienceId(61) would give
// 105052. Its fixed id 105134 sits in the gap that BonusAmbienceId leaves between numbers 16 and
// 17.
constexpr const wchar_t* kPlanetariumAmbience = L"61_Planetarium_puzzle";
constexpr int kPlanetariumAmbienceId = 105134;

constexpr const wchar_t* kBonusAmbiences[] = {
    L"01 Entry Square", L"02 Carousel",      L"03 Carousel HO",   L"04 Techical",        L"05 Shooting Range",
    L"06 Electrocars",  L"07 Oceanarium",    L"08 Small Square",  L"09 Horror Hall",     L"10 Mini Dino-Golf",
    L"11 Rollercoaster", L"12 Cinema",       L"13 Backstreet",    L"14 Electric Tower",  L"15 Roof",
    L"16 Confectioner's Shop", L"17 Newspaper", L"18 Sewerage",
};

// Maps the number in an ambience's name to its id in three separate runs: 1 to 50 give 105000 to
// 105049, 51 to 60 give 105081 to 105090, and 100 to 102 give 105091 to 105093. Numbers 61 to 99
// have no run of their own and must not be passed.
int AmbienceId(int number) {
  if (number <= 50) return 105000 + number - 1;
  if (number <= 60) return 105081 + number - 51;
  return 105091 + number - 100;
}

// Numbers 1 to 16 give 105118 to 105133. The next id, 105134, belongs to the planetarium puzzle,
// so 17 and 18 skip it and get 105135 and 105136. Any other number above 16 would also get 105136,
// so a new bonus ambience needs its own case here.
int BonusAmbienceId(int number) {
  if (number <= 16) return 105118 + number - 1;
  return number == 17 ? 105135 : 105136;
}

// Effects whose file is not "<id>.ogg", or that need their own copy.
struct cEffectFile {
  // The id is what the sound is loaded under; the number in the file name is independent of it. Id
  // 80 plays 51.ogg, for instance, while id 51 plays "01 fright1.ogg".
  int id;
  const wchar_t* file;
  bool strictId;
};
constexpr cEffectFile kEffectFiles[] = {
    {SND_TEST_EFFECT, L"35.ogg", true},
    {51, L"01 fright1.ogg", false},
    {52, L"01 fright2.ogg", false},
    {53, L"01 fright3.ogg", false},
    {54, L"03 relief1.ogg", false},
    {55, L"03 relief2.ogg", false},
    {56, L"04 angry.ogg", false},
    {57, L"05 agitation.ogg", false},
    {58, L"06 effort1.ogg", false},
    {59, L"06 effort2.ogg", false},
    {60, L"06 effort3.ogg", false},
    {61, L"07 cough1.ogg", false},
    {62, L"07 cough2.ogg", false},
    {63, L"08 hmm.ogg", false},
    {64, L"02 pressure.ogg", false},
    {65, L"09 nervous1.ogg", false},
    {80, L"51.ogg", false},
    {81, L"334.ogg", false},
    {SND_TEST_AMBIENT, L"35.ogg", true},
    {SND_TEST_VOICE, L"35.ogg", true},
};

// Builds the load for one effect: the first row of kEffectFiles with this id supplies file and
// strictId, and an id without a row falls back to its own number, so 30 becomes
// data/audio/sfx/30.ogg. Effects have the stream flag off, unlike music, ambiences and recordings.
cSharedResources::cSoundLoad Effect(int id) {
  for (const cEffectFile& effect : kEffectFiles) {
    if (effect.id == id) return {std::wstring(kEffects) + effect.file, id, effect.strictId, false};
  }
  return {std::wstring(kEffects) + std::to_wstring(id) + L".ogg", id, false, false};
}

// Builds a load with the stream flag on and strictId off. The name is given without extension, and
// the folder must end in a slash because the parts are simply joined.
cSharedResources::cSoundLoad Stream(const wchar_t* folder, const std::wstring& name, int id) {
  return {folder + name + L".ogg", id, false, true};
}

// The pitch set: K(P).ogg for K 6 down to 1 and P -5 to +5; a row of eleven
// ids per K.
cSharedResources::cSoundLoad PitchSound(int index) {
  // Index 0 gives K 6 and P -5, so "6(-5).ogg" with id 1000; index 65 gives K 1 and P +5, so
  // "1(+5).ogg" with id 1065. The index must stay within 0 to 65 to keep K in its range.
  const int k = 6 - index / 11;
  const int p = index % 11 - 5;
  wchar_t name[32];
  // P 0 needs its own format because %+d would write it as "+0", while the file is named
  // "6(0).ogg". For the other values the forced sign is part of the file name.
  if (p == 0) {
    std::swprintf(name, 32, L"%d(0).ogg", k);
  } else {
    std::swprintf(name, 32, L"%d(%+d).ogg", k, p);
  }
  return {std::wstring(kEffects) + name, 1000 + index, false, false};
}

// Splits `loads` into consecutive groups of the given sizes; the sizes add
// up to the number of loads.
void Split(const std::vector<cSharedResources::cSoundLoad>& loads, const std::vector<int>& sizes,
           std::vector<std::vector<cSharedResources::cSoundLoad>>& groups) {
  size_t at = 0;
  for (int size : sizes) {
    // The end is clamped to the list, so the iterators below stay valid even when the sizes add up
    // to more than there are loads.
    const size_t end = std::min(loads.size(), at + static_cast<size_t>(size));
    groups.emplace_back(loads.begin() + static_cast<long>(at), loads.begin() + static_cast<long>(end));
    at = end;
  }
  // Loads left over after the last size are in no group and so would never be loaded; the log is
  // the only sign of it. When adding a sound to a list, raise one of its sizes too.
  if (at != loads.size()) LOG_ERROR();
}

// `count` threes, as step sizes.
std::vector<int> Threes(int count) { return std::vector<int>(static_cast<size_t>(count), 3); }

// Strings the size lists together in order. In the calls below, {2} is a vector holding the single
// size 2, not two zeros, so it stands for one group with a pair of sounds.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Lays out all sounds but the music and recordings as 47 groups: 4 of ambiences, 20 of effects,
// one mixed group and 22 of tones. LoadSounds steps once per group, so a change in the number of
// groups here changes how often its callback runs.
std::vector<std::vector<cSharedResources::cSoundLoad>> MakeSoundGroups() {
  using Load = cSharedResources::cSoundLoad;
  std::vector<std::vector<Load>> groups;

  // Rain and ambiences "01" to "14"; "15" to "30"; "31" to "45"; the rest,
  // the planetarium puzzle and the bonus chapter's.
  std::vector<Load> ambiences;
  // The three rain files take consecutive ids from SND_RAIN_0, so the two ids after it must stay
  // reserved for them.
  for (int i = 0; i < 3; ++i) ambiences.push_back(Stream(kCues, L"rain_" + std::to_wstring(i), SND_RAIN_0 + i));
  // wcstol stops at the first character that isn't part of the number, so "17 Greenhouse -
  // Girl-Flower" yields 17. The explicit base 10 matters: with base 0 the leading zero of "08
  // Lift" would make it octal and yield 0.
  for (const wchar_t* name : kAmbiences) ambiences.push_back(Stream(kCues, name, AmbienceId(std::wcstol(name, nullptr, 10))));
  ambiences.push_back(Stream(kCues, kPlanetariumAmbience, kPlanetariumAmbienceId));
  for (const wchar_t* name : kBonusAmbiences) {
    ambiences.push_back(Stream(kBonusCues, name, BonusAmbienceId(std::wcstol(name, nullptr, 10))));
  }
  // The sizes are 17, 16, 15 and 37, together 85: 3 rain files, 63 room ambiences, the planetarium
  // and 18 bonus ambiences. A new name in either table needs a matching change here.
  Split(ambiences, {3 + 14, 16, 15, 15 + 3 + 1 + 18}, groups);

  // Effects three by three, the run 0..22 ending with a pair.
  std::vector<Load> effects;
  for (int id = 0; id <= 22; ++id) effects.push_back(Effect(id));
  // Ids 30 to 65 without 47 are 35 effects, and id 80 makes them 36, which fills the twelve
  // threes. The 23 effects before them fill seven threes and the pair.
  for (int id = 30; id <= 65; ++id) {
    if (id != 47) effects.push_back(Effect(id));
  }
  effects.push_back(Effect(80));
  Split(effects, Join({Threes(7), {2}, Threes(12)}), groups);

  // The test sounds' copies, the last effects and the first two tones.
  groups.push_back({Effect(81), Effect(SND_TEST_AMBIENT), Effect(SND_TEST_VOICE), Effect(578), PitchSound(0),
                    PitchSound(1)});

  std::vector<Load> pitch;
  // Starts at 2 because tones 0 and 1 are already in the mixed group above. The remaining 64 split
  // as 15 + 2 + 45 + 2.
  for (int index = 2; index < 66; ++index) pitch.push_back(PitchSound(index));
  Split(pitch, Join({Threes(5), {2}, Threes(15), {2}}), groups);
  return groups;
}

// ------------------------------------------------------------------ pictures

// "{a..b}" in a name stands for every number from a to b.
void Expand(const std::wstring& pattern, int format, std::vector<cSharedResources::cPicture>& out) {
  // Only the first range is expanded at this level; the recursive call handles those after it, so
  // with several ranges the last one would vary fastest. A name without a brace ends the recursion
  // and is added as it is.
  const size_t open = pattern.find(L'{');
  if (open == std::wstring::npos) {
    out.push_back({pattern, format});
    return;
  }
  const size_t close = pattern.find(L'}', open);
  const std::wstring range = pattern.substr(open + 1, close - open - 1);
  // For "{10..59}" the range text is "10..59": the part before the dots gives 10, the part after
  // them 59, and 50 pictures are added. Numbers are written without leading zeros. A range whose
  // end is below its start adds nothing, and std::stoi throws if either part isn't a number.
  const size_t dots = range.find(L"..");
  const int from = std::stoi(range.substr(0, dots));
  const int to = std::stoi(range.substr(dots + 2));
  for (int n = from; n <= to; ++n) {
    Expand(pattern.substr(0, open) + std::to_wstring(n) + pattern.substr(close + 1), format, out);
  }
}

// Also serves as the test in PreloadPictures for which pictures are decoded ahead, so a picture
// listed under another folder is only read for its size there.
constexpr const wchar_t* kMainMenuFolder = L"data/mainmenu/";
constexpr const wchar_t* kMainMenuPictures[] = {
    L"vane_back.jpg", L"vane_back1.jpg", L"vane_back2.jpg", L"vane_back3.png", L"vane_welcome0.png",
    L"vane_welcome1.png", L"vane_extras0.png", L"vane_extras1.png", L"vane_sg0.png", L"vane_sg1.png",
    L"vane_flame_over.png", L"vane_bonus0.png", L"vane_bonus1.png", L"vane_bonus_na.png",
    L"bonuschapterlight{0..7}.png", L"flame.jpg", L"vane_play{0..2}.png", L"vane_players{0..2}.png",
    L"vane_credits{0..2}.png", L"vane_options{0..2}.png", L"vane_quit{0..2}.png", L"vane_logo.png",
    L"trackbar0.png", L"slider0.png", L"create{0..2}.png", L"close{0..2}.png", L"delete{0..2}.png",
    L"no{0..2}.png", L"yes{0..2}.png", L"editbox.png", L"cc.png", L"cu.png", L"cc0.png", L"cu0.png",
    L"dust.png", L"fx1.png", L"filmgrain.png",
};

constexpr const wchar_t* kVideoFail = L"data/ui/videofail.jpg";  // the one 16-bit picture

constexpr const wchar_t* kInterfacePictures[] = {
    L"vane_ho_microparticle.png", L"vane_ho_spark.png", L"shining.png", L"topbarhintbg.png", L"fx1.png",
    L"mainmenu{0..2}.png", L"topbar.png", L"halvickspeech_radio.png", L"halvickspeech_radio1.png",
    L"halvickspeech_tape.png", L"journal0_unread.png", L"journal1_unread.png", L"journal{0..2}.png",
    L"play{0..2}.png", L"map{0..2}.png", L"map_back.png", L"map_player.png", L"map_direction.png",
    L"map_ho.png", L"map_lock.png", L"map_minigame.png", L"map_puzzle.png", L"mapscene_{0..9}.png",
    L"mapscene_9_3.png", L"mapscene_{10..59}.png", L"clear_alpha_texture.png", L"map_1.png",
    L"map_1button.png", L"map_2.png", L"map_2button.png", L"map_3.png", L"map_3button.png",
    L"tasks{0..2}.png", L"difu.png", L"difc.png", L"clock_base.png", L"clock_filling{0..59}.png",
    L"ja{0..22}.png", L"clock_tags.png", L"clock_arrow.png", L"clock_center.png", L"clock_glass.png",
    L"clock_openm{1..3}.png", L"clock_open{0..5}.png", L"clock_closem{1..3}.png", L"clock_close{0..5}.png",
    L"journal_rec_back0.png", L"journal_rec_back1.png", L"journal_agenda_back0.png",
    L"journal_agenda_back1.png", L"journal_agenda_fade.png", L"journal_leftgrunge{0..2}.png",
    L"journal_rightgrunge{0..2}.png", L"journal_leftscroll{0..2}.png", L"journal_recbutton{0..2}.png",
    L"journal_attribute0.png", L"journal_attribute1.png", L"recordingSelection{0..8}.png",
    L"recorderTape.png", L"recorderTapeOver.png", L"recorderRedLight.png", L"recorderYellowLight.png",
    L"recorder_btn0_idle.png", L"recorder_btn0_over.png", L"recorder_btn0_click.png",
    L"recorder_btn1_idle.png", L"recorder_btn1_over.png", L"recorder_btn1_click.png",
    L"recorder_btn2_idle.png", L"recorder_btn2_over.png", L"recorder_btn2_click.png",
    L"recorder_btn3_idle.png", L"recorder_btn3_over.png", L"recorder_btn3_click.png",
    L"recorder_notes{0..2}.png", L"recorder_notes_back.png", L"recorder_recorder_back.png", L"uipanel.png",
    L"uipanel_perpixelcheck.png", L"uipanel_right.png", L"uipanel_left.png", L"uiinventory.png",
    L"border_{0..2}.png", L"border_close{0..2}.png", L"border_decor_upper.png", L"border_decor_topleft.png",
    L"border_decor_topright.png", L"border_decor_bottomleft.png", L"border_decor_bottomright.png",
    L"border_title.png", L"csskip{0..2}.png", L"uihint.png", L"uihint1.png", L"uihint2.png", L"uiskip.png",
    L"uiskip1.png", L"uiskip2.png", L"uioptionsbg.png", L"uigenericmenubg.png", L"uitutorialbg.png",
    L"uimenu{0..2}.png", L"uiscrollleft.png", L"uiscrollleft1.png", L"uiscrollleft2.png", L"uihelp.png",
    L"mode0_idle.png", L"mode1_idle.png", L"vane_ho_itemfound_sparkle.png", L"vane_sparkle.png",
    L"hintwindow{0..2}.png", L"drop0.png", L"drop1.png", L"splash{0..4}.png", L"shine.png",
    L"smoke16.dds", L"smoke32.dds", L"smoke128.dds", L"phelp{0..2}.png", L"vane_ho_smoke0.png",
    L"vane_ho_smoke1.png", L"skipall{0..2}.png", L"flare.png",
};
// Spelled with the upper-case folder by their users; lookups ignore case.
constexpr const wchar_t* kInterfacePicturesUpper[] = {
    L"data/UI/crossout0.png", L"data/UI/broadcast_grain0.png", L"data/UI/broadcast_grain0_alphamask.png"};

// Scene suffixes, completed by MakePictureGroups to paths such as data/journal/scene0a.png. The
// order isn't sorted and counts, since the groups are cut by position.
constexpr const wchar_t* kJournalScenes[] = {
    L"0a",  L"0b",  L"1b",  L"5b",  L"6a",  L"6b",  L"7b",  L"8a",  L"8b",  L"8c",  L"10a", L"10b",
    L"10c", L"27b", L"28b", L"30a", L"30b", L"31b", L"11b", L"12b", L"13b", L"14b", L"16b", L"20a",
    L"20b", L"21b", L"22b", L"24b", L"25b", L"62b", L"23b", L"17b", L"3b",  L"4b",  L"18b", L"53b",
    L"51b", L"52b", L"49b", L"47b", L"34b", L"71b", L"35b", L"37c", L"69b", L"43b", L"45b", L"46b",
    L"40b", L"41a", L"41b", L"19b", L"54a", L"54b", L"39b", L"38b",
};
constexpr const wchar_t* kBonusJournalScenes[] = {L"81b", L"88b", L"85b", L"90b", L"89b", L"80b"};

constexpr const wchar_t* kBonusPictures[] = {
    L"data/ce/ui/map_4.png",       L"data/ce/ui/mapscene_{80..94}.png", L"data/ce/guide/back.png",
    L"data/ce/guide/back_dark.png", L"data/ce/guide/home{0..2}.png",     L"data/ce/guide/prev{0..2}.png",
    L"data/ce/branding/ce_sign.png", L"data/extras/bonusna.png",
};

// Pictures per progress step, in load order.
constexpr int kPictureGroupSizes[] = {8,  6,  12, 7,  6,  6,  5,  4,  5,  5,  9,  9,  7,  9,  8,  11, 11, 10, 11,
                                      7,  10, 7,  16, 19, 14, 16, 14, 13, 9,  11, 8,  13, 9,  8,  5,  12, 12, 14,
                                      14, 9,  3,  3,  4,  4,  3,  3,  3,  4,  4,  4,  3,  3,  3,  4,  4,  7,  29};
// Ties the two sides together: the assertion below checks the group sizes against this number at
// compile time, and MakePictureGroups checks the expanded names against it at run time. Adding a
// picture means changing its name table, one group size and this count.
constexpr int kPictureCount = 477;
static_assert(std::accumulate(std::begin(kPictureGroupSizes), std::end(kPictureGroupSizes), 0) == kPictureCount);

// Expands the name tables into one flat list and cuts it by kPictureGroupSizes. The order of the
// loops is part of the layout: the first ten sizes add up to 64, exactly the main menu's pictures,
// so the picture of kVideoFail opens the eleventh group. Moving a table or inserting a name shifts
// all later pictures across group borders.
std::vector<std::vector<cSharedResources::cPicture>> MakePictureGroups() {
  using Picture = cSharedResources::cPicture;
  std::vector<Picture> all;
  for (const wchar_t* name : kMainMenuPictures) Expand(std::wstring(kMainMenuFolder) + name, plat::FMT_A8R8G8B8, all);
  all.push_back({kVideoFail, plat::FMT_R5G6B5});
  for (const wchar_t* name : kInterfacePictures) Expand(std::wstring(L"data/ui/") + name, plat::FMT_A8R8G8B8, all);
  // These paths are added without Expand, so a "{a..b}" range in that table would stay in the name
  // as plain text. The same holds for the journal scenes.
  for (const wchar_t* path : kInterfacePicturesUpper) all.push_back({path, plat::FMT_A8R8G8B8});
  for (const wchar_t* x : kJournalScenes) all.push_back({std::wstring(L"data/journal/scene") + x + L".png", plat::FMT_A8R8G8B8});
  for (const wchar_t* x : kBonusJournalScenes) {
    all.push_back({std::wstring(L"data/ce/journal/scene") + x + L".png", plat::FMT_A8R8G8B8});
  }
  for (const wchar_t* path : kBonusPictures) Expand(path, plat::FMT_A8R8G8B8, all);

  std::vector<std::vector<Picture>> groups;
  if (all.size() != static_cast<size_t>(kPictureCount)) {
    // The tables above and the group sizes disagree: load everything in one step.
    LOG_ERROR();
    // The pictures still load, but as a single group, so PreloadPictures calls its step function
    // once instead of once per size.
    groups.push_back(all);
    return groups;
  }
  size_t at = 0;
  for (int size : kPictureGroupSizes) {
    groups.emplace_back(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + size));
    at += static_cast<size_t>(size);
  }
  return groups;
}

}  // namespace

// The span points at a table with static storage, so callers may keep it for the whole run.
std::span<const cSharedResources::cFontRow> cSharedResources::Fonts() { return kFonts; }

// Built on the first call and then shared; the returned reference stays valid, and initialisation
// of the static is thread-safe by the language rules. The same goes for SoundGroups and
// PictureGroups.
const std::vector<cSharedResources::cSoundLoad>& cSharedResources::MusicTracks() {
  static const std::vector<cSoundLoad> tracks = [] {
    std::vector<cSoundLoad> list;
    int id = SND_TRACK_MAIN_THEME;
    for (const wchar_t* title : kTracks) list.push_back(Stream(kCues, title, id++));
    return list;
  }();
  return tracks;
}

const std::vector<std::vector<cSharedResources::cSoundLoad>>& cSharedResources::SoundGroups() {
  static const std::vector<std::vector<cSoundLoad>> groups = MakeSoundGroups();
  return groups;
}

const std::vector<std::vector<cSharedResources::cPicture>>& cSharedResources::PictureGroups() {
  static const std::vector<std::vector<cPicture>> groups = MakePictureGroups();
  return groups;
}

void cSharedResources::CreateFonts() {
  cResourceManager* resources = cResourceManager::GetInstance();
  for (const cFontRow& row : kFonts) resources->CreateFont()->Create(row.id, row.height, row.face, row.italic);
}

// Writes every value of the table into its record on each call, so running it again puts back the
// table's settings over whatever the record held. A record that can't be had is logged and
// skipped, and the other moods are still set.
void cSharedResources::CreateMoodSettings() {
  for (const cMoodValues& values : kMoods) {
    // The record GetOrAdd answers is the one filled: the list's last record
    // is another one when this record exists from an earlier start.
    cSoundMoodSettings* mood = cSoundEngine::GetOrAddMoodSettings(values.id);
    if (mood == nullptr) {
      LOG_ERROR();
      continue;
    }
    mood->startDelay = values.startDelay;
    mood->trackGap = values.trackGap;
    mood->stopFade = values.stopFade;
    mood->ambienceVolume = values.ambienceVolume;
    // These two loops cover the arrays in full, whatever their length, so no track slot keeps a
    // value from an earlier start.
    for (float& start : mood->startPositions) start = 0.0f;
    for (float& fadeIn : mood->fadeIns) fadeIn = values.fadeIn;
    mood->ambienceFade = values.ambienceFade;
  }
}

// Lists path and stream flag of each sound in the order that LoadMusicTracks followed by
// LoadSounds asks for them. Ids are not part of a request; they are given only when the sound is
// loaded. If the order of those two calls or of their loops changes, this one should change with
// it.
std::vector<cSoundPrefetch::cRequest> cSharedResources::SoundRequests() {
  std::vector<cSoundPrefetch::cRequest> requests;
  for (const cSoundLoad& track : MusicTracks()) requests.push_back({track.path, track.stream});
  for (const std::vector<cSoundLoad>& group : SoundGroups())
    for (const cSoundLoad& load : group) requests.push_back({load.path, load.stream});
  return requests;
}

namespace {

// Takes the sound from the prefetch when there is one and otherwise has the sound engine load it
// directly, with the same path, id and flags. Both callers ignore the result, so a load that
// returns false doesn't stop the ones after it.
bool Load(const cSharedResources::cSoundLoad& load, cSoundPrefetch* ahead) {
  if (ahead != nullptr) return ahead->LoadInto(load.path.c_str(), load.id, load.strictId, load.stream);
  return cSoundEngine::GetInstance().LoadSound(load.path.c_str(), load.id, load.strictId, load.stream);
}

}  // namespace

// Loads the music in one go without reporting progress, unlike LoadSounds. A null `ahead` is
// allowed and means loading directly.
void cSharedResources::LoadMusicTracks(cSoundPrefetch* ahead) {
  for (const cSoundLoad& track : MusicTracks()) Load(track, ahead);
}

// Calls nextStep after each group, once its loads have been attempted, so the count of calls
// equals the size of SoundGroups() even when some sounds fail.
void cSharedResources::LoadSounds(const StepFn& nextStep, cSoundPrefetch* ahead) {
  for (const std::vector<cSoundLoad>& group : SoundGroups()) {
    for (const cSoundLoad& load : group) Load(load, ahead);
    nextStep();
  }
}

void cSharedResources::LoadRecordings() {
  // Read on every start, so that a program started twice in one process (as
  // the tests do) reads the data folder it now runs on.
  cRecordingTable& table = cRecordingTable::GetInstance();
  table.Load(L"data/scripts/rec.xml");
  // Each recording is opened on the sound workers a few ahead of its load.
  std::vector<const cRecordingEntry*> present;
  std::vector<cSoundPrefetch::cRequest> requests;
  for (int i = 0; i < table.GetCount(); ++i) {
    const cRecordingEntry* entry = table.GetAt(i);
    present.push_back(entry != nullptr && plat::FileExists(entry->soundfilepath) ? entry : nullptr);
    // Only recordings that exist are requested, and the loop below skips the same null slots, so
    // requests and loads match one to one and in order.
    if (present.back() != nullptr) requests.push_back({entry->soundfilepath, true});
  }
  cSoundPrefetch ahead(std::move(requests));
  for (const cRecordingEntry* entry : present) {
    // The recording's soundfileindex from the table becomes its sound id. The stream flag is true
    // here as in the request above.
    if (entry != nullptr) ahead.LoadInto(entry->soundfilepath.c_str(), entry->soundfileindex, false, true);
  }
}

void cSharedResources::PreloadPictures(cTextureList& pictures, cTextTable& guideText, const StepFn& nextStep) {
  // The main screen's own pictures are read and decoded on worker threads a
  // few pictures ahead; the textures are still made here, in this order.
  // The rest (the game's interface, the journal, the bonus chapter) are
  // only read for their sizes now and decoded when first shown.
  std::vector<cPicturePrefetch::cRequest> requests;
  for (const std::vector<cPicture>& group : PictureGroups()) {
    for (const cPicture& picture : group) {
      // The last value is true for paths outside the main menu folder and marks the pictures that
      // are only read for their size. The comparison is case-sensitive, so the folder must be
      // spelled exactly as in kMainMenuFolder.
      requests.push_back({picture.path, picture.format, {}, !picture.path.starts_with(kMainMenuFolder)});
    }
  }
  cPicturePrefetch prefetch(std::move(requests));
  for (const std::vector<cPicture>& group : PictureGroups()) {
    for (const cPicture& picture : group) {
      // Walks the groups in the same order as the requests were made, with the same path and
      // format for each picture. Keep both loops alike when changing either.
      prefetch.LoadInto(pictures, picture.path.c_str(), picture.format);
      // The guide text is loaded at a fixed point in the sequence, right after the picture whose
      // path equals kGuideTextAfter. If that picture is renamed or dropped from the tables, the
      // text is no longer loaded here.
      if (picture.path == kGuideTextAfter) guideText.LoadText(kGuideTextFile, L'^');
    }
    nextStep();
  }
}
