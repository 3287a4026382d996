#pragma once

// Small moves of one component and the sounds that follow what a room shows:
// the few lines every scene would otherwise write around cGUITransform and
// the sound engine.
#include "engine/core/Vec2.h"

class iGUIComponent;

// Fades the component's alpha from `from` to `to` over `seconds`, posting
// `endEvent` at the end (-1: none), on the ease curve `ease`. The alpha
// moves at the fade's first update.
void FadeFromTo(iGUIComponent* component, float from, float to, float seconds, int endEvent = -1, int ease = 0);
// The same, showing `from` on this very frame already.
void FadeFromNow(iGUIComponent* component, float from, float to, float seconds, int endEvent = -1);

// Moves the component's centre from where it is to `to` over `seconds`.
void MoveCentreTo(iGUIComponent* component, Vec2 to, float seconds, int ease = 0);

// A sound that sounds while something of the room shows (a crackle while a
// spark shows, a buzz while an arc does): started when `shown`, at `volume`
// while `menu` has the input and at `coveredVolume` while a close-up covers
// it; stopped, with its end reported, when nothing shows.
void SoundWhileShown(int sound, bool shown, int menu, float volume, float coveredVolume);
