// The root of the second widget set, to which the input holder (QoHandle)
// hands the input on: it owns the set's panels and routes the input and the
// per-frame draw to them. The game's root is TQo_Menu.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class TQo_Root {
 public:
  TQo_Root() = default;
  virtual ~TQo_Root() = default;
  TQo_Root(const TQo_Root&) = delete;
  TQo_Root& operator=(const TQo_Root&) = delete;

  uint8_t Active = 0;  // a panel of the set is open

  virtual void MouseDown() = 0;
  virtual void MouseUp() = 0;
  virtual void MouseMove() = 0;
  virtual void KeyDown() = 0;
  virtual void Draw() = 0;
};

// The set's root, or null while the set has none.
extern TQo_Root* QoMenu;

// Makes the game's root; the feature that owns the set's panels sets it at
// start-up.
extern std::function<std::unique_ptr<TQo_Root>()> MakeQoMenu;
// The root is made with the drawing surfaces (QoMenu is then the made one)
// and freed with them.
void CreateQoMenu();
void FreeQoMenu();
