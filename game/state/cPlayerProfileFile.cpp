// The profile save file: a UTF-16 key=value file written whole by Save and
// read whole by Load. The key names, their order and the value formats are
// fixed: saved games of every version must keep loading.
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cIniFileWriter.h"
#include "engine/core/cLog.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/system/Text.h"

namespace {

// std::to_chars ignores the locale, so the decimal point stays a point on every system. The buffer
// holds the longest float at the two decimals Save asks for: a sign, 39 digits, the point and 2
// decimals make 43 of 64 characters. Example: 0.5 with 2 decimals gives "0.50".
std::wstring Fixed(float value, int decimals) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
  return std::wstring(text, result.ptr);
}

// "%i," per id, the last one included.
std::wstring IdList(const std::vector<int>& ids) {
  // Ids 3 and 7 give "3,7,"; an empty vector gives an empty text, which RecordWriter::List avoids
  // writing.
  std::wstring text;
  for (int id : ids) text += std::to_wstring(id) + L",";
  return text;
}

// The text must not be null. "12abc" gives 12, text that starts with no number gives 0, and
// "3000000000" gives 2147483647.
int IntValue(const wchar_t* text) {
  // Decimal with leading blanks and a sign; reading stops at the first other
  // character. Out-of-range numbers saturate.
  const long long value = std::wcstoll(text, nullptr, 10);
  return static_cast<int>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// Any nonzero number counts as true, so "2" is true, while a word such as "true" has no digits,
// reads as 0 and is false.
bool BoolValue(const wchar_t* text) { return IntValue(text) != 0; }

// The first `count` pieces of a separated value; the rest is ignored.
std::wstring FirstPieces(const wchar_t* text, wchar_t separator, int count) {
  // Stops at the separator that ends piece number `count`: with 5 pieces, "1,2,3,4,5,6" gives
  // "1,2,3,4,5". A text with fewer pieces comes back whole.
  std::wstring pieces;
  for (int seen = 0; *text != 0; ++text) {
    if (*text == separator && ++seen == count) break;
    pieces += *text;
  }
  return pieces;
}

void AppendNumbers(std::vector<int>& ids, const wchar_t* text) { ParseNumberVector(text, &ids); }

// The number is written without leading zeros ("bits5", "bits40"), the one form ApplySceneKey
// accepts.
std::wstring Numbered(const wchar_t* key, int n) { return key + std::to_wstring(n); }

// The value formats of the save file.
class RecordWriter {
 public:
  explicit RecordWriter(cIniFileWriter& file) : file(file) {}
  void Text(const wchar_t* key, const std::wstring& value) { file.WriteString(key, value.c_str()); }
  void Int(const wchar_t* key, int value) { file.WriteInt(key, value); }
  void Float(const wchar_t* key, float value) { file.WriteFloat(key, value); }
  // An empty list writes no key at all, so on loading, its field keeps what it held before the
  // file was read.
  void List(const wchar_t* key, const std::vector<int>& ids) {
    if (!ids.empty()) Text(key, IdList(ids));
  }

 private:
  // Not owned: the writer must outlive this object, and Save closes it itself.
  cIniFileWriter& file;
};

}  // namespace

std::wstring cPlayerProfile::SaveFile(const wchar_t* folder) const {
  // A known source file wins over the name, so a profile read from a differently named file keeps
  // being saved there. A null folder counts as an empty one. The name is not checked here; Save
  // does that before it calls this.
  return !sourceFile.empty() ? sourceFile : std::wstring(folder != nullptr ? folder : L"") + playerName + L".pro";
}

