/*
 * Lets the captain hand out posts and sends the result. OpenAllotWork stores and registers the
 * window, and Show fills the post lists from the ship's parts. A row button opens the drop-down
 * list, whose click comes back through PostPicked with an index into FreePosts. Posts are kept as
 * display names until Confirm turns them into codes, so PostName, PostCode and the names built in
 * Show must agree. The window and its list find each other and the crew through the shared sea
 * state, which is why its pointers are tested at each entry.
 */
#include "features/sea/drel_allotwork.h"

#include <algorithm>

#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/sailing.h"
#include "ui/qm_dialogform.h"

namespace {

std::string AllotNumeral(int32_t n) {
  // A number outside 1..10 gives an empty string rather than reading past the numeral table.
  return n >= 1 && n <= 10 ? std::string(gamedata::ChineseNumerals[static_cast<size_t>(n)]) : std::string();
}

const TDrel_Sailor* AllotCrew(int32_t i) {
  // Gives null without a sailing panel or for a place outside 1..7. The pointer goes into the
  // panel's own crew table, so it must not be kept after the panel is gone.
  return SeaState::Of(SeaModule::Get()).qm_CtrlBoat && i >= 1 && i <= 7 ? &SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Crew[static_cast<size_t>(i)]
                                                          : nullptr;
}

bool AllotHasMember(int32_t i) {
  const TDrel_Sailor* s = AllotCrew(i);
  // An Id of 0 marks an empty crew place.
  return s && s->Id != 0;
}

}  // namespace

// ---- the post list ------------------------------------------------------------------------

TDrel_AllotWorkPop::TDrel_AllotWorkPop() {
  SetBounds(185, 127, 101, Height);
  if (UpButton) UpButton->SetBounds(85, 4, 15, 15);
  if (DownButton) DownButton->SetBounds(85, 180, 15, 15);
  if (Thumb) Thumb->SetBounds(88, 20, 10, 10);
}

int32_t TDrel_AllotWorkPop::RowAt(int32_t x, int32_t y, int32_t fromX) const {
  for (int32_t j = 0; j < ShownRows; ++j) {
    // Rows are 20 pixels apart but 16 high, so the 4 pixels between two rows hit nothing. With Top
    // at 127, row 2 takes y from 189 to 204.
    const int32_t top = Top + 22 + 20 * j;
    if (x >= fromX && x < Left + 85 && y >= top && y < top + 16) return j;
  }
  return -1;
}

void TDrel_AllotWorkPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler || !SeaState::Of(SeaModule::Get()).AllotWork) return;
  // The event's own coordinates are ignored; the handler's mouse position is in the screen
  // coordinates that RowAt compares with.
  const int32_t j = RowAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY, Left + 4);
  // A click on a shown row below the last post still gives an index here; PostPicked drops it by
  // its range test.
  if (j >= 0) SeaState::Of(SeaModule::Get()).AllotWork->PostPicked(TopIndex + j);
}

