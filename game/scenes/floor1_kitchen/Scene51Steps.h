#pragma once

// The steps of location 51's bit rules that a table cannot say (layers
// chosen by the burner, strips stood at their end, turned handles), shared by
// the scene's source files.
namespace scene51 {

enum eRuleStep : int {
  kStepBurnerRestored,  // the burner burns: the lit layers, the pressed igniter, the quiet loop
  kStepBurnerOut,       // the unlit layers
  kStepCanOpened,       // the opened can, lit or not
  kStepEmptyCan,        // the key taken from it
  kStepClosedCan,       // the closed can that matches the burner
  kStepHandleShown,     // the fitted gas handle, lit or not
  kStepHandleTurned,    // the gas handle turned on, at once
  kStepPanelOpen,       // the fridge's panel standing open
  kStepFridge,          // the fridge once the colour blocks are solved
  kStepMarkGlows,       // the steel mark glowing in the flame
  kStepOvenDone,        // the key and the glowing mark taken
};

}  // namespace scene51
