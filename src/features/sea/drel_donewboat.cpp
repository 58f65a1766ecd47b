/*
 * Lets the player pick one of six ship kinds and order its building. The constructor turns a
 * compact table into Requirements, and OpenDoNewBoat stores the window in SeaState, registers it
 * and calls Show, which fills the rows. Draw then tracks the mouse through HoverRow, and Paint
 * shows that kind's needs. A click fixes the kind in Selected, CanBuild tests the role, and the
 * name question ends in OnNameEntered, which sends the request, closes the window and makes sure
 * the shipyard model exists. Kinds and both selection fields count from 1, while Names, RowLefts
 * and RowAt count from 0.
 */
#include "features/sea/drel_donewboat.h"

#include "features/sea/drel_buildship.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/drel_shipitems.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/typed_name.h"
#include "world/qm_role.h"

namespace {

// One table row in plain numbers; item names are looked up later by the constructor. An item id of
// 0 with a count of 0 means the ship needs no such material.
struct NewShipRow {
  uint16_t Money, Item1;
  uint8_t Count1;
  uint16_t Item2;
  uint8_t Count2;
  uint16_t Item3;
  uint8_t Count3, Fishing, Craftsman, Durability, Crew;
};
// Entries are positional, so they must follow the field order of NewShipRow. The first row reads:
// 5 units of money, 10 of item 44155, no second or third material, fishing level 20, no craftsman
// level, durability 20, crew 1.
constexpr NewShipRow kNewShipRows[6] = {
    {5, 44155, 10, 0, 0, 0, 0, 20, 0, 20, 1},          {8, 44154, 20, 0, 0, 0, 0, 30, 0, 25, 2},
    {15, 44153, 20, 44152, 10, 44019, 20, 40, 10, 30, 4}, {20, 44153, 30, 44152, 20, 44018, 20, 50, 20, 40, 5},
    {50, 44151, 30, 44169, 10, 44017, 30, 60, 30, 50, 7}, {80, 44151, 40, 44169, 20, 44016, 30, 70, 40, 60, 7},
};

}  // namespace

TDrel_DoNewBoat::TDrel_DoNewBoat() {
  SetBounds(180, 100, 489, 331);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture("seaf09");
  StripPicture = WidgetCanvas().FindPicture("seaf36");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(463, 3, 23, 23);
  close->Picture = WidgetCanvas().FindPicture("seaf08");
  close->OnMouseDown = [] { CloseDoNewBoat(); };
  // Kind k comes from table row k - 1, so kind 1 reads row 0; Requirements[0] keeps its zero
  // defaults and is not used for a kind.
  for (size_t k = 1; k <= 6; ++k) {
    const NewShipRow& r = kNewShipRows[k - 1];
    NewShipRequirement& q = Requirements[k];
    q.Money = r.Money;
    q.Item1 = r.Item1;
    q.Item1Name = SeaItemName(r.Item1);
    q.Count1 = r.Count1;
    q.Item2 = r.Item2;
    q.Item2Name = r.Item2 ? SeaItemName(r.Item2) : std::string();
    q.Count2 = r.Count2;
    q.Item3 = r.Item3;
    q.Item3Name = r.Item3 ? SeaItemName(r.Item3) : std::string();
    q.Count3 = r.Count3;
    q.FishingLevel = r.Fishing;
    q.CraftsmanLevel = r.Craftsman;
    q.Durability = r.Durability;
    q.CrewLimit = r.Crew;
  }
}

// If the form is destroyed by a route other than its owning pointer, the pointer must let go of it
// here, or it would later delete the same object again.
TDrel_DoNewBoat::~TDrel_DoNewBoat() {
  if (SeaState::Of(SeaModule::Get()).DoNewBoat.get() == this) SeaState::Of(SeaModule::Get()).DoNewBoat.release();
}

