#include "features/building/mib_boxselectmenu.h"

#include "features/building/mib_listboxes.h"

TMib_BoxSelectMenu* BoxSelectMenu = nullptr;

TMib_BoxSelectMenu::TMib_BoxSelectMenu() {
  Enabled = true;
  List = new TMib_ListBox7(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(0, 0, 100, 3 * 18 + 10);
  List->AddItem("储存物品");
  List->AddItem("领取物品");
  List->AddItem("取消");
}

TMib_BoxSelectMenu::~TMib_BoxSelectMenu() {
  if (BoxSelectMenu == this) BoxSelectMenu = nullptr;
}
