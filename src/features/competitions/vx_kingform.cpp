/*
 * Runs two scrolling windows: one lists champion squads and lets the player register, join, leave
 * or see members, the other lists prizes to collect. Both keep TopRow as the first visible row,
 * tie it to a thumb through two conversion functions, and use the same row geometry for drawing
 * and clicking. Squad and prize numbers start at 1, with 0 for none. Input comes back through
 * dialog callbacks that can run after the list or the window has changed, so state is looked up
 * again there before a request is sent.
 */
#include "features/competitions/vx_kingform.h"

#include <algorithm>
#include <functional>

#include "features/competitions/competitions_state.h"
#include "features/lists/lists_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/contest.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

// Counts the names that are filled in, wherever they stand, so gaps between members do no harm.
int32_t ChampionTeamRecord::MemberCount() const {
  return static_cast<int32_t>(std::count_if(Members.begin(), Members.end(), [](const std::string& m) { return !m.empty(); }));
}

// Maps the thumb's travel onto the rows that can be scrolled past. With a range of 42 to 345, 30
// entries and 10 rows, thumb 345 gives 303 * 20 / 303 = 20, the last possible top, and thumb 193
// gives 9 after rounding down. The early return also keeps the divisor above zero.
int32_t ChampionTopOfThumb(int32_t thumb, int32_t lowest, int32_t highest, int32_t count, int32_t rows) {
  if (count <= rows || highest <= lowest) return 0;
  return (thumb - lowest) * (count - rows) / (highest - lowest);
}

// The reverse mapping, also rounded down, so the two are not exact inverses: in the same example
// top 9 puts the thumb at 178, which would read back as 8. Scrolling by arrows therefore changes
// the row first and derives the thumb from it.
int32_t ChampionThumbOfTop(int32_t top, int32_t lowest, int32_t highest, int32_t count, int32_t rows) {
  if (count <= rows) return lowest;
  return lowest + (highest - lowest) * top / (count - rows);
}

namespace {

std::string KingOwnName() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Name : std::string();
}

// Sets the text dialog's editor limit (the dialog's usual limit is 16).
void KingEditorLimit(int32_t bytes) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(bytes);
}

// The typed text cleaned of banned words.
std::string KingCleaned(const std::string& text) {
  return qm_ControlForm ? qm_ControlForm->FilterBannedWords(text, Tqm_ControlForm::UpperCaseText(text)) : text;
}

// The close buttons' way out: the window leaves its global at once and is
// freed by the window manager at its next tick (the button pressed is one
// of its children).
template <class T>
void KingWindowHandedOver(OwnedForm<T>& global) {
  if (!global) return;
  T* form = global.release();
  if (qm_Cursor) qm_Cursor->Reset();
  // Without a manager there is no later tick to free the window, so it is deleted here.
  if (!qm_MenuHandler) {
    delete form;
    return;
  }
  qm_MenuHandler->RemoveHideForm(form);
  qm_MenuHandler->AddOwnedForm(form);
}

