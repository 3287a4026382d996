#pragma once

// A room of the opening floor on the shared scene fixture: the scene as a
// member, its own record, and its hint table asked with a given close-up on
// top of the room.
#include <initializer_list>
#include <optional>
#include <vector>

#include "tests/game/scenes/SceneFixture.h"

namespace roomtest {
using cAnswer = scenetest::cHintAnswer;
}  // namespace roomtest

template <class Scene>
class RoomTest : public SceneFixture {
 protected:
  static constexpr int kCart = 990777;

  void Enter() { SceneFixture::Enter(scene, kCart); }
  using SceneFixture::Click;
  // Posts an event as its component would, with the component as data.
  void Click(int event, int menu, int component, int desc = -1) { PostClick(event, menu, component, desc); }
  int Record() const { return scene.GetValues().scene; }
  bool Bit(int bit) { return BitOf(Record(), bit); }
  void SetBits(std::initializer_list<int> bits, int record = -1) {
    for (int b : bits) SetBitOf(record >= 0 ? record : Record(), b);
  }
  const wchar_t* Message() { return MessageText(); }
  // Asks for a hint with only `shown` of the scene's close-ups on top of its room.
  roomtest::cAnswer Hint(int closeUp = -1, std::initializer_list<int> closeUps = {}) {
    for (int menu : closeUps) gui->HideMenu(menu);
    if (closeUp >= 0) gui->ShowMenu(closeUp);
    const roomtest::cAnswer answer = AskHint(&scene);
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
      profile->GetSceneState(Record())->bits = 0;
      for (int b : c.bits) SetBitOf(Record(), b);
      ExpectHint(Hint(c.closeUp, closeUps), c.answer, c.x, "case " + std::to_string(i));
    }
  }

  Scene scene;
};
