#pragma once

// One unit of screen and game logic plugged into the running program: the
// profile loader, the cursor, the splash screens, the menus, the scene host,
// every scene and cutscene. The cartridge manager calls these operations; it
// never creates or deletes a cartridge.
class iFrameworkCartridge {
 public:
  iFrameworkCartridge() = default;
  virtual ~iFrameworkCartridge() = default;

  virtual void Load() = 0;        // when added, before it can be activated
  virtual void Activate() = 0;    // on every Activate of its id
  virtual void Deactivate() = 0;  // on Deactivate, DeactivateAll and Remove
  virtual void Update() = 0;      // every update pass while active
  virtual void OnEvent(int id, void* extraData, int extraDesc) = 0;  // every broadcast while active
  virtual void Unload() = 0;      // on Remove, and when the manager goes

  // These only set the fields; no operation above is called.
  iFrameworkCartridge* SetActive(bool isActive) {
    active = isActive;
    return this;
  }
  iFrameworkCartridge* SetId(int newId) {
    id = newId;
    return this;
  }
  bool IsActive() const { return active; }
  int GetId() const { return id; }

 private:
  bool active = false;
  int id = -1;
};