// The close, arrow and thumb parts both windows share: the close button at
// (closeX, 5), the arrows at (arrowX, 32) and (arrowX, downY) scrolling by
// one row, the thumb "cser_2" at thumbX moving between 42 and thumbHigh.
// Answers the thumb (the children are freed with the window).
Tqm_ScrollButton* KingScrollParts(Tqm_Form& w, TSimpleEvent onClose, const std::function<void(int32_t)>& scroll,
                                  TSimpleEvent onThumbMove, int32_t closeX, int32_t arrowX, int32_t downY,
                                  int32_t thumbX, int32_t thumbHigh) {
  auto* close = new Tqm_CloseButton(&w);
  close->SetBounds(closeX, 5, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = std::move(onClose);
  Tqm_Button* up = NewPictureButton(&w, "scr007", arrowX, 32, 12, 12);
  // Each arrow keeps its own copy of scroll, because the parameter is a reference that need not
  // outlive this call.
  up->OnMouseDown = [scroll] { scroll(-1); };
  Tqm_Button* down = NewPictureButton(&w, "scr008", arrowX, downY, 12, 12);
  down->OnMouseDown = [scroll] { scroll(1); };
  auto* thumb = new Tqm_ScrollButton(&w);
  thumb->SetBounds(thumbX, 42, 15, 27);
  thumb->Picture = WidgetCanvas().FindPicture("cser_2");
  thumb->Orientation = 1;
  thumb->SetMinPos(42);
  thumb->SetMaxPos(thumbHigh);
  thumb->OnMove = std::move(onThumbMove);
  return thumb;
}

// All four edges count as inside, so a row from y to y + 16 is 17 pixels high.
bool KingInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

TVX_KingForm::TVX_KingForm() {
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  LoadBorder2();
  Picture = WidgetCanvas().FindPicture("cser_1");
  CserPicture = WidgetCanvas().FindPicture("cser_3");
  LinePicture = WidgetCanvas().FindPicture("Life07");
  LockPicture = WidgetCanvas().FindPicture("seaf75");
  Thumb = KingScrollParts(
      *this, [] { KingWindowHandedOver(CompetitionsState::Of(CompetitionsModule::Get()).KingForm); }, [this](int32_t step) { ScrollBy(step); },
      [this] { ThumbMoved(); }, 452, 455, 370, 453, 345);
}

void TVX_KingForm::ThumbMoved() { TopRow = ChampionTopOfThumb(Thumb->Top, 42, 345, kSquads, RowsShown); }

// TopRow stays between 0 and the last top that still fills the window; a step beyond either end
// leaves it alone and just puts the thumb back in place.
void TVX_KingForm::ScrollBy(int32_t step) {
  if (step < 0 && TopRow > 0) --TopRow;
  if (step > 0 && TopRow < kSquads - RowsShown) ++TopRow;
  Thumb->Top = ChampionThumbOfTop(TopRow, 42, 345, kSquads, RowsShown);
}

void TVX_KingForm::Refresh() {
  // Set before the window comes up, since drawing, clicking and scrolling all take their row count
  // from it.
  RowsShown = kRows;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  else SetVisible(true);
}

int32_t TVX_KingForm::OwnSquad() const {
  const std::string name = KingOwnName();
  // An empty name must be turned away here, or it would match the first unused member place and
  // report a squad the player is not in. The result 0 thus covers an unknown player, a list not
  // yet set and a player in no squad.
  if (name.empty() || !Squads) return 0;
  for (int32_t n = 1; n <= kSquads; ++n)
    for (const std::string& m : Squad(n).Members)
      if (m == name) return n;
  return 0;
}

void TVX_KingForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(CserPicture, Left + 24, Top + 40, true);
  c.DrawText(2, Left + 185, Top + 15, 0, 0x07FF, 0, 320, 20, "冠军王报名选单", true);
  const std::pair<int32_t, const char*> heads[] = {{45, "密码"}, {110, "队长名称"}, {260, "队伍成员"}, {380, "目前人数"}};
  for (const auto& [x, text] : heads) c.DrawText(0, Left + x, Top + 55, 1, 0xFE04, 0, 320, 20, text, true);
  const char* labels[] = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};
  for (int32_t i = 0; i < 4; ++i) {
    c.DrawText(0, Left + 52 + 114 * i, Top + 404, 1, 0x07E0, 0, 320, 20, labels[i], true);
    c.DrawPictureRect(LinePicture, Left + 52 + 114 * i, Top + 422, TRect{0, 0, 80, 2}, true);
  }
}