// Writes the fields in an order Load depends on: the general keys first, then one block per scene
// from 0 to 99. A new general key needs its line above the scene loop, because Load stops reading
// general keys once scene 1 has begun.
bool cPlayerProfile::Save(const wchar_t* folder) {
  if (!cPlayerProfileDB::IsValidName(playerName)) {
    LOG_ERROR();  // such a name must never become part of a path
    return false;
  }
  const std::wstring path = SaveFile(folder);
  cIniFileWriter file;
  file.Open(path.c_str(), false, -1);
  if (!file.IsOpen()) {
    LOG_ERROR();
    return false;
  }
  RecordWriter out(file);
  // The settings are taken from the running game and not from this profile's own options block,
  // which is brought up to date below.
  const cGameSettings& live = cGameSettings::GetInstance();
  out.Int(L"gameDifficulty", gameDifficulty);
  out.Int(L"chapterindex", chapterindex);
  out.Int(L"chapterExtraDesc", chapterExtraDesc);
  out.Int(L"collapseSpeech", collapseSpeech);
  out.Float(L"scorevol", live.scorevol);
  out.Float(L"envvol", live.envvol);
  out.Float(L"sfxvol", live.sfxvol);
  out.Float(L"vovol", live.vovol);
  out.Int(L"windowed", live.windowed);
  out.Int(L"widescreen", live.widescreen);
  out.Int(L"cc", live.cc);
  out.Int(L"filmgrain", live.filmgrain);
  out.Int(L"portrait", live.portrait);
  out.Int(L"wndPosX", live.wndPosX);
  out.Int(L"wndPosY", live.wndPosY);
  out.Int(L"wp_fallback1024x768", live.wp_fallback1024x768);
  // Keeps the profile's copy equal to what is being written; Load fills this same block and leaves
  // the running game's settings alone.
  options = live;
  out.Text(L"player name", playerName);
  out.Float(L"hintRechargeAmount", hintRechargeAmount);
  out.Int(L"tutbits", tutbits);
  out.Int(L"currentJournalPagePair", currentJournalPagePair);
  out.Int(L"unreadJournalEntryFlag", unreadJournalEntryFlag);
  out.Int(L"lastScene", lastScene);
  out.Int(L"waitingInvItem", waitingInvItem);
  out.Int(L"waitingJournalEntry", waitingJournalEntry);
  out.Int(L"prevLastScene", prevLastScene);
  out.Int(L"lastSceneEvent", lastSceneEvent);
  out.Int(L"prevLastSceneEvent", prevLastSceneEvent);
  out.Int(L"lastChapter", lastChapter);
  out.Int(L"strategyGuidePage", strategyGuidePage);
  // One line per record under the same key; Load handles each repeated line as a record of its
  // own.
  for (const cInvAmount& record : invAmount) {
    out.Text(L"invAmount", std::to_wstring(record.itemId) + L"," + std::to_wstring(record.amount));
  }
  for (const cObjectState& state : objectState) {
    // The flags are written as 1 or 0 and alpha is rounded to two decimals: menu 12, component 3,
    // visible, disabled, half transparent becomes "12,3,1,0,0.50".
    out.Text(L"objectState", std::to_wstring(state.menuId) + L"," + std::to_wstring(state.componentId) + L"," +
                                 std::to_wstring(state.visible) + L"," + std::to_wstring(state.enabled) + L"," +
                                 Fixed(state.alpha, 2));
  }
  out.List(L"foundInvObjects", foundInvObjects);
  out.List(L"discoveredJournalEntries", discoveredJournalEntries);
  out.List(L"discoveredRecordings", discoveredRecordings);
  out.List(L"usedInvObjects", usedInvObjects);
  out.List(L"map_discoveredScenesTimeline", map_discoveredScenesTimeline);
  // The item on the cursor is saved under the same key as the held items, so loading delivers it
  // like them and does not put it back on the cursor.
  if (selectedInvObject != nullptr) out.Int(L"inventory", selectedInvObject->GetId());
  out.Int(L"hints", hints);
  for (const cInventoryObject* object : heldItems) out.Int(L"inventory", object->GetId());
  for (int n = 0; n < kSceneCount; ++n) {
    const cSceneState& state = sceneStates[static_cast<size_t>(n)];
    // The passed flag, rewardid and bits are written for every scene, even when zero, because Load
    // counts 100 of each and rejects the profile otherwise. The scene key leads its block since it
    // moves the window of scenes that ApplySceneKey accepts.
    out.Int(Numbered(L"scene", n).c_str(), state.passed);
    out.List(Numbered(L"activeItems", n).c_str(), state.activeItems);
    out.List(Numbered(L"activeDuplicateItems", n).c_str(), state.activeDuplicateItems);
    out.List(Numbered(L"originalActiveDuplicateItems", n).c_str(), state.originalActiveDuplicateItems);
    out.List(Numbered(L"originalActiveItems", n).c_str(), state.originalActiveItems);
    out.Int(Numbered(L"rewardid", n).c_str(), state.rewardid);
    out.Int(Numbered(L"bits", n).c_str(), state.bits);
    // The capitals differ from the "skipLockTime" that ApplySceneKey looks for; the two still
    // match because keys are compared without regard to case.
    out.Float(Numbered(L"skiplockTIME", n).c_str(), skipLockTime[static_cast<size_t>(n)]);
    if (state.map_sceneDiscoveredFlag != 0) {
      out.Int(Numbered(L"map_sceneDiscoveredFlag", n).c_str(), state.map_sceneDiscoveredFlag);
    }
    out.List(Numbered(L"map_lock", n).c_str(), state.map_lock);
    out.List(Numbered(L"map_puzzle", n).c_str(), state.map_puzzle);
    out.List(Numbered(L"map_ho", n).c_str(), state.map_ho);
    out.List(Numbered(L"map_minigame", n).c_str(), state.map_minigame);
    out.List(Numbered(L"map_dir", n).c_str(), state.map_dir);
  }
  // Closing replaces the old file in one step.
  if (!file.Close()) return false;
  // Set after the file is in place, so a failed first save leaves the profile without a file, and
  // CreateProfile then records no creation time for it.
  sourceFile = path;
  return true;
}