void TDrel_AllotWorkPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 80, 199}, false);
  c.DrawPictureRect(Picture, Left + 80, Top, TRect{119, 0, 140, 199}, false);
  c.DrawPictureRect(TrackPicture, Left + 88, Top + 20, TRect{0, 0, 10, 150}, true);
  c.DrawPictureRect(TrackPicture, Left + 88, Top + 170, TRect{0, 286, 10, 296}, true);
  const int32_t lit = RowAt(handler.MouseX, handler.MouseY, Left + 5);
  for (int32_t j = 0; j < ShownRows && SeaState::Of(SeaModule::Get()).AllotWork; ++j) {
    const size_t e = static_cast<size_t>(TopIndex + j);
    if (e >= SeaState::Of(SeaModule::Get()).AllotWork->FreePosts.size()) break;
    const std::string& name = SeaState::Of(SeaModule::Get()).AllotWork->FreePosts[e];
    const int32_t y = Top + 22 + 20 * j;
    if (j == lit) {
      c.DrawText(0, Left + 5, y, 0, 0x07E0, 0xF800, 128, 15, name, false);
      const uint8_t code = TDrel_AllotWork::PostCode(name);
      // For a code below 10 this subtraction wraps to a huge value, so the code test must stay
      // ahead of the index test. Gun deck 3 has code 12 and reads GunParts[2].
      const size_t gun = static_cast<size_t>(code) - 10;
      if (code >= 10 && code <= 16 && SeaState::Of(SeaModule::Get()).qm_CtrlBoat &&
          gun < SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunParts.size())
        c.DrawText(0, Left + 75, y, 0, 0x0841, 0xFFE0, 128, 15,
                   SeaState::Of(SeaModule::Get()).qm_CtrlBoat->PartName(SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunParts[gun]), false);
    } else {
      c.DrawText(0, Left + 5, y, 0, 0x001F, 0, 128, 15, name, true);
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the window -----------------------------------------------------------------------------

std::string TDrel_AllotWork::PostName(uint8_t p) {
  // Each kind of post has its own code range, with the number counted from the range's start: 3 is
  // mast 3, 12 is gun deck 3 and 21 is repair room 2.
  if (p >= 1 && p <= 5) return "第" + AllotNumeral(p) + "桅杆";
  if (p >= 10 && p <= 16) return "第" + AllotNumeral(p - 9) + "炮舱";
  if (p >= 20 && p <= 26) return "第" + AllotNumeral(p - 19) + "修复室";
  return {};
}

uint8_t TDrel_AllotWork::PostCode(const std::string& name) {
  const std::string first = "第";
  // Standby does not begin with this character and so ends here with 0, the code that Confirm
  // takes as no post.
  if (name.size() < first.size() + 2 || name.compare(0, first.size(), first) != 0) return 0;
  // The numeral is cut out as two bytes, one character in a double-byte Chinese code page. The
  // rest of the name must then match a post word exactly.
  const int32_t n = Drel_SeaBoat::NumeralIndex(name.substr(first.size(), 2));
  if (n <= 0) return 0;
  const std::string word = name.substr(first.size() + 2);
  if (word == "桅杆") return static_cast<uint8_t>(n);
  if (word == "炮舱") return static_cast<uint8_t>(n + 9);
  if (word == "修复室") return static_cast<uint8_t>(n + 19);
  return 0;
}

TDrel_AllotWork::TDrel_AllotWork(uint8_t kind) : Kind(kind) {
  SetBounds(230, 25, 330, 489);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("seaf07");
  RowPicture = c.FindPicture("yes003");
  OkButton = NewPictureButton(this, "seaf11", 80, 387, 64, 28);
  OkButton->OnMouseDown = [this] { Confirm(); };
  ResetButton = NewPictureButton(this, "seaf12", 190, 387, 64, 28);
  ResetButton->OnMouseDown = [this] { Reset(); };
  if (kind == 2) {
    CloseButton = new Tqm_CloseButton(this);
    CloseButton->SetBounds(306, 1, 23, 23);
    CloseButton->Picture = c.FindPicture("seaf08");
    CloseButton->OnMouseDown = [] { CloseAllotWork(); };
  } else {
    // Before a departure OK is the window's only way out: Esc presses it, as
    // the close buttons' tag makes it do.
    OkButton->Tag = 9;
  }
  for (int32_t i = 2; i <= 7; ++i) {
    // Buttons are made once, for the members present now; a member who joins while the window is
    // open gets a name and a row but no button.
    if (!AllotHasMember(i)) continue;
    Tqm_Button* b = NewPictureButton(this, "ivt005", 264, 100 + 40 * (i - 2), 20, 17);
    b->OnMouseDown = [this, i] { RowPress(i); };
    RowButtons[static_cast<size_t>(i)] = b;
  }
  PostPop = new TDrel_AllotWorkPop();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(PostPop);
}

TDrel_AllotWork::~TDrel_AllotWork() {
  // When the form is deleted from elsewhere while the sea state still owns it, the pointer has to
  // be released. A reset here would delete the window a second time.
  if (SeaState::Of(SeaModule::Get()).AllotWork.get() == this) SeaState::Of(SeaModule::Get()).AllotWork.release();
  FreeManagedForm(PostPop);
}

void TDrel_AllotWork::Show() {
  std::array<int32_t, 10> counters{};
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) {
    for (const std::string& id : SeaState::Of(SeaModule::Get()).qm_CtrlBoat->PartIds) {
      // The tens of the part id give its family: 1 mast, 2 gun deck, 5 repair room. Parts 11, 21,
      // 23 become mast 1, gun deck 1 and gun deck 2. The counters run per family in the order of
      // PartIds.
      const int32_t family = std::atoi(id.c_str()) / 10;
      if (family != 1 && family != 2 && family != 5) continue;
      const int32_t n = ++counters[static_cast<size_t>(family)];
      std::string name;
      if (family == 1) name = "第" + AllotNumeral(n) + "桅杆";
      else if (n < 8) name = "第" + AllotNumeral(n) + (family == 2 ? "炮舱" : "修复室");
      if (name.empty()) continue;
      FreePosts.push_back(name);
      AllPosts.push_back(name);
    }
  }
  // Standby has to be the last entry of AllPosts, since Confirm recognises it by that place. Show
  // appends to both lists without clearing them, so it may run once per window.
  FreePosts.push_back(kStandby);
  AllPosts.push_back(kStandby);
  for (int32_t i = 2; i <= 7; ++i) {
    const TDrel_Sailor* s = AllotCrew(i);
    if (s && s->Id != 0 && s->Post != 0) RowPosts[static_cast<size_t>(i)] = PostName(s->Post);
  }
  ShowSeaForm(this);
}

void TDrel_AllotWork::RowPress(int32_t i) {
  // The list reports just an index, so the row it was opened for is remembered here for
  // PostPicked.
  CurrentRow = static_cast<uint8_t>(i);
  if (!PostPop) return;
  PostPop->SetItemCount(static_cast<int32_t>(FreePosts.size()));
  PostPop->Popup(Left + 185, Top + 120 + 40 * (i - 2));
}

void TDrel_AllotWork::PostPicked(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= FreePosts.size() || CurrentRow < 2 || CurrentRow > 7) return;
  // The name is copied before the list is rebuilt, because the index counts in FreePosts as it was
  // when shown.
  RowPosts[CurrentRow] = FreePosts[static_cast<size_t>(index)];
  // Starting again from AllPosts gives back the post this row held before. If a row changes from
  // mast 1 to mast 2, mast 1 is free again and mast 2 leaves the list. Standby is never taken out,
  // so several members can have it.
  RestoreFreePosts();
  for (int32_t i = 2; i <= 7; ++i) {
    const std::string& post = RowPosts[static_cast<size_t>(i)];
    if (!AllotHasMember(i) || post.empty() || post == kStandby) continue;
    const auto it = std::find(FreePosts.begin(), FreePosts.end(), post);
    if (it != FreePosts.end()) FreePosts.erase(it);
  }
  if (PostPop) {
    PostPop->TopIndex = 0;
    PostPop->SetItemCount(static_cast<int32_t>(FreePosts.size()));
  }
}

