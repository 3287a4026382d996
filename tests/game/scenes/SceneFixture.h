#pragma once

// A scene under test: the real GUI manager over the recording graphics
// device, the virtual clock, a record of every event posted, a data folder
// of the test's own and a current player profile.
//
// A scene entered with Enter() is hosted by the cartridge manager as the
// framework hosts it: every event posted from then on is broadcast to it.
// The fixture also catches, during their synchronous delivery, the spot of
// the last hint answer and the last close-up a scene asked for, and can play
// the interface's part in close-ups (show the one asked for, hide it again on
// EV_CLOSE_CLOSEUP).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "game/scenes/CrossSceneBits.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/HOEvents.h"
#include "game/state/SharedIds.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cRemarkDesc.h"
#include "game/state/cHiddenObjectManager.h"
#include "game/state/cIntPair.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRewardDesc.h"
#include "game/state/cSparkleDesc.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace scenetest {

// What the fixture's listener saw; reset by every SetUp.
inline bool g_hosting = false;         // events are broadcast to the hosted scenes
inline bool g_playCloseUps = false;    // close-ups asked for are shown and hidden
inline std::optional<Vec2> g_hintSpot;  // the spot of the last hint answer
inline int g_openedCloseUp = -1;       // the last close-up asked for
inline int g_shownCloseUp = -1;        // the close-up shown while close-ups are played
inline cDialogueRequest g_radioRequest;  // what the last radio request asked for
inline cRemarkDesc g_remark;             // the sounds of the last remark record, copied as it came
inline int g_rewardItem = -1;          // the item of the last reward shown
inline std::map<int, float> g_sparkleScale;  // the scale of each sparkle posted, by its window

// A sparkle as it was delivered: its zero window's and target's ids and its look.
struct cCaughtSparkle {
  int window = -1, target = -1;
  float alpha = 0.0f, scale = 0.0f;
};
inline std::vector<cCaughtSparkle> g_sparkles;

// A kill right after a save: while g_readSaves is up, every EV_SAVE writes
// the current profile to its file, as the profile cartridge does, and what
// the next start would read from it is kept.
inline bool g_readSaves = false;
inline std::vector<cPlayerProfile> g_savedStarts;

inline void ReadBackSave() {
  cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
  cPlayerProfile* profile = db.GetCurrentProfile();
  if (!profile || !profile->Save(db.GetFolder().c_str())) return;
  g_savedStarts.emplace_back().Load(profile->sourceFile.c_str());
}

inline void CatchSparkle(const cSparkleDesc* desc) {
  if (desc && desc->sparkleImage && desc->target)
    g_sparkles.push_back({desc->sparkleImage->GetId(), desc->target->GetId(), desc->alpha, desc->scale});
}

// Registered after the recorder, so a test sees every event in the order
// the framework delivers it: the scenes first, then the interface's part.
inline void Deliver(int id, void* data, int desc) {
  if (g_hosting) cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
  if (id == EV_OPEN_CLOSEUP && data) {
    g_openedCloseUp = static_cast<const cIntPair*>(data)->first;
    if (g_playCloseUps) {
      g_shownCloseUp = g_openedCloseUp;
      cGUIManager::GetInstance()->ShowMenu(g_shownCloseUp);
    }
  } else if (id == EV_CLOSE_CLOSEUP && g_playCloseUps && g_shownCloseUp >= 0) {
    cGUIManager::GetInstance()->HideMenu(g_shownCloseUp);
    g_shownCloseUp = -1;
  }
  if (id == EV_PLAY_RADIO_LINE && data) g_radioRequest = *static_cast<cDialogueRequest*>(data);
  // A remark's record lives only while it is delivered: kept as a copy.
  if (id == EV_PLAY_REMARK && data) g_remark = *static_cast<const cRemarkDesc*>(data);
  if (id == EV_ADD_SPARKLE && data) {
    const auto* sparkle = static_cast<const cSparkleDesc*>(data);
    if (sparkle->sparkleImage) g_sparkleScale[sparkle->sparkleImage->GetId()] = sparkle->scale;
  }
  if (id == EV_SAVE && g_readSaves) ReadBackSave();
  if (id == EV_SHOW_REWARD && data) g_rewardItem = static_cast<const cRewardDesc*>(data)->itemId;
  if (id == EV_ADD_SPARKLE) CatchSparkle(static_cast<const cSparkleDesc*>(data));
  if (id == EV_HINT_ANSWER || id == EV_FREE_HINT_ANSWER)
    g_hintSpot = data ? std::optional(*static_cast<Vec2*>(data)) : std::nullopt;
}

