#include "features/npctalk/qo_menu.h"

#include "features/npctalk/talk.h"
#include "graphics/qm_menuhandler.h"

TQo_Menu::TQo_Menu() : Talk(std::make_unique<TTalk>()) {}
TQo_Menu::~TQo_Menu() = default;

void TQo_Menu::MouseDown() { Talk->MouseDown(); }
void TQo_Menu::MouseUp() {}
void TQo_Menu::MouseMove() { Talk->MouseMove(); }
void TQo_Menu::KeyDown() {}
void TQo_Menu::Draw() { Talk->Draw(); }

bool TQo_Menu::TakesPresses() const { return Active && qm_MenuHandler && qm_MenuHandler->Modal; }
