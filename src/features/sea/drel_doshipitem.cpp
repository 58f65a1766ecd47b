/*
 * Orders a ship part from the yard, built by a hired player or by the own role. Open copies the
 * buildable parts out of the BuildShip model and hides controls of the stock window, which
 * CloseDoShipItem shows again. A click stores an index into Parts in Selected, and Paint, the
 * checks and both orders work from it. Hiring runs through AskWorker, WorkerNamed and
 * SalaryEntered, one question after another; BuildSelf checks materials and skills and sends at
 * once. The questions' callbacks find the window again through SeaState, since it may have been
 * closed before the answer comes.
 */
#include "features/sea/drel_doshipitem.h"

#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

TDrel_DoShipItem::TDrel_DoShipItem() {
  SetBounds(200, 25, 399, 507);
  SetBorder(0);
  // Simplified mode swaps in the "s" pictures for the two buttons that hire or build; the other
  // pictures are the same in both modes.
  const bool simplified = IsSimplifiedMode(false);
  HireButton = NewPictureButton(this, simplified ? "seaf34s" : "seaf34", 115, 387, 64, 28);
  HireButton->OnMouseDown = [this] { AskWorker(); };
  BuildButton = NewPictureButton(this, simplified ? "seaf35s" : "seaf35", 225, 387, 64, 28);
  BuildButton->OnMouseDown = [this] { BuildSelf(); };
  PrevPageButton = NewPictureButton(this, "seaf15", 51, 423, 39, 37);
  PrevPageButton->OnMouseDown = [this] { PageUp(); };
  NextPageButton = NewPictureButton(this, "seaf16", 310, 423, 39, 37);
  NextPageButton->OnMouseDown = [this] { PageDown(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(317, 5, 23, 23);
  close->Picture = WidgetCanvas().FindPicture("seaf20");
  close->OnMouseDown = [] { CloseDoShipItem(); };
}

// Releases the owning pointer when the form is being destroyed by another route, so that it isn't
// deleted twice.
TDrel_DoShipItem::~TDrel_DoShipItem() {
  if (SeaState::Of(SeaModule::Get()).DoShipItem.get() == this) SeaState::Of(SeaModule::Get()).DoShipItem.release();
}

void OpenDoShipItem() {
  if (SeaState::Of(SeaModule::Get()).DoShipItem) return;
  SeaState::Of(SeaModule::Get()).DoShipItem.reset(new TDrel_DoShipItem());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).DoShipItem.get());
  SeaState::Of(SeaModule::Get()).DoShipItem->Open();
}

// Undoes what opening and selecting changed elsewhere: the yard model's order flag and part
// picture are cleared, and the stock window gets its controls back.
void CloseDoShipItem() {
  if (SeaState::Of(SeaModule::Get()).BuildShip) {
    SeaState::Of(SeaModule::Get()).BuildShip->OrderOpen = false;
    SeaState::Of(SeaModule::Get()).BuildShip->PartPic.MakeEmpty();
  }
  RetireSeaForm(SeaState::Of(SeaModule::Get()).DoShipItem);
  if (SeaState::Of(SeaModule::Get()).BuildStock) {
    SeaState::Of(SeaModule::Get()).BuildStock->ChannelButton->SetVisible(true);
    SeaState::Of(SeaModule::Get()).BuildStock->ChatLine->SetVisible(true);
    SeaState::Of(SeaModule::Get()).BuildStock->UpperOnButton->SetVisible(true);
    // Unlike the other three controls, this button does not always return: with a yard model of
    // ShipClass 1 it stays hidden.
    SeaState::Of(SeaModule::Get()).BuildStock->LowerOnButton->SetVisible(!SeaState::Of(SeaModule::Get()).BuildShip ||
                                                           SeaState::Of(SeaModule::Get()).BuildShip->ShipClass != 1);
  }
}

// Parts holds copies, so later changes to the model's list do not reach an open window. Without a
// model the list stays empty and LastIndex becomes -1, which ends the row loops before their first
// step.
void TDrel_DoShipItem::Open() {
  Parts.clear();
  if (SeaState::Of(SeaModule::Get()).BuildShip)
    for (const ShipItemRec& r : SeaState::Of(SeaModule::Get()).BuildShip->ShipItems.Items)
      if (r.Id != 0 && r.Id != 66 && r.NewDurability != 0) Parts.push_back(r);
  // Index of the last part, not the count: 30 parts give 29.
  LastIndex = static_cast<int32_t>(Parts.size()) - 1;
  if (SeaState::Of(SeaModule::Get()).BuildStock) {
    SeaState::Of(SeaModule::Get()).BuildStock->ChannelButton->SetVisible(false);
    SeaState::Of(SeaModule::Get()).BuildStock->ChatLine->SetVisible(false);
    SeaState::Of(SeaModule::Get()).BuildStock->UpperOnButton->SetVisible(false);
    SeaState::Of(SeaModule::Get()).BuildStock->LowerOnButton->SetVisible(false);
  }
  ShowSeaForm(this);
}