void TDrel_AllotWork::Reset() {
  // Nothing is sent here; the cleared rows count as standby when Confirm runs.
  RestoreFreePosts();
  for (std::string& p : RowPosts) p.clear();
}

void TDrel_AllotWork::Confirm() {
  std::vector<CrewPost> posts;
  for (int32_t i = 2; i <= 7; ++i) {
    if (!AllotHasMember(i)) continue;
    std::string& post = RowPosts[static_cast<size_t>(i)];
    if (post.empty()) post = kStandby;
    const auto it = std::find(AllPosts.begin(), AllPosts.end(), post);
    // Skips standby, the last entry, and a name the ship does not have; such members are not in
    // the message.
    if (it == AllPosts.end() || it + 1 == AllPosts.end()) continue;
    if (const uint8_t code = PostCode(post)) posts.emplace_back(AllotCrew(i)->Id, code);
  }
  const uint32_t captain = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId : 0;
  bool mast = false, gun = false, repair = false;
  // The captain gets the first entry of each kind still in FreePosts. With mast 2, mast 3 and gun
  // deck 1 left, he takes codes 2 and 10. Standby has code 0 and picks no flag.
  for (const std::string& post : FreePosts) {
    const uint8_t code = PostCode(post);
    bool* taken = code >= 1 && code <= 5 ? &mast : code >= 10 && code <= 16 ? &gun : code >= 20 ? &repair : nullptr;
    if (!taken || *taken) continue;
    *taken = true;
    posts.emplace_back(captain, code);
  }
  if (qm_MsgSender) SendCrewPosts(*qm_MsgSender, posts);
  if (Kind == 1) {
    AskOkCancel(0, "确定要出海吗？", [](uint8_t answer, int32_t) {
      const bool yes = answer == 1;
      // The answer comes later, when the window may already be closed, so it is looked up again
      // instead of capturing this.
      if (SeaState::Of(SeaModule::Get()).AllotWork) SeaState::Of(SeaModule::Get()).AllotWork->DepartAnswer(yes);
    });
  } else {
    CloseAllotWork();
  }
}