void TVX_KingForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (Squads) {
    Tqm_WidgetCanvas& c = WidgetCanvas();
    // Recounted at each draw with a list. Register relies on this number for its full check, so it
    // works with the count of the last draw.
    SquadCount = 0;
    for (const ChampionTeamRecord& s : *Squads)
      if (s.Listed()) ++SquadCount;
    const int32_t own = OwnSquad();
    const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
    for (int32_t j = 0; j < RowsShown; ++j) {
      const int32_t n = TopRow + j + 1;
      if (n > kSquads) break;
      const int32_t y = 80 + 21 * j;
      const ChampionTeamRecord& s = Squad(n);
      const bool under = KingInside(mx, my, 45, y, 450, y + 16);
      const uint16_t text = under ? 0xFFE0 : 0xFFFF;
      const std::string number = std::to_string(n) + ".";
      // Right-aligned at 8 pixels a character: "5." starts at 56 and "12." at 48, and both end at
      // 72.
      c.DrawText(0, Left + 72 - 8 * static_cast<int32_t>(number.size()), Top + y, 0, text, under ? 0xF800 : 0, 320, 20,
                 number, !under);
      // An unlisted squad still shows its number, which keeps row position and squad number in
      // step for clicks.
      if (!s.Listed()) continue;
      if (s.HasPassword) c.DrawPicture(LockPicture, Left + 36, Top + y, true);
      // The row under the mouse takes precedence over the player's own squad. A back colour of 0
      // stands for none, which the last argument of the draw calls below reflects.
      const uint16_t back = under ? 0xF800 : n == own ? 0x001F : 0x0000;
      c.DrawText(0, Left + 91, Top + y, 0, text, back, 320, 20, s.Members[0], back == 0);
      // 19 bytes hold a 16-byte name and the three dots; anything longer is cut.
      const std::string second = (s.Members[1] + "...").substr(0, 19);
      if (!under) c.DrawText(0, Left + 242, Top + y, 0, text, back, 170, 20, second, back == 0);
      const std::string count = std::to_string(s.MemberCount()) + "/10";
      c.DrawText(0, Left + 426 - 8 * static_cast<int32_t>(count.size()), Top + y, 0, text, under ? 0xF800 : 0, 320, 20,
                 count, !under);
      if (!under) continue;
      // The hovered row unfolds its members downwards, skipping empty places: if places 1, 2 and 4
      // are filled, they land at y, y + 21 and y + 42.
      int32_t yy = y;
      for (size_t m = 1; m < s.Members.size(); ++m) {
        if (s.Members[m].empty()) continue;
        c.DrawText(0, Left + 242, Top + yy, 0, 0xFFE0, 0xF800, 170, 20, s.Members[m], false);
        yy += 21;
      }
    }
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TVX_KingForm::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t wx = x - Left, wy = y - Top;
  // Rows repeat every 21 pixels but react on 17, so a click in the gap between two does nothing.
  // With TopRow 5, a click at window height 105 hits j = 1 and asks for squad 7.
  for (int32_t j = 0; j < RowsShown; ++j)
    if (KingInside(wx, wy, 45, 80 + 21 * j, 450, 96 + 21 * j)) return JoinTeam(TopRow + j + 1);
  for (int32_t i = 0; i < 4; ++i) {
    if (!KingInside(wx, wy, 52 + 114 * i, 404, 127 + 114 * i, 424)) continue;
    switch (i) {
      case 0: return Register();
      case 1: return JoinTeam(0);
      case 2: return Leave();
      default: return ShowMembers();
    }
  }
}

void TVX_KingForm::Register() {
  if (!Squads) return;
  if (SquadCount >= kSquads) return AddNote("队伍已满", 0);
  const Tqm_Man* own = OwnMan();
  const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
  if (!own || !group) return AddNote("你尚未组队无法报名", 0);
  // A group member who is not the leader gets no note; just the leader goes on to the size check,
  // which needs at least four members.
  if (group->LeaderId != static_cast<uint32_t>(own->Id)) return;
  if (group->MemberCount < 4) return AddNote("人数不对", 0);
  for (const ChampionTeamRecord& s : *Squads)
    if (s.Listed() && s.Members[0] == own->Name) return AddNote("已报名过..", 0);
  AskTextPlain("请输入密码,(空白将不设定密码)", [this](bool ok, const std::string& text) {
    // The dialog is shared, so its usual limit is put back first, before any of the early returns
    // below.
    KingEditorLimit(16);
    const std::string password = KingCleaned(text);
    // The cleaned text is what gets measured and sent. An empty one registers at once without a
    // password, while any other is first shown for confirmation.
    if (!ok || password.size() > 8) return;
    if (password.empty()) {
      if (qm_MsgSender) SendChampionSquadRegister(*qm_MsgSender, "");
      return;
    }
    SetVisible(false);
    AskOkCancel(0, "确定将密码设定为: 「" + password + "」？", [this, password](uint8_t answer, int32_t) {
      // The window may have been closed while the question was open, so it is shown again just if
      // the global still holds it. The answer is sent either way.
      if (CompetitionsState::Of(CompetitionsModule::Get()).KingForm.get() == this) SetVisible(true);
      if (answer == 1 && qm_MsgSender) SendChampionSquadRegister(*qm_MsgSender, password);
    });
  });
  // Set after the dialog was opened, because the helper has no effect while there is no editor to
  // limit.
  KingEditorLimit(8);
}