// Returns an index into Parts, not the row on screen: with FirstShown 13, the third visible row
// gives 15. Rows are 22 apart but only 16 high, so the gaps between them give -1.
int32_t TDrel_DoShipItem::RowAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < kRows && FirstShown + k <= LastIndex; ++k) {
    const ShipItemRec& r = Parts[static_cast<size_t>(FirstShown + k)];
    const int32_t left = Left + 55, top = Top + 80 + 22 * k;
    if (x >= left && x < left + 8 * static_cast<int32_t>(r.Name.size()) && y >= top && y < top + 16)
      return FirstShown + k;
  }
  return -1;
}

void TDrel_DoShipItem::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // The index covers the whole list, so the selection survives paging; its details stay visible
  // even when its row is on another page.
  Selected = row;
  if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->LoadPartPicture(Parts[static_cast<size_t>(row)].Id);
}

// FirstShown moves only in steps of kRows from 0, so any value of 1 or more is at least 13 and the
// subtraction can't go below 0.
void TDrel_DoShipItem::PageUp() {
  if (FirstShown >= 1) FirstShown -= kRows;
}

void TDrel_DoShipItem::PageDown() {
  // FirstShown + 12 is the last row of the page, so the page turns only if a part lies beyond it.
  // With 30 parts it goes 0, 13, 26 and stops, as 38 is past 29; with exactly 13 parts it stays at
  // 0. The 12 is kRows - 1 and must change along with it.
  if (FirstShown + 12 < LastIndex) FirstShown += kRows;
}

// First step of hiring; it needs a selected part, whose name goes into the question.
void TDrel_DoShipItem::AskWorker() {
  if (Selected < 0) return;
  // Hands are sought within 500 pixels across and 400 up and down.
  if (!ManManager || ManManager->GetManIdsInBox(255, 500, 400).empty()) return AddNote("码头附近无人可邀请", 0);
  // The one-line input that suggests the players nearby; nothing while
  // another question holds it.
  if (DrelTextInputForm) return;
  OpenDrelTextInput(3)->AskText("请选择要帮你做「" + Parts[static_cast<size_t>(Selected)].Name + "」物件的人？",
                                [](bool ok, const std::string& name) {
                                  if (SeaState::Of(SeaModule::Get()).DoShipItem) SeaState::Of(SeaModule::Get()).DoShipItem->WorkerNamed(ok, name);
                                });
}

void TDrel_DoShipItem::WorkerNamed(bool ok, const std::string& name) {
  if (!ok || name.empty()) return;
  // Kept in the window because the salary callback receives only the number, and SalaryEntered
  // needs the name to find the worker.
  WorkerNameText = name;
  AskText("请输入你愿意付给" + name + "多少薪水？", 99999999, [](bool answered, int32_t salary) {
    if (SeaState::Of(SeaModule::Get()).DoShipItem) SeaState::Of(SeaModule::Get()).DoShipItem->SalaryEntered(answered, salary);
  });
}

void TDrel_DoShipItem::SalaryEntered(bool ok, int32_t salary) {
  // A negative salary closes the whole window, and this is tested before ok; a plain cancel below
  // just ends the hiring and leaves the window open.
  if (salary < 0) return CloseDoShipItem();
  if (!ok || Selected < 0 || !SeaState::Of(SeaModule::Get()).BuildShip) return;
  // The name is turned into a player only now. If that player is no longer found online, nothing
  // is sent and the window stays open.
  const Tqm_Player* worker = OnlinePlayer(WorkerNameText);
  if (!worker) return;
  if (qm_MsgSender)
    SendYardHire(*qm_MsgSender, static_cast<uint32_t>(worker->Id),
                 static_cast<uint8_t>(SeaState::Of(SeaModule::Get()).BuildShip->YardNo), Parts[static_cast<size_t>(Selected)].Id,
                 static_cast<uint32_t>(salary));
  CloseDoShipItem();
}

// Reports only the first material that falls short. With no selection or no role there is nothing
// to test and it returns true, so BuildSelf checks the selection itself beforehand.
bool TDrel_DoShipItem::HasMaterials() {
  if (Selected < 0 || !qm_Role1) return true;
  for (const ShipItemRec::Material& m : Parts[static_cast<size_t>(Selected)].Materials) {
    // Item id 0 marks an unused slot; the loop goes on, so a filled slot after it still counts.
    if (m.ItemId == 0) continue;
    if (!qm_Role1->CompareItemCount(m.ItemId, 0, m.Count)) {
      AddNote(SeaItemName(m.ItemId) + "原料不够", 0);
      return false;
    }
  }
  return true;
}

