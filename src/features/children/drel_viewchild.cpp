/*
 * Shows visited children one record at a time, with their data as text beside a small animated
 * figure. OpenChildVisit creates the single instance in the ChildrenState slot and hands the
 * records to Open, which filters them and either shows the window or, in mode 2, closes it and
 * passes a list to another menu. ShowRecord prepares the texts and restarts the figure, also when
 * paging. Each Paint first calls Animate, a state machine run by qm_NowTime: 1 turns on the spot,
 * 2 sits, 3 walks, 4 hides and 5 rests for good.
 */
#include "features/children/drel_viewchild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/qm_frameclock.h"
#include "features/children/children_state.h"
#include "features/lists/lists_module.h"
#include "gamedata/drel_menu.h"
#include "graphics/dxsurface.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

namespace {

constexpr const char* kNoMinorToVisit = "目前没有未成年小孩可以探视";
constexpr const char* kNoGrownUpToTake = "目前没有成年小孩可以领回";

// These groups decide which behaviour Animate and NextWalk give the figure. ShowRecord derives the
// sprite from stage and sex; the stage 4 sprites, 10593 and 10596, belong to no group, so that
// figure just keeps turning.
bool IsInfant(int32_t sprite) { return sprite == 10590; }
bool IsSmallChild(int32_t sprite) { return sprite == 10591 || sprite == 10594; }
bool IsOlderChild(int32_t sprite) { return sprite == 10592 || sprite == 10595; }

}  // namespace

TDrel_ViewChild::TDrel_ViewChild() {
  SetBounds(180, 70, 500, 399);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("clrball3");
  Picture1 = canvas.FindPicture("clrball4");
  Picture2 = canvas.FindPicture("lote02");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(474, 9, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  PrevButton = new Tqm_Button(this);
  PrevButton->SetBounds(50, 320, 25, 25);
  PrevButton->Picture = canvas.FindPicture("map011");
  PrevButton->OnMouseDown = [this] { PrevChildClick(); };
  NextButton = new Tqm_Button(this);
  NextButton->SetBounds(160, 320, 25, 25);
  NextButton->Picture = canvas.FindPicture("map012");
  NextButton->OnMouseDown = [this] { NextChildClick(); };
}

TDrel_ViewChild::~TDrel_ViewChild() {
  // Lets the slot drop its pointer without deleting, for the case that something else deletes the
  // form; otherwise it would be deleted a second time.
  if (ChildrenState::Of(ChildrenModule::Get()).ViewChild.get() == this) ChildrenState::Of(ChildrenModule::Get()).ViewChild.release();
}

void OpenChildVisit(uint8_t mode, std::vector<VisitChildRec> all) {
  // While a window is open, a further call is ignored and its records are dropped.
  if (ChildrenState::Of(ChildrenModule::Get()).ViewChild) return;
  ChildrenState::Of(ChildrenModule::Get()).ViewChild.reset(new TDrel_ViewChild());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ChildrenState::Of(ChildrenModule::Get()).ViewChild.get());
  // Open may close the window again, so do not count on the slot being filled after this call.
  ChildrenState::Of(ChildrenModule::Get()).ViewChild->Open(mode, std::move(all));
}

// 16 stands for 100 percent, and the division drops the fraction: 5 gives 500 / 16 = 31. The value
// is not capped, so 20 gives 125.
std::string TDrel_ViewChild::IntimacyText(uint8_t v) { return std::to_string(v * 100 / 16) + " %"; }

