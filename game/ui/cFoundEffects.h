#pragma once

#include "engine/core/cEventTimer.h"

class cGUITransform;
class cHiddenObjectManager;
class iGUIComponent;

// The find of a hidden object: a copy of the object pops up where it was,
// sparkles burst and a glow of the copy swells and fades, then the copy
// flies along a curved, spinning path into its entry of the list, where
// entry and copy pulse, the entry is struck through and the copy fades.
// The arrival is then reported to the scene (EV_HO_OBJECT_ARRIVED). Up to
// ten finds fly at once, one per effect slot of MENU_FOUND_EFFECTS; a slot
// is busy while its copy (component k) is visible. Every step is the end
// event of a tween of the copy, so the handlers find their slot through the
// transform's component.
class cFoundEffects {
 public:
  // Creates the ten slots in MENU_FOUND_EFFECTS and saves their states.
  static void Build();

  // Handles the flights' events with the current scene's manager (null
  // between scenes); false for any other id.
  bool OnEvent(int id, void* extraData, int extraDesc, cHiddenObjectManager* manager);

  // The scenes unload and give back their pictures: a copy still busy shows
  // one of them, so it goes at once, without an arrival (the next visit
  // lists a game's last find again, as the scene's record says).
  void DropAll();

  int GetLastFoundSlot() const { return lastFoundSlot; }
  bool IsTrailRunning() const { return foundTrailTimer.IsRunning(); }

  // Flight time over a distance in world units.
  static float FlightTime(float distance) { return distance / 3.0f + 0.5f; }

 private:
  void OnFound(iGUIComponent* found, int extraDesc);
  // The slot for a find (-1: every slot busy) and how many candidates the
  // choosing pass counted.
  int ChooseSlot(int* counted) const;
  void PlaySound() const;
  void PlaceCopy(iGUIComponent* copy, iGUIComponent* found, int extraDesc) const;
  void StartSparkles(int slot, iGUIComponent* copy) const;
  void OnCopyGrown(iGUIComponent* copy);
  void OnFlightStart(iGUIComponent* copy, cHiddenObjectManager* manager);
  void OnTrailTick();
  void OnLanded(iGUIComponent* copy, cHiddenObjectManager* manager);
  void OnSettled(iGUIComponent* copy);
  void OnFaded(iGUIComponent* copy);
  // Without a target the copy fades where it is and reports its arrival,
  // so that its slot (and the panel's input) comes free again.
  void Abandon(iGUIComponent* copy);

  int lastFoundSlot = 0;          // the slot taken by the previous find
  cEventTimer foundTrailTimer;    // moves the trails while flights run
};
