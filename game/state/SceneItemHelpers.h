#pragma once

class iGUIComponent;

// Gives a component a sparkle: a window of id (component id + 1000) in the
// component's menu, made once, and an EV_ADD_SPARKLE post that the in-game
// interface registers the sparkle from. Scenes call it for takeable things.
void AddSparkleToComponent(iGUIComponent* component, float offsetX, float offsetY);

// How many of the ten found-object effect slots of the interface are idle
// (their copy, components 0 to 9 of MENU_FOUND_EFFECTS, hidden): 0 to 10.
int CountIdleFoundEffects();