void TDrel_AllotWork::DepartAnswer(bool yes) {
  // Closing retires this very window, so no member may be used after this call.
  CloseAllotWork();
  if (qm_MsgSender) SendSetOut(*qm_MsgSender, yes ? 1 : 2);
}

void TDrel_AllotWork::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int32_t i = 2; i <= 7; ++i) {
    if (!AllotHasMember(i)) continue;
    const int32_t k = i - 2;
    // The frame of a row is joined from two cuts of one picture, 70 and 31 pixels wide, which
    // gives 101, the width of the drop-down list.
    c.DrawPictureRect(RowPicture, Left + 185, Top + 95 + 40 * k, TRect{0, 0, 70, 32}, true);
    c.DrawPictureRect(RowPicture, Left + 255, Top + 95 + 40 * k, TRect{127, 0, 158, 32}, true);
    c.DrawText(0, Left + 194, Top + 103 + 40 * k, 0, 0xFFE0, 0, 148, 20, RowPosts[static_cast<size_t>(i)], true);
  }
  c.DrawText(0, Left + 132, Top + 70, 0, 0x0841, 0, 148, 20, "分配工作", true);
}

void TDrel_AllotWork::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  for (int32_t i = 2; i <= 7; ++i)
    if (AllotHasMember(i))
      WidgetCanvas().DrawText(0, Left + 55, Top + 105 + 40 * (i - 2), 0, 0x001F, 0, 448, 20, AllotCrew(i)->Name, true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void OpenAllotWork(uint8_t kind) {
  if (SeaState::Of(SeaModule::Get()).AllotWork) return;
  // The window is put into the sea state before Show, as the list and the callbacks reach it from
  // there.
  SeaState::Of(SeaModule::Get()).AllotWork.reset(new TDrel_AllotWork(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).AllotWork.get());
  SeaState::Of(SeaModule::Get()).AllotWork->Show();
}

void CloseAllotWork() {
  if (!SeaState::Of(SeaModule::Get()).AllotWork) return;
  TDrel_AllotWork* w = SeaState::Of(SeaModule::Get()).AllotWork.get();
  // The list is a separate form and goes first. Clearing the pointer keeps the window's destructor
  // from freeing it again.
  if (w->PostPop) RetireSeaFormNow(w->PostPop), w->PostPop = nullptr;
  RetireSeaForm(SeaState::Of(SeaModule::Get()).AllotWork);
}
