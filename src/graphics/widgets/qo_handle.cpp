/*
 * Stores the latest mouse and key input in QoHandle, then notifies QoMenu, which takes no
 * arguments; the fields must be set before the call.
 */
#include "graphics/widgets/qo_handle.h"

#include "graphics/widgets/qo_root.h"

TQo_Handle QoHandle;
TQo_Root* QoMenu = nullptr;
std::function<std::unique_ptr<TQo_Root>()> MakeQoMenu;

namespace {
std::unique_ptr<TQo_Root> MadeQoMenu;
}  // namespace

void CreateQoMenu() {
  // The old root goes first, even when there is no maker to build another.
  FreeQoMenu();
  if (!MakeQoMenu) return;
  MadeQoMenu = MakeQoMenu();
  QoMenu = MadeQoMenu.get();
}

void FreeQoMenu() {
  if (!MadeQoMenu) return;
  // A root set from elsewhere is not owned here and stays in place.
  if (QoMenu == MadeQoMenu.get()) QoMenu = nullptr;
  MadeQoMenu.reset();
}

void TQo_Handle::MouseDown(int32_t x, int32_t y, uint8_t button) {
  X = x;
  Y = y;
  Button = button;
  if (QoMenu) QoMenu->MouseDown();
}

void TQo_Handle::MouseUp(int32_t x, int32_t y, uint8_t button) {
  X = x;
  Y = y;
  Button = button;
  if (QoMenu) QoMenu->MouseUp();
}

void TQo_Handle::MouseMove(int32_t x, int32_t y) {
  if (x == X && y == Y) return;
  X = x;
  Y = y;
  if (QoMenu) QoMenu->MouseMove();
}

void TQo_Handle::KeyDown(uint16_t key) {
  // For example 0x65 becomes 0x35, the code of the digit 5.
  Key = key >= 0x60 && key <= 0x69 ? static_cast<uint16_t>(key - 0x30) : key;
  if (QoMenu) QoMenu->KeyDown();
}