// One answer to a hint request.
struct cHintAnswer {
  int event = -1;  // EV_HINT_ANSWER or EV_FREE_HINT_ANSWER
  std::optional<Vec2> spot;
  int count = 0;  // answers posted for the one request
};

}  // namespace scenetest

class SceneFixture : public GuiFixture {
 protected:
  // The id the scene under test is hosted under, unless a test names its own.
  static constexpr int kCart = 990100;

  void SetUp() override {
    GuiFixture::SetUp();
    // Timers that outlive a test (the event queue's) count from this test's clock.
    cTimer::ResyncAll();
    // Random draws start where a fresh process starts them, so that a test
    // sees the same particles and shuffles whichever tests ran before it.
    plat::SeedRand(1);
    plat::SetDataRoot(folder.WFile("data"));
    cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
    db.Clear();
    db.SetFolder(folder.WPath().c_str());
    db.CreateProfile(L"Tess");
    profile = db.GetCurrentProfile();
    scenetest::g_hosting = scenetest::g_playCloseUps = false;
    scenetest::g_hintSpot.reset();
    scenetest::g_openedCloseUp = scenetest::g_shownCloseUp = -1;
    scenetest::g_radioRequest = {};
    scenetest::g_remark = {};
    scenetest::g_rewardItem = -1;
    scenetest::g_readSaves = false;
    scenetest::g_savedStarts.clear();
    scenetest::g_sparkles.clear();
    scenetest::g_sparkleScale.clear();
    cEventManager::GetInstance().AddListener(&scenetest::Deliver);
  }
  void TearDown() override {
    cCartridgeManager::DestroyInstance();
    cEventManager::GetInstance().RemoveListener(&scenetest::Deliver);
    scenetest::g_hosting = scenetest::g_playCloseUps = false;
    cPlayerProfileDB::GetInstance().Clear();
    cInventoryObjectManager::GetInstance().Clear();
    plat::SetDataRoot(L"");
    GuiFixture::TearDown();
  }