// Squad 0 means the captain's name is still to be asked; the answer is turned into a number and
// comes back through this same method, so all the checks run again for the squad found. A click on
// an unlisted row ends silently.
void TVX_KingForm::JoinTeam(int32_t squad) {
  if (!Squads || squad < 0 || squad > kSquads) return;
  if (qm_GroupManager && qm_GroupManager->OwnGroup()) return AddNote("组队状况下,不能使用此指令", 0);
  if (squad >= 1 && !Squad(squad).Listed()) return;
  if (OwnSquad() != 0) return AddNote("已报名过..", 0);
  if (squad == 0) {
    AskTextPlain("请输入队长名称", [this](bool ok, const std::string& leader) {
      if (!ok) return;
      int32_t found = 0;
      // The search runs to the end, so if two squads had the same captain name the later one would
      // be taken.
      for (int32_t n = 1; n <= kSquads; ++n)
        if (Squad(n).Listed() && Squad(n).Members[0] == leader) found = n;
      if (found == 0) return AddNote("无此队伍,请输入正确的队长名称", 0);
      JoinTeam(found);
    });
    KingEditorLimit(16);
    return;
  }
  const ChampionTeamRecord& s = Squad(squad);
  if (s.MemberCount() >= 10) return AddNote("队伍已满", 0);
  if (!s.HasPassword) {
    if (qm_MsgSender) SendChampionSquadJoin(*qm_MsgSender, static_cast<uint8_t>(squad), "");
    return;
  }
  // Kept in the window for the password callback, which runs when this call and its parameter are
  // gone.
  WaitingSquad = squad;
  AskTextPlain("请输入密码", [this](bool ok, const std::string& text) {
    KingEditorLimit(16);
    const std::string password = KingCleaned(text);
    if (ok && password.size() <= 8 && qm_MsgSender)
      SendChampionSquadJoin(*qm_MsgSender, static_cast<uint8_t>(WaitingSquad), password);
  });
  KingEditorLimit(8);
}

void TVX_KingForm::Leave() {
  const int32_t squad = OwnSquad();
  if (squad != 0 && qm_MsgSender) SendChampionSquadLeave(*qm_MsgSender, static_cast<uint8_t>(squad));
}

void TVX_KingForm::ShowMembers() {
  const int32_t squad = OwnSquad();
  if (squad == 0) return AddNote("你尚未加入队伍", 0);
  std::string text;
  // Names are laid out in fields of 16 bytes, so a 3-byte name gets 13 spaces after it. A name of
  // 16 bytes or more gets none.
  for (const std::string& m : Squad(squad).Members)
    if (!m.empty()) text += m + std::string(m.size() < 16 ? 16 - m.size() : 0, ' ');
  ListsModule::Get().ShowChoiceList(0, 20, text);
  // Comes last because the window gives up its global here; the member text has been built and
  // passed on by then.
  KingWindowHandedOver(CompetitionsState::Of(CompetitionsModule::Get()).KingForm);
}

TVX_KingBox::TVX_KingBox() {
  SetBounds(280, 120, 290, 340);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("child02");
  Thumb = KingScrollParts(
      *this, [] { KingWindowHandedOver(CompetitionsState::Of(CompetitionsModule::Get()).KingBox); }, [this](int32_t step) { ScrollBy(step); },
      [this] { ThumbMoved(); }, 262, 260, 302, 260, 264);
}

void TVX_KingBox::ThumbMoved() { TopRow = ChampionTopOfThumb(Thumb->Top, 42, 264, EntryCount, kRows); }

// Gives null for entry 0, for entries past the end and when no list is set, which is what ends the
// draw loop and makes a click on a bare row harmless.
const ChampionPrizeRow* TVX_KingBox::Entry(int32_t e) const {
  if (!Prizes || e < 1 || e > static_cast<int32_t>(Prizes->size())) return nullptr;
  return &(*Prizes)[static_cast<size_t>(e - 1)];
}