std::string TDrel_ViewChild::VisitDateText(double when) {
  // Below 1.0 (and what is no date at all) the parent never came.
  if (!(when >= 1.0)) return "没有探视过";
  const platform::LocalDateTime t = platform::FromDateTime(when);
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

std::string TDrel_ViewChild::ParentCall() { return qm_Role1 && RoleIsMale(*qm_Role1) ? "Pa..Pa.." : "Ma..Ma.."; }

// Mode 2 keeps only stage 5 records and ends in a list menu; other modes page through the rest in
// this window. When nothing is left to show, the form closes itself, so callers must not use it
// afterwards without checking the slot.
void TDrel_ViewChild::Open(uint8_t mode, std::vector<VisitChildRec> all) {
  if (all.empty()) {
    if (mode == 1) AddNote(kNoMinorToVisit, 0);
    if (mode == 2) AddNote(kNoGrownUpToTake, 0);
    return CloseClick();
  }
  Records.clear();
  if (mode == 2) {
    std::string list;
    for (const VisitChildRec& c : all) {
      if (c.Stage != 5) continue;
      Records.push_back(c);
      // Every field is preceded by the separator, including the first: flag 1 and id 12 give
      // "@#@1@#@12@#@" followed by the name.
      list += "@#@" + std::string(c.ListFlag != 0 ? "1" : "0") + "@#@" + std::to_string(c.ChildId) + "@#@" + c.Name;
    }
    if (Records.empty()) {
      AddNote(kNoGrownUpToTake, 0);
      return CloseClick();
    }
    // The list is a local string, so it survives the closing of the form. No member may be used
    // after this line.
    CloseClick();
    return ListsModule::Get().ShowOwnMenu(117, list);
  }
  // Taken by value because the stage may change. A stage 5 child is left out only when both
  // intimacies reach 16; with 16 and 12 it stays and is shown as stage 4.
  for (VisitChildRec c : all) {
    if (c.Stage == 5) {
      if (c.FatherIntimacy >= 16 && c.MotherIntimacy >= 16) continue;
      c.Stage = 4;
    }
    Records.push_back(c);
  }
  if (Records.empty()) {
    AddNote(kNoMinorToVisit, 0);
    return CloseClick();
  }
  // Capped so that 256 records do not wrap to 0 and hide the next button. Paging itself checks
  // Records.size().
  Count = static_cast<uint8_t>(std::min<size_t>(Records.size(), 255));
  Index = 0;
  ShowRecord(Records[0].Stage, Records[0].Sex);
  RaiseServiceWindow(this, this);
  PrevButton->Visible = false;
  NextButton->Visible = Count > 1;
}

void TDrel_ViewChild::SetVisitTimes(std::vector<VisitTimeRec> times) {
  VisitTimes = std::move(times);
  // Times that come before the records are just stored; ShowRecord looks them up when it fills the
  // page.
  if (Records.empty()) return;
  FatherVisitText = LastVisitText(1, Records[0].ChildId);
  MotherVisitText = LastVisitText(2, Records[0].ChildId);
}

// The first entry with the id wins. An id without an entry gives an empty text, which differs from
// the text for a parent who never came.
std::string TDrel_ViewChild::LastVisitText(int parent, uint16_t childId) const {
  for (const VisitTimeRec& t : VisitTimes)
    if (t.ChildId == childId) return VisitDateText(parent == 1 ? t.Father : t.Mother);
  return {};
}

void TDrel_ViewChild::ShowRecord(uint8_t stage, uint8_t sex) {
  if (Index >= Records.size()) return;
  const VisitChildRec& c = Records[Index];
  // Sex 1 maps stages 1 to 4 to sprites 10590 to 10593. Sex 2 shares 10590 for stage 1 and
  // continues with 10594 to 10596. Any other value leaves the former sprite and text in place.
  if (sex == 1) {
    Sprite = 10589 + stage;
    SexText = "男";
  } else if (sex == 2) {
    Sprite = stage <= 1 ? 10590 : 10592 + stage;
    SexText = "女";
  }
  if (stage == 1) X = 120, Y = 260;
  else if (stage == 2) X = 115, Y = 270;
  else X = 115, Y = 260;
  // Walking targets for NextWalk: six fixed points for stage 1, six random ones on a common line
  // for stage 2. Later stages do not walk and need none.
  if (stage == 1) {
    Spots = {{{50, 175}, {181, 175}, {50, 252}, {181, 252}, {50, 326}, {181, 326}}};
  } else if (stage == 2) {
    for (Spot& s : Spots) s = {platform::Random(430) + 55, 417};
  }
  SpeechText = ParentCall();
  Pose = 1;
  Hidden = 0;
  // The number of times the direction must wrap before the figure stops turning. Stage 4 sets
  // none, since Animate does not count its turns.
  if (stage == 1 || stage == 2) TurnLimit = static_cast<uint8_t>(platform::Random(3) + 1);
  else if (stage == 3) TurnLimit = static_cast<uint8_t>(platform::Random(5) + 1);
  else if (stage == 4) {
    if (sex == 1) {
      Pose = 2;
      SpeechText = "我要做一位大侠";
    } else {
      SpeechText = "我是一个乖乖女";
    }
  }
  GuardianText = c.Guardian == 1 ? c.MotherName : c.FatherName;
  // A birthday beyond the last representable game time is shown as empty.
  BirthdayText = c.Birthday <= Drel_Menu::kLastGameTime ? Drel_Menu::GameDateText(c.Birthday) : "";
  FatherIntimacyText = IntimacyText(c.FatherIntimacy);
  MotherIntimacyText = IntimacyText(c.MotherIntimacy);
  FatherVisitText = LastVisitText(1, c.ChildId);
  MotherVisitText = LastVisitText(2, c.ChildId);
  Finished = 0;
  PickRunPath();
  Turns = 0;
  Frame = 0;
  // Each record starts by turning on the spot. LastSpot 0 matches no spot number, so the first
  // pick is free.
  State = 1;
  LastSpot = 0;
}

// Picks one of two routes at even odds, one crossing to the right and one to the left. Both end at
// y 589, below the form's height of 399, so the figure runs out of the window.
void TDrel_ViewChild::PickRunPath() {
  const int32_t r = platform::Random(10) + 1;
  if (r % 2 == 0) RunPath = {{{30, 0}, {500, 0}, {550, 589}}};
  else RunPath = {{{480, 0}, {0, 0}, {0, 589}}};
}

void TDrel_ViewChild::PrevChildClick() {
  if (Index < 1) return;
  --Index;
  ShowRecord(Records[Index].Stage, Records[Index].Sex);
  NextButton->Visible = true;
  if (Index == 0) PrevButton->Visible = false;
}

void TDrel_ViewChild::NextChildClick() {
  // Adding 1 before comparing avoids subtracting from the size, which would wrap for an empty
  // list.
  if (Index + 1u >= Records.size()) return;
  ++Index;
  ShowRecord(Records[Index].Stage, Records[Index].Sex);
  PrevButton->Visible = true;
  if (Index + 1u >= Records.size()) NextButton->Visible = false;
}

void TDrel_ViewChild::CloseClick() {
  if (ChildrenState::Of(ChildrenModule::Get()).ViewChild.get() == this)
    CloseServiceWindow(ChildrenState::Of(ChildrenModule::Get()).ViewChild);
  else ReleaseServiceWindow(this);
}

// Only changes what the figure would say; the text appears when SpeechShown is set, for instance
// by a click.
void TDrel_ViewChild::SitDown() {
  State = 2;
  Pose = 2;
  SitTime = qm_NowTime;
  if (IsInfant(Sprite)) SpeechText = "我要喝Ne..Ne..";
  else if (IsSmallChild(Sprite)) SpeechText = "我要学英文";
}

// Chooses the next target and restarts the walk from the current position. A small child goes from
// spot to spot for good. An infant makes five spot walks, then five free walks, then runs the
// three legs of RunPath and hides; after that it begins again with the free walks.
void TDrel_ViewChild::NextWalk() {
  const auto toSpot = [this] {
    // Rolls until the spot differs from the last one, so the figure does not stay where it is.
    int32_t k = platform::Random(6) + 1;
    while (k == LastSpot) k = platform::Random(6) + 1;
    LastSpot = static_cast<uint8_t>(k);
    TargetX = Spots[static_cast<size_t>(k - 1)].X;
    TargetY = Spots[static_cast<size_t>(k - 1)].Y;
    StartX = X, StartY = Y;
  };
  if (IsSmallChild(Sprite)) {
    toSpot();
  } else if (IsInfant(Sprite) && SpotWalks < 5) {
    toSpot();
    ++SpotWalks;
  } else if (IsInfant(Sprite) && RunMode != 0) {
    ++RunLeg;
    // Legs 1 to 3 use RunPath entries 0 to 2. The fourth call means the route is done, and
    // returning here keeps the walk setup below from running for a hidden figure.
    if (RunLeg >= 4) {
      RunMode = 0;
      Hidden = 1;
      HideTime = qm_NowTime;
      State = 4;
      return;
    }
    if (RunLeg == 3) {
      Speed = 1500;
      PlaySound("sg09", true);
    } else {
      Speed = 100;
    }
    TargetX = RunPath[RunLeg - 1u].X;
    TargetY = RunPath[RunLeg - 1u].Y + 50;
    StartX = X, StartY = Y;
  } else if (IsInfant(Sprite)) {
    TargetX = platform::Random(480) + 11;
    TargetY = platform::Random(379) + 11 + 50;
    StartX = X, StartY = Y;
    // The fifth free walk is still carried out; the run starts with the next call, on arrival.
    if (++FreeWalks >= 5) {
      RunMode = 1;
      FreeWalks = 0;
    }
  }
  Direction = Tqm_Man::DirectionTo(X, Y, TargetX, TargetY);
  Pose = 1;
  WalkStart = qm_NowTime;
}

void TDrel_ViewChild::Animate() {
  const uint32_t now = qm_NowTime;
  if (now - FrameTime > 80) {
    Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
    FrameTime = now;
  }
  if (SpeechShown && now - SpeechTime > 3000) SpeechShown = 0;
  // Rolls of 3, 6 and 9 out of 1 to 10 make the figure sit. During a run it may not sit, which
  // also means that leaving the sitting state cannot lead straight into hiding.
  const auto arrived = [this] {
    const int32_t r = platform::Random(10) + 1;
    if (r % 3 == 0 && RunMode == 0) SitDown();
    else NextWalk();
  };
  switch (State) {
    case 1:
      if (now - TurnTime <= 800) break;
      // One wrap past 7 counts as a turn. At over 800 ticks a step, a full turn of eight steps
      // takes more than 6400.
      if (++Direction > 7) {
        Direction = 0;
        if ((IsInfant(Sprite) || IsSmallChild(Sprite)) && !Finished) {
          if (++Turns >= TurnLimit) {
            Finished = 1;
            NextWalk();
            State = 3;
          }
        } else if (IsOlderChild(Sprite)) {
          if (++Turns >= TurnLimit) {
            Pose = 2;
            // No case handles state 5, so the older child stays like this until ShowRecord runs
            // again.
            State = 5;
            Direction = 4;
            SpeechText = "转得好累，不想转啦！";
            SpeechShown = 1;
            SpeechTime = now;
          }
        }
      }
      TurnTime = now;
      break;
    case 2:
      if (now - SitTime <= 3000) break;
      Direction = static_cast<uint8_t>(platform::Random(3) + 3);
      NextWalk();
      // Set after NextWalk, which leaves State alone here: its hiding branch needs RunMode, and
      // that is 0 whenever the figure sits.
      State = 3;
      SpeechText = ParentCall();
      break;
    case 3: {
      const int64_t dx = TargetX - StartX, dy = TargetY - StartY;
      // Two random targets can coincide. This must be caught before the division by the distance,
      // which would be zero.
      if (dx == 0 && dy == 0) {
        arrived();
        break;
      }
      const int64_t t = static_cast<int64_t>(now - WalkStart);
      const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      // The position is computed from the start point and elapsed time, so rounding does not add
      // up and the frame rate does not matter. With dx 30, dy 40, Speed 100 and t 500, d is 50 and
      // the figure has moved 15 and 20; at t 1000 it arrives.
      int64_t x = static_cast<int64_t>(std::trunc(StartX + static_cast<double>(dx * Speed * t) / (d * 2000)));
      int64_t y = static_cast<int64_t>(std::trunc(StartY + static_cast<double>(dy * Speed * t) / (d * 2000)));
      // Keeps x + y even: 115 and 120 become 116 and 120. The clamp must follow, as it takes back
      // a step past the target and lets the exact comparison below succeed after a late frame.
      if ((x + y) % 2 != 0) ++x;
      x = dx >= 0 ? std::min<int64_t>(x, TargetX) : std::max<int64_t>(x, TargetX);
      y = dy >= 0 ? std::min<int64_t>(y, TargetY) : std::max<int64_t>(y, TargetY);
      X = static_cast<int32_t>(x);
      Y = static_cast<int32_t>(y);
      if (X == TargetX && Y == TargetY) arrived();
      break;
    }
    case 4:
      // After more than 5000 ticks the infant reappears at its starting point with a new route.
      // RunMode must be cleared before NextWalk, or it would go on with the run.
      if (now - HideTime <= 5000) break;
      RunLeg = 0;
      FreeWalks = 0;
      Hidden = 0;
      RunMode = 0;
      X = 120, Y = 260;
      Speed = 100;
      PickRunPath();
      NextWalk();
      State = 3;
      SpeechText = "好好玩...";
      SpeechShown = 1;
      SpeechTime = now;
      break;
    default: break;
  }
}

void TDrel_ViewChild::Paint() {
  // The animation advances only when the window is painted, so a hidden window leaves the state as
  // it is.
  Animate();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  if (Picture1 != -1) canvas.DrawPicture(Picture1, Left + 28, Top + 100, true);
  if (Picture2 != -1) canvas.DrawPicture(Picture2, Left + 225, Top + 45, true);
  static const char* const kLabels[] = {"姓名:",     "性别:",     "生日:", "父亲名字:", "母亲名字:", "监护人:", "父亲对小孩的亲密度:",
                                        "母亲对小孩的亲密度:", "父亲上次探视时间:", "母亲上次探视时间:"};
  const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
    canvas.DrawText(0, Left + x, Top + y, 0, colour, 0, 250, 30, s, true);
  };
  for (int i = 0; i < 10; ++i) text(234, 60 + 25 * i, 0x001F, kLabels[i]);
  if (Index >= Records.size()) return;
  const VisitChildRec& c = Records[Index];
  text(276, 60, 0xFFFF, c.Name);
  text(276, 85, 0xFFFF, SexText);
  text(276, 110, 0xFFFF, BirthdayText);
  text(310, 135, 0xFFFF, c.FatherName);
  text(310, 160, 0xFFFF, c.MotherName);
  text(298, 185, 0xFFFF, GuardianText);
  text(394, 210, 0xFFFF, FatherIntimacyText);
  text(394, 235, 0xFFFF, MotherIntimacyText);
  text(370, 260, 0xFFFF, FatherVisitText);
  text(370, 285, 0xFFFF, MotherVisitText);
}

void TDrel_ViewChild::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
  // The figure comes after the child controls and so lies over them. While it hides, its speech is
  // left out too.
  if (Hidden) return;
  if (MainRole && DXDraw)
    MainRole->DrawRoleInWindow(Left + X, Top + Y, 0, Sprite, Pose, Direction, Frame, *DXDraw, TRect{}, 0);
  if (SpeechShown)
    WidgetCanvas().DrawText(0, X + 160, Y - 30, 0, 0xFFFF, 0, 192, 16, SpeechText, true);
}

void TDrel_ViewChild::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The box moves with the figure. A click shows the current SpeechText and starts its 3000 ticks
  // anew.
  if (x >= X + 130 && x <= X + 198 && y >= Y && y <= Y + 45) {
    SpeechShown = 1;
    SpeechTime = qm_NowTime;
  }
}
