#pragma once

class cEventManager;
class cGUIManager;
class cPlayerProfile;
class cResourceManager;
class cSoundEngine;

// The engine's services as the scenes reach them: through these and the
// kit's own helpers (Post, RestartSound, the frame's Profile()), never
// through a singleton's GetInstance(), so that what a scene depends on is
// the kit alone.
//
// The interface's menus; null before the interface is up.
cGUIManager* Gui();
cSoundEngine& Sound();
// The event queue: what the scene cancels, asks about or queues itself.
cEventManager& Events();
// The profile being played; null before a player is chosen.
cPlayerProfile* CurrentProfile();
// Pictures and players made outside a scene's own list (a video's
// player); null before the engine is up.
cResourceManager* Resources();