bool TDrel_DoShipItem::HasSkills() {
  if (Selected < 0 || !qm_Role1) return true;
  for (const ShipItemRec::SkillNeed& s : Parts[static_cast<size_t>(Selected)].Skills) {
    if (s.Skill == 0) continue;
    if (SeaLifeSkillLevel(*qm_Role1, s.Skill) < s.Level) {
      // Skill numbers start at 1 while the name table starts at 0, so skill 1 reads entry 0.
      // Numbers above 11 have no name here, and the note then goes out without one.
      AddNote(std::string(s.Skill <= 11 ? gamedata::LifeSkillNames[s.Skill - 1u] : "") + "技能不足", 0);
      return false;
    }
  }
  return true;
}

void TDrel_DoShipItem::BuildSelf() {
  // Building oneself also requires the yard's CaptainPlace to be 0; otherwise the click does
  // nothing and gives no note.
  if (Selected < 0 || !SeaState::Of(SeaModule::Get()).BuildShip || SeaState::Of(SeaModule::Get()).BuildShip->CaptainPlace != 0) return;
  // Materials come first, and a shortage there skips the skill check, so one click yields one note
  // at most.
  if (!HasMaterials() || !HasSkills()) return;
  // Same request as for hiring, with the own id as the worker and a salary of 0.
  if (qm_MsgSender)
    SendYardHire(*qm_MsgSender, static_cast<uint32_t>(OwnManOrRoleId()),
                 static_cast<uint8_t>(SeaState::Of(SeaModule::Get()).BuildShip->YardNo), Parts[static_cast<size_t>(Selected)].Id, 0);
  CloseDoShipItem();
}

void TDrel_DoShipItem::Paint() {
  if (Selected < 0) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const ShipItemRec& p = Parts[static_cast<size_t>(Selected)];
  c.DrawText(0, Left + 160, Top + 208, 0, 0x07E0, 0, 96, 18, "耐久度：", true);
  c.DrawText(0, Left + 224, Top + 208, 0, 0xFFFF, 0, 96, 18, std::to_string(p.NewDurability), true);
  // Running line position: each entry drawn moves it down 20, so later blocks close up when
  // something is absent. Two materials take 228 and 248, and the next block starts at 268.
  int32_t y = 228;
  c.DrawText(0, Left + 160, Top + y, 0, 0x07E0, 0, 96, 18, "需要材料：", true);
  for (const ShipItemRec::Material& m : p.Materials) {
    if (m.ItemId == 0) continue;
    c.DrawText(0, Left + 240, Top + y, 0, 0xFFFF, 0, 160, 18, SeaItemName(m.ItemId) + "x" + std::to_string(m.Count), true);
    y += 20;
  }
  // The first skill slot decides whether the block is drawn at all; within it, unused slots and
  // numbers without a name are skipped.
  if (p.Skills[0].Skill != 0) {
    c.DrawText(0, Left + 160, Top + y, 0, 0x07E0, 0, 96, 18, "需要技能：", true);
    for (const ShipItemRec::SkillNeed& s : p.Skills) {
      if (s.Skill == 0 || s.Skill > 11) continue;
      c.DrawText(0, Left + 240, Top + y, 0, 0xFFFF, 0, 160, 18,
                 std::string(gamedata::LifeSkillNames[s.Skill - 1u]) + " " + std::to_string(s.Level) + " 级", true);
      y += 20;
    }
  }
  if (p.Power != 0) {
    c.DrawText(0, Left + 160, Top + y, 0, 0x07E0, 0, 96, 18, "影响动力：", true);
    c.DrawText(0, Left + 240, Top + y, 0, 0xFFFF, 0, 96, 18, std::to_string(p.Power), true);
    y += 20;
  }
  if (p.Capacity != 0) {
    c.DrawText(0, Left + 160, Top + y, 0, 0x07E0, 0, 96, 18, "置入量：", true);
    c.DrawText(0, Left + 224, Top + y, 0, 0xFFFF, 0, 96, 18, std::to_string(p.Capacity), true);
  }
}

void TDrel_DoShipItem::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t k = 0; k < kRows && FirstShown + k <= LastIndex; ++k) {
    const int32_t i = FirstShown + k;
    // The row under the mouse and the selected one share the same highlight, so two rows can be
    // lit at once.
    const bool lit = i == hover || i == Selected;
    c.DrawText(0, Left + 55, Top + 80 + 22 * k, 0, lit ? 0x07FF : 0xFFE0, lit ? 0x001F : 0, 160, 18,
               Parts[static_cast<size_t>(i)].Name, true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