// At most one window exists at a time: a second call while it is open changes nothing. The window
// is stored in SeaState before Show runs.
void OpenDoNewBoat() {
  if (SeaState::Of(SeaModule::Get()).DoNewBoat) return;
  SeaState::Of(SeaModule::Get()).DoNewBoat.reset(new TDrel_DoNewBoat());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).DoNewBoat.get());
  SeaState::Of(SeaModule::Get()).DoNewBoat->Show();
}

void CloseDoNewBoat() { RetireSeaForm(SeaState::Of(SeaModule::Get()).DoNewBoat); }

void TDrel_DoNewBoat::Show() {
  Names.clear();
  RowLefts.clear();
  for (size_t k = 1; k <= 6; ++k) {
    const std::string name(gamedata::ShipKindNames[k]);
    Names.push_back(name);
    // Centres the name in a column 200 pixels wide, counting 8 pixels per byte: a name of 8 bytes
    // takes 64 pixels and starts at 68.
    RowLefts.push_back((200 - 8 * static_cast<int32_t>(name.size())) / 2);
  }
  ShowSeaForm(this);
}

// The hit box covers just the text, 8 pixels per byte and 16 high. With a pitch of 26, row 0 spans
// 90 to 105 and row 1 starts at 116, so a point in the gap between them gives -1.
int32_t TDrel_DoNewBoat::RowAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Names.size(); ++i) {
    const int32_t left = Left + RowLefts[i], top = Top + FirstRowTop + RowPitch * static_cast<int32_t>(i);
    if (x >= left && x < left + 8 * static_cast<int32_t>(Names[i].size()) && y >= top && y < top + 16)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// Tests the kind in HoverRow, not Selected, so the caller must set HoverRow first. Checks stop at
// the first failure, so the player gets a single note even when several things are lacking.
bool TDrel_DoNewBoat::CanBuild() {
  if (HoverRow < 1 || HoverRow > 6) return false;
  const NewShipRequirement& q = Requirements[static_cast<size_t>(HoverRow)];
  const Tqm_Role* role = qm_Role1;
  if (!role) return false;
  // The table counts money in units of 10,000, so an entry of 5 asks for 50,000 carried.
  if (SeaCarriedMoney(*role) < static_cast<int64_t>(q.Money) * 10000) return AddNote("钱不够", 0), false;
  if (!role->CompareItemCount(q.Item1, 0, q.Count1)) return AddNote(q.Item1Name + "数量不够", 0), false;
  if (q.Item2 && !role->CompareItemCount(q.Item2, 0, q.Count2)) return AddNote(q.Item2Name + "数量不够", 0), false;
  if (q.Item3 && !role->CompareItemCount(q.Item3, 0, q.Count3)) return AddNote(q.Item3Name + "数量不够", 0), false;
  if (SeaLifeSkillLevel(*role, 10) < q.FishingLevel) return AddNote("捕鱼技能等级不足", 0), false;
  if (SeaLifeSkillLevel(*role, 2) < q.CraftsmanLevel) return AddNote("工匠技能等级不足", 0), false;
  return true;
}

void TDrel_DoNewBoat::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  Selected = row + 1;
  // CanBuild reads HoverRow, which may still come from an earlier frame, so it is set to the
  // clicked kind before the check.
  HoverRow = static_cast<int8_t>(Selected);
  if (!CanBuild()) {
    Selected = -1;
    return;
  }
  AskTextPlain("请为你的「" + Names[static_cast<size_t>(row)] + "」命名", [](bool ok, const std::string& text) {
    // The answer arrives later, when the window may be gone, so the callback looks it up in
    // SeaState instead of capturing this.
    if (SeaState::Of(SeaModule::Get()).DoNewBoat) SeaState::Of(SeaModule::Get()).DoNewBoat->OnNameEntered(ok, text);
  });
}