namespace {

// Keys read only before the first scene window has moved on: a key and the
// field of the profile or of its options block it fills.
template <class Owner, class T>
struct FieldKey {
  const wchar_t* key;
  T Owner::*field;
};
using IntKey = FieldKey<cPlayerProfile, int>;
using OptionIntKey = FieldKey<cGameSettings, int>;
using OptionBoolKey = FieldKey<cGameSettings, bool>;
using OptionFloatKey = FieldKey<cGameSettings, float>;
using ListKey = FieldKey<cPlayerProfile, std::vector<int>>;

// Order does not matter here, as ApplyGeneralKey compares a key with every row. A further saved
// number needs a row here and a matching line in Save.
constexpr IntKey kIntKeys[] = {
    {L"chapterindex", &cPlayerProfile::chapterindex},
    {L"gameDifficulty", &cPlayerProfile::gameDifficulty},
    {L"lastScene", &cPlayerProfile::lastScene},
    {L"waitingInvItem", &cPlayerProfile::waitingInvItem},
    {L"waitingJournalEntry", &cPlayerProfile::waitingJournalEntry},
    {L"prevLastScene", &cPlayerProfile::prevLastScene},
    {L"lastSceneEvent", &cPlayerProfile::lastSceneEvent},
    {L"prevLastSceneEvent", &cPlayerProfile::prevLastSceneEvent},
    {L"lastChapter", &cPlayerProfile::lastChapter},
    {L"strategyGuidePage", &cPlayerProfile::strategyGuidePage},
    {L"currentJournalPagePair", &cPlayerProfile::currentJournalPagePair},
    {L"unreadJournalEntryFlag", &cPlayerProfile::unreadJournalEntryFlag},
    {L"hints", &cPlayerProfile::hints},
    {L"tutbits", &cPlayerProfile::tutbits},
    {L"chapterExtraDesc", &cPlayerProfile::chapterExtraDesc},
};
constexpr OptionIntKey kOptionIntKeys[] = {{L"wndPosX", &cGameSettings::wndPosX},
                                           {L"wndPosY", &cGameSettings::wndPosY},
                                           {L"wp_fallback1024x768", &cGameSettings::wp_fallback1024x768}};
constexpr OptionBoolKey kOptionBoolKeys[] = {{L"windowed", &cGameSettings::windowed},
                                             {L"widescreen", &cGameSettings::widescreen},
                                             {L"cc", &cGameSettings::cc},
                                             {L"filmgrain", &cGameSettings::filmgrain},
                                             {L"portrait", &cGameSettings::portrait}};
constexpr OptionFloatKey kOptionFloatKeys[] = {{L"scorevol", &cGameSettings::scorevol},
                                               {L"envvol", &cGameSettings::envvol},
                                               {L"sfxvol", &cGameSettings::sfxvol},
                                               {L"vovol", &cGameSettings::vovol}};
constexpr ListKey kListKeys[] = {{L"foundInvObjects", &cPlayerProfile::foundInvObjects},
                                 {L"discoveredRecordings", &cPlayerProfile::discoveredRecordings},
                                 {L"discoveredJournalEntries", &cPlayerProfile::discoveredJournalEntries},
                                 {L"usedInvObjects", &cPlayerProfile::usedInvObjects},
                                 {L"map_discoveredScenesTimeline", &cPlayerProfile::map_discoveredScenesTimeline}};

struct SceneListKey {
  const wchar_t* key;
  std::vector<int> cSceneState::*field;
  bool replace;  // the map vectors are replaced, the hidden-object lists appended to
};
constexpr SceneListKey kSceneListKeys[] = {
    {L"activeItems", &cSceneState::activeItems, false},
    {L"activeDuplicateItems", &cSceneState::activeDuplicateItems, false},
    {L"originalActiveDuplicateItems", &cSceneState::originalActiveDuplicateItems, false},
    {L"originalActiveItems", &cSceneState::originalActiveItems, false},
    {L"map_puzzle", &cSceneState::map_puzzle, true},
    {L"map_ho", &cSceneState::map_ho, true},
    {L"map_dir", &cSceneState::map_dir, true},
    {L"map_minigame", &cSceneState::map_minigame, true},
    {L"map_lock", &cSceneState::map_lock, true},
};

// Tallies of the three keys that a complete file holds once per scene. Load wants exactly 100 of
// each, so a repeated key spoils a profile as much as a missing one.
struct LoadCounters {
  int window = -1;  // the scene window's start, see ApplySceneKey
  int scenes = 0;
  int bits = 0;
  int rewardids = 0;
};

}  // namespace

