#pragma once

#include <optional>
#include <vector>

#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"

class iGUIComponent;

// The credits after the bonus chapter: a black cover fades to the
// background, the end picture holds and fades, then credit after credit (a
// heading and an optional description from data/titres/text.txt) fades in,
// holds and fades out until the list runs out or the close button (usable
// from 2 s to 53 s) is pressed. The end goes back to the main menu.
// cEndingTitres2 is the same roll started from the main menu.
class cEndingTitres : public iFrameworkCartridge {
 public:
  struct Credit {
    const wchar_t* head = nullptr;  // never null in a stored record
    const wchar_t* desc = nullptr;  // null: the credit has a heading only
  };

  static constexpr int kMaxCredits = 15;
  static constexpr int kBackground = 0;
  static constexpr int kEndPicture = 1;
  static constexpr int kHeading = 2;
  static constexpr int kDescription = 3;
  static constexpr int kCover = 1000;
  static constexpr int kCloseButton = 100;

  cEndingTitres();

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // The credit shown at that turn of the roll, or null past the end.
  const Credit* FindCredit(int index) const;

  int GetCurrentCredit() const { return currentCredit; }
  int GetCreditCount() const { return int(credits.size()); }
  bool IsClosing() const { return closing; }

 protected:
  // What the two rolls do differently.
  struct cVariant {
    bool endPicture;   // shows and fades the end picture before the first credit
    float startDelay;  // seconds from Activate to the start event
    int endEvent;      // posted 0.5 s after the close
  };
  explicit cEndingTitres(const cVariant& variant);

 private:
  iGUIComponent* Component(int id) const;
  void NextCredit();
  void Close(void* extraData);

  cVariant variant;
  int currentCredit = -1;
  std::vector<Credit> credits;
  cTextureList textures;
  std::optional<cTextTable> texts;  // made afresh by each Load
  bool closing = false;
};