  // A file of the test's data folder ("data/scene0/text.txt").
  void WriteData(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = folder.File(path);
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFileBytes(file.string(), bytes);
  }
  void WriteText(const std::string& path, const std::wstring& records) {
    WriteData(path, testsupport::Utf16Le(L"\xFEFF" + records));
  }
  // An opaque picture, so that pixel hit tests find it everywhere.
  void WritePicture(const std::string& path, int w = 64, int h = 64) {
    const std::filesystem::path file = folder.File(path);
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF808080u);
    ASSERT_TRUE(plat::WritePng(file.string(), pixels.data(), w, h));
  }
  // Every particle of an emitter lies in the convex polygon it is born in
  // (a margin for the drift since its birth), and there is at least one.
  void ExpectBornIn(int menu, int id, std::span<const Vec2> polygon, float margin = 0.02f) {
    iGUIComponent* c = Component(menu, id);
    cEmitter* emitter = c ? c->AsEmitter() : nullptr;
    ASSERT_NE(emitter, nullptr) << id;
    ASSERT_GT(emitter->GetParticleCount(), 0) << id;
    for (int k = 0; k < emitter->GetParticleCount(); ++k) {
      const Vec2 p = emitter->GetParticle(k).position;
      EXPECT_TRUE(InConvex(p, polygon, margin)) << id << ": " << p.x << ", " << p.y;
    }
  }
  static bool InConvex(Vec2 p, std::span<const Vec2> polygon, float margin) {
    int sign = 0;
    for (size_t k = 0; k < polygon.size(); ++k) {
      const Vec2 a = polygon[k], b = polygon[(k + 1) % polygon.size()];
      const float side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
      if (std::fabs(side) <= margin) continue;
      if (sign != 0 && (side > 0 ? 1 : -1) != sign) return false;
      sign = side > 0 ? 1 : -1;
    }
    return true;
  }
  // A picture of `frames` cells of 16 x 16 px and its atlas description.
  void WriteAtlas(const std::string& folder, const std::string& name, int frames) {
    WritePicture("data/" + folder + "/" + name + ".png", 256, 256);
    std::string xml = "<root>\n";
    for (int f = 0; f < frames; ++f)
      xml += " <frame index=\"" + std::to_string(f) + "\" rect=\"" + std::to_string((f % 16) * 16) + "," +
             std::to_string((f / 16) * 16) + ",16,16\" origsize=\"16,16\" cut_offset=\"0,0\"/>\n";
    WriteData("data/" + folder + "/" + name + ".xml", xml + "</root>\n");
  }
  // A picture clear everywhere, so that only a component hit in its box takes a click on it.
  void WriteClearPicture(const std::string& path, int w = 64, int h = 64) {
    const std::filesystem::path file = folder.File(path);
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0x00808080u);
    ASSERT_TRUE(plat::WritePng(file.string(), pixels.data(), w, h));
  }
  // Room for every map marker a scene sets or clears: records 0 to 99 with
  // `slots` zeroed markers of each kind.
  void MakeMapMarkers(size_t slots) {
    for (int n = 0; n < 100; ++n) {
      cSceneState* record = profile->GetSceneState(n);
      record->map_lock = record->map_minigame = record->map_ho = record->map_puzzle = std::vector<int>(slots, 0);
    }
  }
  // The interface's part in close-ups is played by the fixture from now on.
  void PlayCloseUps() { scenetest::g_playCloseUps = true; }

  // The scene enters through the cartridge manager (Load, then Activate),
  // and from then on receives every event posted.
  void Enter(iFrameworkCartridge& scene, int cart = kCart) {
    scenetest::g_hosting = true;
    hostedCart = cart;
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&scene, cart);
    cartridges.Activate(cart);
  }
  // Entered, and a few frames for its first timers to settle.
  void EnterSettled(iFrameworkCartridge& scene, double seconds = 0.1) {
    Enter(scene);
    RunFor(seconds);
  }
  // The hosted scene leaves (Deactivate, Unload); the menus see it and a new frame begins.
  void Leave() {
    cCartridgeManager::GetInstance().Remove(hostedCart);
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // One frame of the game: the clock, the particle timer, the queue and the
  // menus, the hosted scenes, a fresh frame log.
  void Step(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    GetParticleTimer().Update();
    gui->Update();
    cCartridgeManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
  }
  // Frames until `id` was posted, at most `seconds`; true when it was.
  bool RunUntil(int id, double seconds) {
    Posted().clear();
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      Step();
      if (WasPosted(id)) return true;
    }
    return false;
  }
  // One frame of a scene that is not hosted: the clock moves on, the queue
  // and the menus update, the scene updates, the frame log is cleared.
  void Frame(iFrameworkCartridge& scene, double seconds = 1.0 / 60.0) {
    Advance(seconds);
    gui->Update();
    scene.Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  // Frames until `seconds` have passed.
  void Run(iFrameworkCartridge& scene, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame(scene);
  }
  // Whether `id` still comes: the queue is worked off for `seconds` (a
  // cancelled entry stays listed until the next pass, so asking the queue
  // directly is not enough).
  bool FiresWithin(int id, double seconds) {
    Posted().clear();
    for (double t = 0; t < seconds; t += 0.05) {
      Advance(0.05);
      cEventManager::GetInstance().Update();
    }
    return WasPosted(id);
  }

  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* menu = gui->GetMenu(menuId);
    return menu ? menu->GetComponent(id) : nullptr;
  }
  Vec2 CentreOf(int menu, int id) {
    Vec2 c;
    Component(menu, id)->GetCenter(&c);
    return c;
  }
  // The middle of a hot spot's hit rectangle, or a component's centre.
  Vec2 SpotOf(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    EXPECT_NE(c, nullptr) << "menu " << menu << " component " << id;
    if (!c) return {};
    const iGUIComponent::cState& st = c->GetState();
    if (st.clipOn && !st.shapesRelative)
      return Vec2((st.clipRect.left + st.clipRect.right) / 2.0f, (st.clipRect.top + st.clipRect.bottom) / 2.0f);
    Vec2 centre;
    c->GetCenter(&centre);
    return centre;
  }
  // Whether a world point lies on a component: inside its hit rectangle
  // when it has one, else inside its box (a hint must point at its target).
  bool IsOn(Vec2 spot, int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    if (!c) return false;
    const iGUIComponent::cState& st = c->GetState();
    if (st.clipOn && !st.shapesRelative) {
      const Rect4f& r = st.clipRect;
      return r.left <= spot.x && spot.x <= r.right && r.bottom <= spot.y && spot.y <= r.top;
    }
    const Vec2& p = *c->GetPosition();
    const Vec2& size = *c->GetSize();
    return p.x <= spot.x && spot.x <= p.x + size.x && p.y - size.y <= spot.y && spot.y <= p.y;
  }
  bool Shown(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsVisible();
  }
  bool Enabled(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c && c->IsEnabled();
  }
  // Whether a window shows the picture of this file name (which must exist
  // in the test's data folder for the texture to carry its name).
  bool ShowsPicture(int menu, int id, const wchar_t* picture) {
    iGUIComponent* c = Component(menu, id);
    const cWindow* window = c ? c->AsWindow() : nullptr;
    const cTexture* texture = window ? window->GetTexture() : nullptr;
    return texture && texture->GetFileName() && std::wcsstr(texture->GetFileName(), picture);
  }
  float Alpha(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c ? c->GetAlpha() : -1.0f;
  }

  // An event posted at once, as the interface or a component would.
  void Post(int id, void* data = nullptr, int desc = -1) { cEventManager::GetInstance().PostEvent(id, data, desc); }
  // A click of a component as its menu posts it: its event with the component.
  void PostClick(int event, int menu, int id, int desc = -1) {
    cEventManager::GetInstance().PostEvent(event, Component(menu, id), desc);
  }
  // The ids a hidden-object scene lists now.
  static std::set<int> Listed(cHiddenObjectManager& objects) {
    std::set<int> ids;
    for (int i = 0; i < objects.GetActiveCount(); ++i) ids.insert(objects.GetActive(i)->GetId());
    return ids;
  }
  // A find as the player makes it: the listed object's click in `menu`, then
  // the interface's find flag cleared.
  void Find(int menu, int id) {
    PostClick(EV_HO_OBJECT_CLICKED, menu, id);
    gui->HideMenu(MENU_FLAG_HO_FIND);
  }
  // The last found object's flight lands (its copy carries the object's id
  // as its group) while the interface's found-object effects rest. The
  // hunt's end is saved, and a kill at any of its saves starts again with
  // the hunt's reward the player's: the hunt cannot be played again.
  void LastFlightLands(int id) {
    if (!gui->GetMenu(MENU_FOUND_EFFECTS)) {
      gui->CreateMenu(MENU_FOUND_EFFECTS);
      for (int slot = 0; slot < 10; ++slot)
        gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
    }
    cWindow copy;
    copy.SetGroup(id);
    cGUITransform flight;
    flight.Attach(&copy);
    scenetest::g_rewardItem = -1;
    scenetest::g_savedStarts.clear();
    scenetest::g_readSaves = true;
    Post(EV_HO_OBJECT_ARRIVED, &flight);
    scenetest::g_readSaves = false;
    if (scenetest::g_rewardItem < 0) return;  // no end yet
    EXPECT_FALSE(scenetest::g_savedStarts.empty()) << "the hunt's end is saved";
    for (const cPlayerProfile& start : scenetest::g_savedStarts) {
      EXPECT_TRUE(start.IsInvObjectFound(scenetest::g_rewardItem) || start.IsInvObjectUsed(scenetest::g_rewardItem))
          << "a kill after this save loses the reward " << scenetest::g_rewardItem;
    }
  }
  static bool WasPosted(int id) {
    for (const PostedEvent& e : Posted())
      if (e.id == id) return true;
    return false;
  }
  static const PostedEvent* Last(int id) {
    for (auto it = Posted().rbegin(); it != Posted().rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  static int Count(int id) {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id;
    return n;
  }
  static int Answers() { return Count(EV_HINT_ANSWER) + Count(EV_FREE_HINT_ANSWER); }
  // The text of the last message shown, or null.
  static const wchar_t* MessageText() {
    const PostedEvent* e = Last(EV_SHOW_MESSAGE);
    return e ? static_cast<const wchar_t*>(e->data) : nullptr;
  }

  // Asks `scene` for a hint (or, without one, every hosted scene through the
  // event bus) and collects the answers to the one request.
  scenetest::cHintAnswer AskHint(iFrameworkCartridge* scene) {
    Posted().clear();
    scenetest::g_hintSpot.reset();
    if (scene)
      scene->OnEvent(EV_HINT_REQUEST, nullptr, -1);
    else
      Post(EV_HINT_REQUEST);
    scenetest::cHintAnswer answer;
    for (const PostedEvent& e : Posted()) {
      if (e.id != EV_HINT_ANSWER && e.id != EV_FREE_HINT_ANSWER) continue;
      answer.event = e.id;
      ++answer.count;
    }
    answer.spot = scenetest::g_hintSpot;
    return answer;
  }
  // One answer of the kind `event`, pointing at x (or at no spot).
  static void ExpectHint(const scenetest::cHintAnswer& a, int event, std::optional<float> x,
                         const std::string& where = {}) {
    EXPECT_EQ(a.count, 1) << where;
    EXPECT_EQ(a.event, event) << where;
    if (x) {
      ASSERT_TRUE(a.spot.has_value()) << where;
      EXPECT_FLOAT_EQ(a.spot->x, *x) << where;
    } else {
      EXPECT_FALSE(a.spot.has_value()) << where;
    }
  }
  // One answer of the kind `event`, pointing at `spot` (or at no spot).
  static void ExpectHintAt(const scenetest::cHintAnswer& a, int event, std::optional<Vec2> spot,
                           const std::string& where = {}) {
    ExpectHint(a, event, spot ? std::optional(spot->x) : std::nullopt, where);
    if (spot && a.spot) {
      EXPECT_FLOAT_EQ(a.spot->y, spot->y) << where;
    }
  }
  // The spot of the last hint answer and the last close-up asked for.
  static Vec2 HintSpot() { return scenetest::g_hintSpot.value_or(Vec2(0.0f, 0.0f)); }
  static int OpenedCloseUp() { return scenetest::g_openedCloseUp; }
  // The last sparkle delivered for `target` from the zero window `window`, or null.
  static const scenetest::cCaughtSparkle* CaughtSparkle(int window, int target) {
    const scenetest::cCaughtSparkle* found = nullptr;
    for (const scenetest::cCaughtSparkle& s : scenetest::g_sparkles)
      if (s.window == window && s.target == target) found = &s;
    return found;
  }
  // What the last radio request asked for.
  static const cDialogueRequest& RadioRequest() { return scenetest::g_radioRequest; }
  static const cRemarkDesc& LastRemark() { return scenetest::g_remark; }
  static void ForgetRadioRequest() { scenetest::g_radioRequest = {}; }

  bool BitOf(int scene, int bit) { return TestBit(profile->GetSceneState(scene)->bits, bit); }
  void SetBitOf(int scene, int bit) { SetBit(&profile->GetSceneState(scene)->bits, bit, true); }
  bool BitOf(cSceneBit other) { return BitOf(other.record, other.bit); }
  void SetBitOf(cSceneBit other) { SetBitOf(other.record, other.bit); }

  // Makes item `id` the one on the cursor.
  void Hold(int id) {
    held.SetId(id);
    profile->selectedInvObject = &held;
  }
  void Drop() { profile->ClearSelectedInvObject(); }

  testsupport::TempFolder folder;
  testsupport::LogCapture log;
  cPlayerProfile* profile = nullptr;
  cInventoryObject held;
  int hostedCart = kCart;
};

// The one scene under test, a member hosted under kSceneCart, with the
// questions its tests ask of its record and its hints, and the player's
// part: clicks through the menus' hit tests, items held as the interface
// holds them, visits left and begun again. The interface's part in
// close-ups is played (a close-up asked for is shown, and hidden again on
// EV_CLOSE_CLOSEUP), and every record has room for its map markers.
template <class Scene>
class SceneTest : public SceneFixture {
 protected:
  static constexpr int kSceneCart = 990021;
  using SceneFixture::Enter;
  using SceneFixture::WriteAtlas;

  void SetUp() override {
    SceneFixture::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
  }
  void TearDown() override {
    cGUIMenu::SetChannelFilter(-1);
    if (useEvent >= 0) cEventManager::GetInstance().RemoveListener(&AnswerUse);
    useEvent = -1;
    SceneFixture::TearDown();
  }

  // Entered through the cartridge manager, its room on top; a scene whose
  // tests look after its first timers sets `settleOnEnter`.
  void Enter() {
    SceneFixture::Enter(scene, kSceneCart);
    gui->ShowMenu(scene.GetValues().mainMenu);
    if (settleOnEnter > 0) RunFor(settleOnEnter);
  }
  // Left: unloaded, every menu hidden, a new frame.
  void Leave() {
    cCartridgeManager::GetInstance().Remove(kSceneCart);
    gui->HideAllMenus();
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
    scenetest::g_shownCloseUp = -1;
  }
  // A visit ended and a new one begun, `away` seconds later, with the
  // events posted so far forgotten.
  void Revisit(double away = 0.5) {
    Leave();
    RunFor(away);
    Posted().clear();
    Enter();
  }

  int OwnRecord() const { return scene.GetValues().scene; }
  cSceneState* Record() { return profile->GetSceneState(OwnRecord()); }
  cSceneState* Record(int n) { return profile->GetSceneState(n); }
  bool Bit(int bit) { return BitOf(OwnRecord(), bit); }
  bool Bit(int record, int bit) { return BitOf(record, bit); }
  void SetOwn(int bit) { SetBitOf(OwnRecord(), bit); }
  void SetSceneBit(int record, int bit) { SetBitOf(record, bit); }
  void SetBits(std::initializer_list<int> bits, int record = -1) {
    for (int b : bits) SetBitOf(record >= 0 ? record : OwnRecord(), b);
  }
  void SetBits(int record, std::initializer_list<int> bits) { SetBits(bits, record); }
  void SetBits(std::initializer_list<cSceneBit> bits) {
    for (cSceneBit b : bits) SetBitOf(b);
  }
  // The items the player has found, and of those the ones used.
  void Found(std::initializer_list<int> items) { profile->foundInvObjects.assign(items); }
  void Used(std::initializer_list<int> items) { profile->usedInvObjects.assign(items); }
  void Own(std::initializer_list<int> items) {
    for (int item : items) profile->AddFoundInvObject(item);
  }
  void OwnUsed(std::initializer_list<int> items) {
    for (int item : items) {
      profile->AddFoundInvObject(item);
      profile->usedInvObjects.push_back(item);
    }
  }
  const wchar_t* Message() { return MessageText(); }
  bool MessageIs(const wchar_t* text) {
    const wchar_t* shown = MessageText();
    return shown && std::wstring(shown) == text;
  }

  // A click where the player would click the component (the middle of its
  // hit rectangle or its centre, through the menus' hit tests), with `item`
  // on the pointer when given.
  void ClickOn(int menu, int id, int item = -1) {
    if (item >= 0) HoldItem(item);
    Click(SpotOf(menu, id));
    if (item >= 0) DropItem();
  }
  void HoverOn(int menu, int id) { Hover(SpotOf(menu, id)); }
  // An item on the pointer, as the interface holds it: only components on
  // the held item's channel take clicks.
  void HoldItem(int item) {
    Hold(item);
    cGUIMenu::SetChannelFilter(CHAN_HELD_ITEM);
  }
  void DropItem() {
    Drop();
    cGUIMenu::SetChannelFilter(-1);
  }
  // An item taken from the bar and clicked on a component; the interface
  // takes it back from the pointer once the use is reported.
  void Use(int item, int menu, int id) {
    Posted().clear();
    HoldItem(item);
    ClickOn(menu, id);
    if (WasPosted(EV_HELD_ITEM_USED) || WasPosted(EV_USE_HELD_ITEM)) DropItem();
  }
  // The interface's part in a use from now on: on `event` (EV_USE_HELD_ITEM,
  // or EV_HELD_ITEM_USED where the scene reports the use itself) the held
  // item is counted used and dropped.
  void AnswerUsesOn(int event) {
    useEvent = event;
    cEventManager::GetInstance().AddListener(&AnswerUse);
  }
  // Whether the scene holds all input (its input rectangle is the empty one).
  bool InputLocked() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left == -1.0f && r.top == -1.0f && r.right == -1.0f && r.bottom == -1.0f;
  }

  // The scene's folder ("data/sceneN/" gives "sceneN").
  std::string Folder() const {
    const std::wstring f = scene.GetValues().folder;
    return std::string(f.begin() + 5, f.end() - 1);
  }
  // Opaque pictures of the scene's folder, so that pixel-tested components take clicks.
  void Picture(const std::string& name, int w = 64, int h = 64) {
    WritePicture("data/" + Folder() + "/" + name, w, h);
  }
  // A name without an extension is a ".png".
  void WritePictures(const std::string& folder, std::initializer_list<const char*> names) {
    for (const std::string name : names)
      WritePicture(folder + name + (name.find('.') == std::string::npos ? ".png" : ""));
  }
  // An atlas of `frames` cells at `stem` ("data/scene32/anim1"): its picture and its description.
  void WriteAtlas(const std::string& stem, int frames) {
    const std::filesystem::path p(stem);
    WriteAtlas(p.parent_path().filename().string(), p.filename().string(), frames);
  }
  cAnimatedWindowUV2* GridFlipbook(int menu, int id) {
    iGUIComponent* c = Component(menu, id);
    return c ? c->AsAnimatedWindowUV2() : nullptr;
  }

  // How the sprite layers are drawn: the range moved, its scale and offset.
  struct cDrawn {
    int lo = 0, hi = 0;
    float scale = 0.0f;
    Vec2 offset{};
  };
  cDrawn Drawn() {
    cDrawn d;
    gui->GetSpriteEngine()->GetDrawRange(&d.lo, &d.hi, &d.scale, &d.offset);
    return d;
  }
  // The view as nobody moved it: no layer under a draw range, none scaled or offset.
  bool ViewNeutral() {
    const cDrawn d = Drawn();
    return d.lo == -100 && d.hi == -100 && d.scale == 1.0f && d.offset.x == 0.0f && d.offset.y == 0.0f;
  }
  // The layers `lo` to `hi` drawn out of place.
  bool ViewShaken(int lo, int hi) {
    const cDrawn d = Drawn();
    return d.lo == lo && d.hi == hi && (d.scale != 1.0f || d.offset.x != 0.0f || d.offset.y != 0.0f);
  }

  // Asks every hosted scene for a hint; returns the answer's event (its
  // spot in HintSpot()), 0 for an answer without a spot, or -1 for none.
  int Hint() {
    const scenetest::cHintAnswer answer = AskHint(nullptr);
    if (answer.count == 0) return -1;
    return answer.spot ? answer.event : 0;
  }
  // Asks the scene for a hint with only `closeUp` of `closeUps` on top of its room.
  scenetest::cHintAnswer HintWith(int closeUp = -1, std::initializer_list<int> closeUps = {}) {
    for (int menu : closeUps) gui->HideMenu(menu);
    if (closeUp >= 0) gui->ShowMenu(closeUp);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    if (closeUp >= 0) gui->HideMenu(closeUp);
    return answer;
  }
  // Every hint case of a table: found and used items, bits, the close-up on
  // top, and the answer (kind, x of the spot, or no spot).
  struct cHintCase {
    std::vector<int> found, used, bits;
    int closeUp;
    int answer;
    std::optional<float> x;
  };
  void ExpectHints(const std::vector<cHintCase>& cases, std::initializer_list<int> closeUps) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const cHintCase& c = cases[i];
      profile->foundInvObjects = c.found;
      profile->usedInvObjects = c.used;
      Record()->bits = 0;
      for (int b : c.bits) SetBitOf(OwnRecord(), b);
      ExpectHint(HintWith(c.closeUp, closeUps), c.answer, c.x, "case " + std::to_string(i));
    }
  }

  Scene scene;
  double settleOnEnter = 0.0;

 private:
  static inline int useEvent = -1;
  static void AnswerUse(int id, void*, int) {
    cPlayerProfile* p = cPlayerProfileDB::GetInstance().GetCurrentProfile();
    if (id != useEvent || !p || !p->GetSelectedInvObject()) return;
    p->usedInvObjects.push_back(p->GetSelectedInvObject()->GetId());
    p->ClearSelectedInvObject();
  }
};