void TVX_KingBox::Show(int32_t count) {
  EntryCount = count;
  // A negative count becomes zero rows, so the loops over the rows simply do not run.
  RowsShown = TopRow + kRows > count ? std::max(count, 0) : kRows;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  else SetVisible(true);
}

void TVX_KingBox::ScrollBy(int32_t step) {
  if (step < 0 && TopRow > 0) --TopRow;
  // With fewer entries than rows the right side is negative, so a short list cannot be scrolled
  // down.
  if (step > 0 && TopRow < EntryCount - kRows) ++TopRow;
  Thumb->Top = ChampionThumbOfTop(TopRow, 42, 264, EntryCount, kRows);
}

void TVX_KingBox::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 50, Top + 15, 0, 0xFC00, 0, 320, 20, "请选择欲提领物品", true);
}

void TVX_KingBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int32_t j = 0; j < RowsShown; ++j) {
    const int32_t e = TopRow + j + 1;
    const ChampionPrizeRow* p = Entry(e);
    if (!p) break;
    const int32_t y = 80 + 21 * j;
    const bool under = KingInside(mx, my, 45, y, 260, y + 16);
    const std::string number = std::to_string(e) + ".";
    c.DrawText(0, Left + 42 - 8 * static_cast<int32_t>(number.size()), Top + y, 0, 0x0841, 0, 320, 20, number, true);
    c.DrawText(0, Left + 50, Top + y, 0, under ? 0xFFE0 : 0x0841, under ? 0xF800 : 0, 320, 20, p->Name, !under);
    c.DrawText(0, Left + 210, Top + y, 0, under ? 0xFFE0 : 0x0841, under ? 0xF800 : 0, 320, 20,
               "x" + std::to_string(p->Count), !under);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TVX_KingBox::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  const int32_t wx = x - Left, wy = y - Top;
  for (int32_t j = 0; j < RowsShown; ++j)
    if (KingInside(wx, wy, 45, 80 + 21 * j, 260, 96 + 21 * j)) return TakeRow(j);
}

void TVX_KingBox::TakeRow(int32_t row) {
  Selected = TopRow + row + 1;
  const ChampionPrizeRow* p = Entry(Selected);
  if (!p || p->ItemId == 0) return;
  // The item id is remembered rather than the row, because the list can change while the amount is
  // being typed; TakeAnswer finds the entry again by this id.
  ChosenItem = p->ItemId;
  AskText("  请输入数量 1.." + std::to_string(p->Count), 0, [](bool ok, int32_t number) {
    // Goes through the global instead of capturing this window, which may be gone by the time the
    // dialog is answered.
    if (CompetitionsState::Of(CompetitionsModule::Get()).KingBox) CompetitionsState::Of(CompetitionsModule::Get()).KingBox->TakeAnswer(ok, number);
  });
  KingEditorLimit(3);
}

void TVX_KingBox::TakeAnswer(bool ok, int32_t number) {
  KingEditorLimit(16);
  // Looked up anew so that the amount is checked against the present count: with 3 left, an answer
  // of 5 brings the note and no request. If the item is no longer listed, the answer is dropped
  // silently.
  const ChampionPrizeRow* found = nullptr;
  for (int32_t e = 1; e <= static_cast<int32_t>(Prizes ? Prizes->size() : 0) && !found; ++e)
    if (Entry(e)->ItemId == ChosenItem) found = Entry(e);
  if (!found) return;
  if (!ok || number < 1 || number > found->Count) return AddNote("请输入正确数字", 0);
  if (qm_MsgSender) SendChampionPrizeTake(*qm_MsgSender, found->ItemId, static_cast<uint16_t>(number));
}

void CloseKingBox() {
  // May be called with no prize window open. Otherwise the cursor is reset before the window goes,
  // in the same order as on the close button's path.
  if (!CompetitionsState::Of(CompetitionsModule::Get()).KingBox) return;
  if (qm_Cursor) qm_Cursor->Reset();
  FreeManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).KingBox);
}