void TDrel_DoNewBoat::OnNameEntered(bool ok, const std::string& text) {
  if (!ok) {
    // Cancelling frees the selection, so Draw lets HoverRow follow the mouse again, and the window
    // becomes modal once more.
    Selected = -1;
    if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
    return;
  }
  if (text.empty()) return;
  if (!IsAcceptableTypedName(text)) return AddNote("请输入适当的文字", 0);
  // Selected holds the kind, 1 to 6, fixed by the click that asked for the name. It is copied to a
  // local because the window is closed before the function ends; no member is used after that.
  const auto kind = static_cast<uint8_t>(Selected);
  if (qm_CommandForm) qm_CommandForm->PendingValue = kind;
  if (qm_MsgSender) SendNewShip(*qm_MsgSender, kind, text);
  CloseDoNewBoat();
  EnsureBuildShip();
}

void TDrel_DoNewBoat::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (HoverRow < 1 || HoverRow > 6) return;
  const int32_t r = HoverRow;
  const NewShipRequirement& q = Requirements[static_cast<size_t>(r)];
  // The strip holds the six ship pictures side by side, each 170 wide: kind 3 is cut from x 340 to
  // 510.
  c.DrawPictureRect(StripPicture, Left + 150, Top + 85, TRect{170 * (r - 1), 0, 170 * r, 105}, true);
  auto label = [&](int32_t x, int32_t y, const std::string& t) { c.DrawText(0, Left + x, Top + y, 0, 0xFFE0, 0xFC00, 256, 18, t, true); };
  auto value = [&](int32_t x, int32_t y, const std::string& t) { c.DrawText(0, Left + x, Top + y, 0, 0xFFFF, 0xFC00, 256, 18, t, true); };
  c.DrawText(0, Left + 220, Top + 57, 0, 0x07E0, 0, 256, 18, "【所需材料与技能等级】", true);
  label(185, 183, "金钱：");
  value(233, 183, std::to_string(q.Money) + "万");
  label(185, 203, "木材：");
  value(233, 203, q.Item1Name + " " + std::to_string(q.Count1));
  if (q.Count2) value(233, 223, q.Item2Name + " " + std::to_string(q.Count2));
  if (q.Count3) {
    label(185, 253, "铁：");
    value(217, 253, q.Item3Name + " " + std::to_string(q.Count3));
  }
  label(335, 92, "捕鱼：");
  value(383, 92, std::to_string(q.FishingLevel) + " 级");
  if (q.CraftsmanLevel) {
    label(335, 112, "工匠：");
    value(383, 112, std::to_string(q.CraftsmanLevel) + " 级");
  }
  // Kinds without a craftsman level leave out that line, so durability moves up from 132 to 112
  // and the crew limit follows 20 below it.
  const int32_t y = q.CraftsmanLevel ? 132 : 112;
  label(335, y, "船耐久度：");
  value(415, y, std::to_string(q.Durability));
  label(335, y + 20, "限乘人数：");
  value(415, y + 20, std::to_string(q.CrewLimit) + "人");
}

void TDrel_DoNewBoat::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Paint has already run with the row found by the previous Draw, so the details follow the mouse
  // one frame later. With nothing selected the row is cleared here and set again below if the
  // mouse is on a name; with a kind selected it stays fixed.
  if (Selected == -1) HoverRow = -1;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  for (size_t i = 0; i < Names.size(); ++i) {
    const bool on = static_cast<int32_t>(i) == hover;
    if (on && Selected == -1) HoverRow = static_cast<int8_t>(i + 1);
    c.DrawText(0, Left + RowLefts[i], Top + FirstRowTop + RowPitch * static_cast<int32_t>(i), 0, on ? 0x07FF : 0x0015,
               on ? 0x0015 : 0, 256, 18, Names[i], true);
  }
  // Draws the selected name again over the normal one, so it stays highlighted wherever the mouse
  // is.
  if (Selected >= 1 && Selected <= static_cast<int32_t>(Names.size()))
    c.DrawText(0, Left + RowLefts[static_cast<size_t>(Selected - 1)], Top + FirstRowTop + RowPitch * (Selected - 1), 0,
               0x07FF, 0x0015, 256, 18, Names[static_cast<size_t>(Selected - 1)], true);
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
