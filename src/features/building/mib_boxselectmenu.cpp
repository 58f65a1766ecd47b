/*
 * Builds the chest menu at the mouse point, with a picture behind a three-row list, and draws both
 * while it is visible. The destructor also unhooks the menu from the shared building state.
 */
#include "features/building/mib_boxselectmenu.h"

#include "features/building/building_state.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "graphics/widgets/qm_canvas.h"

TMib_BoxSelectMenu::TMib_BoxSelectMenu() {
  Enabled = true;
  // At the mouse point of the headquarters drawing (the cabinet clicked).
  SetBounds(KDraw ? KDraw->MouseX : 0, KDraw ? KDraw->MouseY : 0, kWidth, kHeight);
  Background = WidgetCanvas().FindPicture("ivt006");
  List = new TMib_ListBox7(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(20, 20, kWidth - 30, 3 * 18 + 10);
  List->AddItem("储存物品");
  List->AddItem("领取物品");
  List->AddItem("取消");
}

TMib_BoxSelectMenu::~TMib_BoxSelectMenu() {
  // The state's owning pointer lets go without deleting, because this destructor is already
  // running and a second delete would follow otherwise.
  if (BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.get() == this) BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.release();
}

void TMib_BoxSelectMenu::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

void TMib_BoxSelectMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