namespace {

// The general keys; true when the key was one of them.
bool ApplyGeneralKey(cPlayerProfile& profile, const std::wstring& key, const wchar_t* value,
                     const std::function<void(int)>& deliver) {
  bool matched = false;
  for (const IntKey& k : kIntKeys) {
    if (plat::EqualNoCase(key, k.key)) profile.*k.field = IntValue(value), matched = true;
  }
  for (const OptionIntKey& k : kOptionIntKeys) {
    if (plat::EqualNoCase(key, k.key)) profile.options.*k.field = IntValue(value), matched = true;
  }
  for (const OptionBoolKey& k : kOptionBoolKeys) {
    if (plat::EqualNoCase(key, k.key)) profile.options.*k.field = BoolValue(value), matched = true;
  }
  for (const OptionFloatKey& k : kOptionFloatKeys) {
    if (plat::EqualNoCase(key, k.key)) profile.options.*k.field = ParseFloat(value), matched = true;
  }
  for (const ListKey& k : kListKeys) {
    if (plat::EqualNoCase(key, k.key)) AppendNumbers(profile.*k.field, value), matched = true;
  }
  if (plat::EqualNoCase(key, L"collapseSpeech")) {
    profile.collapseSpeech = BoolValue(value);
  } else if (plat::EqualNoCase(key, L"hintRechargeAmount")) {
    profile.hintRechargeAmount = ParseFloat(value);
  } else if (plat::EqualNoCase(key, L"invAmount")) {
    // A missing second number counts as 1 (the vector starts at 1, 1, 1).
    Vec3 numbers;
    ParseVec3(&numbers, value, L',');
    profile.AddInvAmount(CutToInt(numbers.x), CutToInt(numbers.y));
  } else if (plat::EqualNoCase(key, L"objectState")) {
    cObjectState state;
    // Only pieces present in the text are copied to the state, so "12,3" sets the two ids and
    // leaves the look at the defaults of cObjectState. The ids pass through float, which holds
    // whole numbers exactly up to 16777216.
    float fields[5] = {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f};
    const int count = ParseFloats(fields, 5, FirstPieces(value, L',', 5).c_str(), L',');
    if (count > 0) state.menuId = CutToInt(fields[0]);
    if (count > 1) state.componentId = CutToInt(fields[1]);
    if (count > 2) state.visible = fields[2] != 0.0f;
    if (count > 3) state.enabled = fields[3] != 0.0f;
    if (count > 4) state.alpha = fields[4];
    profile.objectState.push_back(state);
  } else if (plat::EqualNoCase(key, L"inventory")) {
    // Goes through a callback because DeliverItem is private to the profile and this is a free
    // function.
    deliver(IntValue(value));
  } else if (plat::EqualNoCase(key, L"player name")) {
    profile.SetPlayerName(value);
  } else {
    return matched;
  }
  return true;
}

// The per-scene keys of the scenes the window allows: before the first
// "scene%i" key scenes 0 and 1, after "scene%i" of scene k scenes k - 1 to
// k + 1. A file written by Save meets these windows exactly; keys out of
// their place are ignored (and a missing scene, bits or rewardid key makes
// the profile invalid).
void ApplySceneKey(cPlayerProfile& profile, const std::wstring& key, const wchar_t* value, LoadCounters& counters) {
  // A per-scene key is a name followed by the scene number in plain decimal
  // ("bits40"); split it once instead of formatting every candidate.
  size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= L'0' && key[digits - 1] <= L'9') --digits;
  const size_t numberLength = key.size() - digits;
  // Allows "bits0" and "bits40" but not "hints", "bits05" or "bits100". With one or two digits
  // left, std::stoi below cannot fail or overflow, and the number lies in 0 to 99.
  if (numberLength == 0 || numberLength > 2 || (numberLength == 2 && key[digits] == L'0')) return;
  const int number = std::stoi(key.substr(digits));
  const std::wstring_view name(key.data(), digits);
  // After "scene40" the window starts at 39, so 39, 40 and 41 are accepted. If "scene41" is
  // missing, "scene42" falls outside and the window stays put, which leaves the counts short of
  // 100. The starting window of -1 is raised to 0 and covers scenes 0 and 1.
  for (int s = counters.window; s < counters.window + 3; ++s) {
    if (s < 0) s = 0;
    if (s > 99) break;
    if (s != number) continue;
    cSceneState& state = profile.sceneStates[static_cast<size_t>(s)];
    if (plat::EqualNoCase(name, L"scene")) {
      // Scene 0 leaves the window at -1, so general keys are still read throughout its block;
      // scene 1 sets it to 0 and ends them.
      counters.window = s - 1;
      ++counters.scenes;
      state.passed = BoolValue(value);
      continue;
    }
    for (const SceneListKey& k : kSceneListKeys) {
      if (plat::EqualNoCase(name, k.key)) {
        // Map lists are emptied first so that the saved markers take the place of those already in
        // the profile instead of joining them.
        if (k.replace) (state.*k.field).clear();
        AppendNumbers(state.*k.field, value);
      }
    }
    if (plat::EqualNoCase(name, L"map_sceneDiscoveredFlag")) {
      state.map_sceneDiscoveredFlag = IntValue(value);
    } else if (plat::EqualNoCase(name, L"bits")) {
      ++counters.bits;
      state.bits = IntValue(value);
    } else if (plat::EqualNoCase(name, L"rewardid")) {
      ++counters.rewardids;
      state.rewardid = IntValue(value);
    } else if (plat::EqualNoCase(name, L"skipLockTime")) {
      profile.skipLockTime[static_cast<size_t>(s)] = ParseFloat(value);
    }
  }
}

}  // namespace

