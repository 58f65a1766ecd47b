// The two point pages of the attribute sheet: page 3 shows the equipped
// special weapon's proficiency and attribute points (its button opens the
// weapon's attribute choice), page 4 the five resistance points and the
// points left, each resistance with a minus button that gives a point back.
#include <initializer_list>
#include <string>

#include "features/items/item_rules.h"
#include "features/items/qm_infoform.h"
#include "features/items/weapon_records.h"
#include "features/lists/lists_module.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/skill.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kPointsYellow = 0xFFE0;
constexpr uint16_t kPointsWhite = 0xFFFF;
constexpr size_t kResistPage = 4;

// Texts of the point pages are drawn at screen positions (the sheet stands
// at 150, 30 and never moves).
void PointsText(int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t wrap, uint8_t mode = 0) {
  WidgetCanvas().DrawText(0, x, y, mode, colour, 0, wrap, 30, text, true);
}

std::string ResistName(int32_t k) {
  if (k < 1 || k > 5) return {};
  return std::string(gamedata::ResistNames[static_cast<size_t>(k - 1)]);
}

// The role keeps the five resistances' points as its flag bytes and the
// raised cap (250 instead of 210) as its special-skill flag.
uint8_t ResistPoints(const Tqm_Role& role, int32_t k) {
  if (k < 1 || k > 5) return 0;
  return role.FFlagBytes[static_cast<size_t>(k - 1)];
}

}  // namespace

void Tqm_InfoForm::MakePointButtons() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t minus = canvas.FindPicture("lottery3");
  for (int32_t k = 1; k <= 5; ++k) {
    auto* b = new Tqm_AddButton(this);
    b->SetBounds(400, 147 + 20 * k, 11, 11);
    b->Picture = minus;
    b->Value = k;
    b->OnPress = [this](int32_t tag) { ResistMinusClick(tag); };
    b->SetVisible(false);
    ResistMinusButtons[static_cast<size_t>(k)] = b;
    // Leaving page 4 hides them with the page's other widgets.
    PageGroups[kResistPage].push_back(b);
  }
  ResistBar = new TDrel_ScrollBar(this);
  ResistBar->SetBounds(420, 166, 25, 170);
  ResistBar->ResetPosition();
  ResistBar->SetCount(5);
  ResistBar->ShowParts(false);
  // Leaving page 4 hides the bar and its parts with the page's other widgets.
  for (Tqm_GrBasic* part :
       std::initializer_list<Tqm_GrBasic*>{ResistBar, ResistBar->UpButton, ResistBar->DownButton, ResistBar->Thumb})
    PageGroups[kResistPage].push_back(part);
  WeaponPointButton = new Tqm_AddButton(this);
  WeaponPointButton->SetBounds(348, 290, 15, 15);
  WeaponPointButton->Picture = canvas.FindPicture("cwugon22");
  WeaponPointButton->Value = 1;
  WeaponPointButton->OnPress = [this](int32_t tag) { WeaponPointClick(tag); };
  WeaponPointButton->SetVisible(false);
}

void Tqm_InfoForm::PaintWeaponPage() {
  if (!WeaponPointButton) return;
  const Tqm_Man* own = OwnMan();
  int32_t d = 0;
  if (own && own->SchoolNo == 0) {
    d = 17;
    WeaponPointButton->SetBounds(348, 307, 15, 15);
  }
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  const RoleEquipRec& weapon = role->Equip[5];  // equipment position 6
  if (weapon.ItemId < 15901 || weapon.ItemId > 15906) return;
  // The special weapons' records are the cultivated weapons' table: the
  // first record of the weapon's word (a free slot never counts).
  for (int i = 1; i <= 4; ++i) {
    const WeaponRecord* r = WeaponRecordAt(WeaponTable::Cultivated, i);
    if (!r || r->Word == 0 || r->Word != weapon.Word) continue;
    PointsText(368, 302 + d, kPointsYellow, "熟练值", 200);
    PointsText(368, 319 + d, kPointsYellow, "属性点", 200);
    PointsText(458, 302 + d, kPointsWhite, std::to_string(r->UpdateWord), 200);
    PointsText(458, 319 + d, kPointsWhite, std::to_string(r->UpdateByte), 200);
    if (r->UpdateByte > 0) {
      WeaponPointButton->Value = r->Word;
      WeaponPointButton->SetVisible(true);
    }
    return;
  }
}

void Tqm_InfoForm::PaintResistPage() {
  for (int k = 1; k <= 5; ++k)
    if (Tqm_AddButton* b = ResistMinusButtons[static_cast<size_t>(k)]) b->SetVisible(true);
  LeftArrow->SetVisible(true);
  RightArrow->SetVisible(true);
  PointsText(370, 170, kPointsYellow, "绝技", 250, 1);
  const Tqm_Role* role = qm_Role1;
  for (int32_t k = 1; k <= 5; ++k) {
    PointsText(380, 175 + 20 * k, kPointsYellow, ResistName(k), 250);
    PointsText(510, 175 + 20 * k, kPointsWhite, std::to_string(role ? ResistPoints(*role, k) : 0), 250);
  }
  PointsText(380, 335, kPointsYellow, "-------------------", 250);
  PointsText(380, 350, kPointsYellow, "剩余点数", 250);
  // The third rebirth raises the cap.
  const bool high = role && role->ThirdTransformMark != 0;
  PointsText(506, 350, kPointsWhite, std::to_string(role ? role->ResistPointsLeft : 0), 250);
  PointsText(530, 350, kPointsYellow, high ? "/250" : "/210", 250);
}

void Tqm_InfoForm::ResistMinusClick(int32_t k) {
  if (!qm_Role1 || ResistPoints(*qm_Role1, k) == 0) return;
  AskOkCancel(k, "确定扣除「" + ResistName(k) + "」" + "属性" + "的点数", [this](uint8_t answer, int32_t key) {
    ResistMinusAnswer(answer == 1, key);
  });
}

void Tqm_InfoForm::ResistMinusAnswer(bool ok, int32_t k) {
  if (!ok || k < 1 || k > 5 || !qm_MsgSender) return;
  SendResistDeduct(*qm_MsgSender, static_cast<uint8_t>(k));
}

void Tqm_InfoForm::WeaponPointClick(int32_t tag) { ListsModule::Get().ShowChoiceList(0, 6, std::to_string(tag)); }
