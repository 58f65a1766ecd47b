/*
 * Pages through the role's pet slots and asks the server to hand back the pet on show. Position is
 * the shared state: Init sets it to 1, PrevClick and NextClick move it, and Shown turns it into
 * the slot that drawing, animation and collecting all read. The stored pet is not altered;
 * recovered tameness, mood and fee are worked out from the days in care whenever they are needed.
 * ShowForm must run before each use, since it is what calls Init.
 */
#include "features/pets/rf_petlistform.h"

#include <algorithm>
#include <iterator>

#include "base/qm_frameclock.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petpicture.h"
#include "gamedata/drel_menu.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The emotion code of a mood: angry 0-24, sad 25-49, normal 50-75, happy 76-100.
uint8_t CareEmotion(uint8_t mood) { return mood <= 24 ? 3 : mood <= 49 ? 4 : mood <= 75 ? 0 : mood <= 100 ? 2 : 0; }

}  // namespace

Trf_PetListForm::Trf_PetListForm()
    : Trf_BrowseForm(100, 60, [this] { CollectClick(); }, [this] { CancelClick(); }, [this] { PrevClick(); },
                     [this] { NextClick(); }) {
  SetVisible(true);
}

// Position counts from 1, the array from 0. The result points into the role's own data and may be
// a slot with State 0, which Draw tests for itself.
const RolePetRec* Trf_PetListForm::Shown() const {
  if (!qm_Role1 || Position < 1 || Position > Tqm_Role::kPetCount) return nullptr;
  return &qm_Role1->FPets[static_cast<size_t>(Position - 1)];
}

void Trf_PetListForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