// Meant for a newly made profile, as LoadAll uses it: the id lists are added to without being
// emptied. On false the profile may be partly filled, and LoadAll drops it.
bool cPlayerProfile::Load(const wchar_t* path) {
  // Runs before the file is read so that the saved map keys have the last word.
  RebuildMapMarkers();
  invAmount.clear();
  objectState.clear();
  cIniFileReader reader;
  LoadCounters counters;
  if (path != nullptr && reader.Open(path, -1)) {
    // Set as soon as the file opens, before its content is known to be valid.
    sourceFile = path;
    const auto deliver = [this](int id) { DeliverItem(id); };
    while (cIniFileReader* record = reader.NextRecord()) {
      const std::wstring key = record->GetKey();
      // The window is checked before ApplySceneKey can move it, and each record is offered to both
      // functions.
      if (counters.window == -1) ApplyGeneralKey(*this, key, record->GetValue(), deliver);
      ApplySceneKey(*this, key, record->GetValue(), counters);
    }
  }
  // Waits until all records are read, so the "inventory" lines, which Save writes later than this
  // key, are delivered first. Going back to -1 keeps the next save from carrying the item as still
  // waiting.
  if (waitingInvItem >= 0) {
    DeliverItem(waitingInvItem);
    waitingInvItem = -1;
  }
  // An entry a line was unlocking when the game went joins the journal; the
  // journal's page and unread flag stay as saved.
  if (waitingJournalEntry >= 0) {
    AddJournalEntry(waitingJournalEntry);
    waitingJournalEntry = -1;
  }
  // The default profile is accepted by name alone, without the scene counts. A file that could not
  // be opened or held no name leaves the initial corrupted name, which fails on the next line.
  if (plat::EqualNoCase(playerName, kDefaultName)) return true;
  if (plat::EqualNoCase(playerName, kCorruptedName) || !cPlayerProfileDB::IsValidName(playerName)) return false;
  return counters.bits == kSceneCount && counters.scenes == kSceneCount && counters.rewardids == kSceneCount;
}
