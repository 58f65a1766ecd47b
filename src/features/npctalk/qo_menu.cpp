#include "features/npctalk/qo_menu.h"

#include "features/npctalk/talk.h"
#include "graphics/qm_menuhandler.h"

TQo_Menu::TQo_Menu() : Talk(std::make_unique<TTalk>()) {}
// An open panel is closed first: the window manager is not left modal.
TQo_Menu::~TQo_Menu() {
  if (Talk && Talk->Visible) Talk->Close();
}

void TQo_Menu::MouseDown() { Talk->MouseDown(); }
void TQo_Menu::MouseUp() {}
void TQo_Menu::MouseMove() { Talk->MouseMove(); }
void TQo_Menu::KeyDown() {}
void TQo_Menu::Draw() { Talk->Draw(); }

bool TQo_Menu::TakesPresses() const { return Active && qm_MenuHandler && qm_MenuHandler->Modal; }