// Without a pet in the slot just the background, the hover handling and the buttons are drawn, so
// the window can still be closed.
void Trf_PetListForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const RolePetRec* p = Shown();
  if (p && p->State != 0) {
    Tqm_WidgetCanvas& c = WidgetCanvas();
    const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& t) {
      c.DrawText(0, Left + x, Top + y, 0, colour, 0, 800, 15, t, true);
    };
    c.DrawText(0, Left + 206, Top + 44, 0, 0xFD55, 0, 228, 15, "请选择你要领取的Q宝", true);
    const int32_t n = static_cast<int32_t>(p->Name.size());
    // Centres the name in a field 168 pixels wide, reckoning 14 pixels for each unit of its size:
    // a size of 6 takes 84, so the text starts 42 pixels in.
    c.DrawText(2, Left + 290 + (168 - 14 * n) / 2, Top + 275, 0, 0x07FF, 0, 800, 24, p->Name, true);
    text(488, 90, 0x07E0, std::to_string(Position) + "/" + std::to_string(Count));
    const int32_t days = DaysInCare(p->FosterTime, GameQuarterClock);
    uint16_t emotionColour = 0xFFFF;
    // The emotion comes from the recovered mood, not the stored one: mood 20 after 10 days is 30,
    // which reads as sad and no longer as angry. The call has to precede the table below, which
    // takes over emotionColour.
    const std::string emotion = PetEmotionText(CareEmotion(MoodInCare(p->Mood, days)), emotionColour);
    struct Row {
      const char* label;
      std::string value;
      uint16_t colour;
    };
    const Row rows[] = {
        {"驯服度", std::to_string(TamenessInCare(p->Tameness, days)), 0xFFFF},
        {"成长值", std::to_string(p->Growth), 0xFFFF},
        {"饱食度", std::to_string(p->Satiety), 0xFFFF},
        {"疲劳值", std::to_string(p->Fatigue), 0xFFFF},
        {"学习力", std::to_string(p->Learning), 0xFFFF},
        {"力量", std::to_string(p->Strength), 0xFFFF},
        {"体能", std::to_string(p->Stamina), 0xFFFF},
        {"速度", std::to_string(p->Speed), 0xFFFF},
        {"情绪", emotion, emotionColour},
        {"状态", p->Sick == 1 ? "生病" : "正常", static_cast<uint16_t>(p->Sick == 1 ? 0xF800 : 0xFFFF)},
        {"成长点数", std::to_string(p->GrowthPoints), 0xFFFF},
    };
    // Index of the last row, whose longer label pushes its value 20 pixels to the right. It must
    // be changed along with the table if rows are added or moved.
    constexpr size_t kGrowthPointsRow = 10;
    for (size_t i = 0; i < std::size(rows); ++i) {
      const int32_t y = 95 + 20 * static_cast<int32_t>(i);
      text(80, y, 0xFFE0, rows[i].label);
      if (!rows[i].value.empty()) text(i == kGrowthPointsRow ? 160 : 140, y, rows[i].colour, rows[i].value);
    }
    text(280, 95, 0xFFE0, "寄养时间");
    text(360, 95, 0xFFFF, GameCalendar::GameDateText(p->FosterTime, 1));
    text(280, 115, 0xFFE0, "领取金额");
    text(360, 115, 0xFFFF, std::to_string(CollectionFee(days)));
    if (PictureId > 0) {
      // Taken anew at each draw, so the pace changes with the pet when the player pages.
      FrameDelay = AnimationDelay();
      const TPoint d = PetOffset(PictureId);
      DrawPetInWindow(PictureId, Left + 370 + d.X, Top + 222 + d.Y, Direction, FrameDelay, Frame, StepTime);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Trf_PetListForm::ShowForm() {
  // Comes first so that each opening starts at slot 1 with a fresh animation and a current count.
  Init();
  SetVisible(true);
  if (qm_MenuHandler) {
    // Undoes the AddHideForm of an earlier CloseForm before the window becomes active again.
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_PetListForm::CloseForm() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->AddHideForm(this);
}

void Trf_PetListForm::Init() {
  Position = 1;
  Count = 0;
  PictureId = 0;
  FrameDelay = 150;
  StepTime = qm_NowTime;
  Frame = 0;
  Direction = 5;
  // Without a role the count and picture stay 0, so paging forward does nothing and no pet is
  // drawn.
  if (!qm_Role1) return;
  if (qm_Role1->FPets[0].State != 0) PictureId = Tqm_Role::PetPictureOfKind(qm_Role1->FPets[0].Kind);
  Count = static_cast<uint8_t>(
      std::count_if(qm_Role1->FPets.begin(), qm_Role1->FPets.end(), [](const RolePetRec& p) { return p.State == 1; }));
}

void Trf_PetListForm::PrevClick() {
  if (Position > 1) --Position;
  if (const RolePetRec* p = Shown()) PictureId = Tqm_Role::PetPictureOfKind(p->Kind);
}

void Trf_PetListForm::NextClick() {
  // Stops at the number of counted pets, not at the number of slots; a count of 0 also ends here.
  if (Position >= Count) return;
  ++Position;
  if (const RolePetRec* p = Shown()) PictureId = Tqm_Role::PetPictureOfKind(p->Kind);
}

// The fee is worked out again from the current clock and compared in 64 bits. Too little money
// gives a note in place of the request, and the window closes in either case. The request names
// the pet by its slot, counted from 1.
void Trf_PetListForm::CollectClick() {
  if (const RolePetRec* p = Shown()) {
    const int64_t fee = CollectionFee(DaysInCare(p->FosterTime, GameQuarterClock));
    if (qm_Role1 && int64_t{qm_Role1->FMoney} < fee) AddNote("银两不足,无法领取Q宝", 0);
    else if (qm_MsgSender) SendPetCollect(*qm_MsgSender, Position);
  }
  CloseForm();
}

// Subtracts dates by borrowing, with months of 30 days and years of 360. From day 28 of month 12
// to day 3 of month 2 in the next year, the day becomes 33 and the month 1, then the month becomes
// 13 and the year drops by one: 1 * 30 + 5 = 35 days.
int32_t Trf_PetListForm::DaysInCare(uint32_t careDate, uint32_t now) {
  const GameCalendar::GameDate d = GameCalendar::SplitGameDate(careDate);
  GameCalendar::GameDate t = GameCalendar::SplitGameDate(now);
  int64_t year = t.Year;
  // The day borrow must come first, because it lowers the month that the next test compares.
  if (d.Day > t.Day) {
    t.Day += 30;
    --t.Month;
  }
  if (d.Month > t.Month) {
    t.Month += 12;
    --year;
  }
  // After both borrows the day and month differences cannot be negative, so a care date that lies
  // ahead shows up in the year alone.
  if (int64_t{d.Year} > year) return -1;
  return static_cast<int32_t>((year - d.Year) * 360 + (t.Month - d.Month) * 30 + (t.Day - d.Day));
}

// Adds a point a day up to 50 and leaves higher values alone: 30 after 12 days is 42, 45 after 12
// days is 50. Negative days count as 0.
uint8_t Trf_PetListForm::TamenessInCare(uint8_t stored, int32_t days) {
  if (stored >= 50) return stored;
  return static_cast<uint8_t>(std::min<int64_t>(50, int64_t{stored} + std::clamp(days, 0, 50)));
}

// The same climb with a ceiling of 65, which lies in the normal band, so care alone does not make
// a pet happy.
uint8_t Trf_PetListForm::MoodInCare(uint8_t stored, int32_t days) {
  if (stored >= 65) return stored;
  return static_cast<uint8_t>(std::min<int64_t>(65, int64_t{stored} + std::clamp(days, 0, 65)));
}

uint16_t Trf_PetListForm::AnimationDelay() const {
  const RolePetRec* p = Shown();
  return p ? PetAnimationDelay(p->Sick, p->Emotion) : 150;
}

TPoint Trf_PetListForm::PetOffset(int32_t picture) {
  static constexpr TPoint kOffsets[] = {{0, 0},  {0, -3},  {2, 5},   {6, 7},  {7, 11},  {0, 1},   {4, 2},
                                        {8, -10}, {4, -26}, {5, 0},  {6, 16}, {2, 23},  {8, -10}, {-3, -12},
                                        {4, -10}, {2, 18},  {2, -13}, {5, -3}, {5, 10}};
  // The table has one entry for each picture from 20500 to 20518, so 20502 takes the third, (2,
  // 5). Other pictures are not shifted.
  if (picture < 20500 || picture > 20518) return {};
  return kOffsets[picture - 20500];
}
