/*
 * Implements two modal windows: the invitation to join an organisation and the paged list of
 * members on line. The invitation's Open splits the incoming text into the inviter and a
 * fixed-layout record, which TOrgInviteRecord::Read decodes for Paint. Its two buttons go through
 * Answer, which closes the window and then reports the choice. The member list decodes its payload
 * into three parallel vectors and shows nine rows at a time; a click on a row starts a talk with
 * that player. Both windows are held by OrgState and are freed on leaving, so nothing may touch
 * their members afterwards.
 */
#include "features/org/qm_askjoinorgform.h"

#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "features/org/qm_orgruleform.h"
#include "features/sea/sea_module.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_controlform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// A length byte and up to capacity bytes at offset, the length held to the
// capacity; bytes past the record read as zero.
std::string InviteField(std::string_view record, size_t offset, size_t capacity) {
  if (offset >= record.size()) return {};
  const size_t length = std::min<size_t>(static_cast<uint8_t>(record[offset]), capacity);
  // The offset is inside the record here, so offset + 1 is at most its size and substr cannot
  // throw; a text that runs past the end is cut there.
  return std::string(record.substr(offset + 1, length));
}

// Reads a little-endian number: the bytes 10 27 00 00 (hex) give 10000. Bytes beyond the record
// count as zero.
int64_t InviteNumber(std::string_view record, size_t offset, size_t size) {
  uint64_t v = 0;
  for (size_t i = 0; i < size; ++i)
    if (offset + i < record.size()) v |= static_cast<uint64_t>(static_cast<uint8_t>(record[offset + i])) << (8 * i);
  // Four-byte values pass through int32_t to keep their sign: FF FF FF FF becomes -1 and not
  // 4294967295.
  return size == 4 ? static_cast<int64_t>(static_cast<int32_t>(v)) : static_cast<int64_t>(v);
}

// x and y are used as given, without Left and Top, so the callers' coordinates have to be adjusted
// if the window's bounds change.
void InviteText(int32_t x, int32_t y, int32_t wrap, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, 0xFFFF, 0, wrap, 20, text, true);
}

}  // namespace

TOrgInviteRecord TOrgInviteRecord::Read(std::string_view bytes) {
  const std::string_view record = bytes.substr(0, std::min(bytes.size(), kSize));
  TOrgInviteRecord r;
  r.Name = InviteField(record, 0, 20);
  // Each member takes 17 bytes, a length and 16 characters. Fifteen of them from offset 21 end at
  // 276, where the first figure starts.
  for (size_t i = 0; i < r.Members.size(); ++i) r.Members[i] = InviteField(record, 21 + 17 * i, 16);
  r.Figure1 = static_cast<int32_t>(InviteNumber(record, 276, 4));
  r.Figure2 = static_cast<int32_t>(InviteNumber(record, 280, 4));
  r.Figure3 = InviteNumber(record, 284, 8);
  // Each rule takes 101 bytes, a length and 100 characters, so the second rule starts at 393.
  for (size_t i = 0; i < r.Rules.size(); ++i) r.Rules[i] = InviteField(record, 292 + 101 * i, 100);
  return r;
}

// ---- the invitation ---------------------------------------------------------------

Tqm_AskJoinOrgForm::Tqm_AskJoinOrgForm() {
  using org_windows::ModePicture;
  using org_windows::PlacedButton;
  Enabled = true;
  SetBorder(0);
  SetBounds(109, 49, 610, 450);
  Picture = WidgetCanvas().FindPicture(ModePicture("org017"));
  YesButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org018"), 229, 383, 59, 28);
  YesButton->OnMouseDown = [this] { YesClick(); };
  NoButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org019"), 330, 383, 59, 28);
  NoButton->OnMouseDown = [this] { NoClick(); };
  NoButton->Tag = 9;  // the close buttons' tag: Esc refuses
  RuleUpButton = PlacedButton<Tqm_Button>(this, "org020", 556, 286, 12, 12);
  RuleUpButton->OnMouseDown = [this] { RuleUpClick(); };
  RuleDownButton = PlacedButton<Tqm_Button>(this, "org021", 556, 320, 12, 12);
  RuleDownButton->OnMouseDown = [this] { RuleDownClick(); };
  NameLabel = new Tqm_FixedLabel(this);
  NameLabel->SetBounds(237, 38, 144, 20);
  NameLabel->SetFontSize(0);
  NameLabel->SetBackColor(0);
  NameLabel->SetTextColor(0xFFFF);
}

void Tqm_AskJoinOrgForm::Open(std::string_view text, TResult callback) {
  // The first "@#@" divides the text, so later ones stay in the record. Without it the whole text
  // is the inviter's name and the record is empty; Paint then draws just the background.
  const size_t mark = text.find("@#@");
  InviterName = std::string(text.substr(0, mark));
  // Copied, because text is a view that may not outlive this call.
  RecordText = mark == std::string_view::npos ? std::string() : std::string(text.substr(mark + 3));
  Record = TOrgInviteRecord::Read(RecordText);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  OnResult = std::move(callback);
}

void Tqm_AskJoinOrgForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  if (RecordText.empty()) return;
  // Centred by the length without blanks, so padding in the record does not push the name aside.
  const int32_t trimmed = static_cast<int32_t>(TrimBlanks(Record.Name).size());
  NameLabel->SetLeft(237 + CenterOffset(trimmed, NameLabel->Width));
  NameLabel->SetCaption(Record.Name);
  InviteText(229, 145, 114, Record.Members[0]);
  for (int32_t n = 2; n <= 15; ++n) {
    static constexpr std::array<int32_t, 8> kRowY{0, 163, 181, 201, 221, 241, 261, 281};
    // Members 2 and 3 share y 163, and 14 and 15 share 281; even numbers stand on the left, odd
    // ones on the right. Entry 0 of the table is not used, as n starts at 2.
    const int32_t y = kRowY[static_cast<size_t>(n / 2)];
    InviteText(n % 2 == 0 ? 229 : 365, y, 114, Record.Members[static_cast<size_t>(n - 1)]);
  }
  const auto figure = [](int64_t value, int32_t y) {
    const std::string t = std::to_string(value);
    // Right-aligned at x 652 with 8 pixels a character: 12345 starts at 612.
    InviteText(652 - 8 * static_cast<int32_t>(t.size()), y, 114, t);
  };
  figure(Record.Figure1, 143);
  // The third figure is drawn between the first and the second, so the order on screen differs
  // from the record's.
  figure(Record.Figure3, 162);
  figure(Record.Figure2, 181);
  InviteText(165, 335, 500, std::to_string(RulePage) + "." + Record.Rules[static_cast<size_t>(RulePage - 1)]);
  InviteText(QuestionX(), 395, 500, InviterName + "邀请是否愿意加入组织？");
}

void Tqm_AskJoinOrgForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Paint comes before the children because it also sets the name label's place and caption, which
  // DrawChildren then shows.
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_AskJoinOrgForm::RuleUpClick() {
  if (RulePage > 1) --RulePage;
}

void Tqm_AskJoinOrgForm::RuleDownClick() {
  // RulePage counts from 1 and stays within 1 to 15, which keeps RulePage - 1 a valid index in
  // Paint.
  if (RulePage < 15) ++RulePage;
}

void Tqm_AskJoinOrgForm::Answer(bool yes) {
  // The callback and the name are copied first because LeaveWindow frees this form. Calling back
  // after that lets the callback run with this window already gone.
  TResult result = OnResult;
  const std::string inviter = InviterName;
  if (OrgState::Of(OrgModule::Get()).AskJoinOrgForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).AskJoinOrgForm);
  if (result) result(yes, inviter);
}

void Tqm_AskJoinOrgForm::YesClick() { Answer(true); }
void Tqm_AskJoinOrgForm::NoClick() { Answer(false); }

// ---- the members on line ------------------------------------------------------------

Tqm_OrgManOnLine::Tqm_OrgManOnLine() {
  Enabled = true;
  SetBorder(0);
  SetBounds(230, 65, 469, 370);
  Picture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "add025s" : "org031");
  PrevButton = org_windows::PlacedButton<Tqm_Button>(this, "org032", 200, 300, 36, 20);
  PrevButton->OnMouseDown = [this] { PrevPageClick(); };
  NextButton = org_windows::PlacedButton<Tqm_Button>(this, "org033", 240, 300, 36, 20);
  NextButton->OnMouseDown = [this] { NextPageClick(); };
  CloseButton = org_windows::PlacedButton<Tqm_CloseButton>(this, "cls002", 425, 28, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
}

void Tqm_OrgManOnLine::SetLastRow() {
  // With 20 members, FirstRow 9 gives 17 for a full page, and FirstRow 18 gives 19, the last
  // member.
  LastRow = static_cast<int16_t>(Count() - FirstRow > 8 ? FirstRow + 8 : Count() - 1);
}

void Tqm_OrgManOnLine::Open(std::string_view payload) {
  Names.clear();
  Ranks.clear();
  Titles.clear();
  // SIZE_MAX sets no limit on the count; the list ends with the payload or at a cut entry.
  for (const auto& e : org_windows::ReadMemberEntries(payload, SIZE_MAX, "organisation members on line (92)")) {
    Names.push_back(e.Name);
    Ranks.push_back(std::to_string(e.Rank));
    Titles.push_back(e.Title);
  }
  const int32_t n = Count();
  // An empty list gives -1, so no row is drawn or can be clicked.
  LastRow = static_cast<int16_t>(n >= 9 ? 8 : n - 1);
  // Rounded up: 20 members make 2 full pages and one more for the remaining 2.
  PageCount = static_cast<int16_t>(n / 9 + (n % 9 != 0 ? 1 : 0));
  Page = 0;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  SetVisible(true);
  PrevButton->SetVisible(false);
  if (n <= 9) NextButton->SetVisible(false);
}

void Tqm_OrgManOnLine::DrawRow(int32_t i, int32_t k, uint16_t text, uint16_t back) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t y = Top + 85 + 20 * k;
  const auto at = static_cast<size_t>(i);
  c.DrawText(0, Left + 60, y, 0, text, back, 144, 20, Names[at], true);
  c.DrawText(0, Left + 236, y, 0, text, back, 16, 20, Ranks[at], true);
  c.DrawText(0, Left + 270, y, 0, text, back, 80, 20, Titles[at], true);
}

void Tqm_OrgManOnLine::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 125, Top + 85, 0, 0xFFE0, 0, 114, 20, "姓名", true);
  c.DrawText(0, Left + 220, Top + 85, 0, 0xFFE0, 0, 32, 20, "位阶", true);
  c.DrawText(0, Left + 315, Top + 85, 0, 0xFFE0, 0, 80, 20, "封号", true);
  int32_t k = 1;
  for (int32_t i = FirstRow; i <= LastRow && i < Count(); ++i, ++k) DrawRow(i, k, 0xFFFF, 0);
}

void Tqm_OrgManOnLine::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  int32_t k = 1;
  for (int32_t i = FirstRow; i <= LastRow && i < Count(); ++i, ++k) {
    const int32_t y = Top + 85 + 20 * k;
    // The row under the mouse is drawn a second time in other colours, over what Paint has just
    // drawn.
    if (PointInRect(TRect{Left + 60, y, Left + 400, y + 16}, mx, my)) DrawRow(i, k, 0x07E0, 0xF800);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_OrgManOnLine::MouseDown(TShiftState, int32_t x, int32_t y) {
  int32_t j = 0;
  for (int32_t i = FirstRow; i <= LastRow && i < Count(); ++i, ++j) {
    // j counts from 0 and starts at Top + 105, the same place as k = 1 in Draw, so the clickable
    // rows match the drawn ones.
    const int32_t top = Top + 105 + 20 * j;
    if (!PointInRect(TRect{Left + 60, top, Left + 400, top + 16}, x, y)) continue;
    const Tqm_Player* p = OnlinePlayer(Names[static_cast<size_t>(i)]);
    const Tqm_Man* own = OwnMan();
    // A name that is not found among the players, or the own name, leaves the window open.
    if (!p || (own && p->Id == own->Id)) return;
    // The sea module is asked first; a whisper starts only if it does not take the player and the
    // control form is visible.
    if (!SeaModule::Get().TakeShipTalkTarget(p->Id) && qm_ControlForm && qm_ControlForm->Visible)
      qm_ControlForm->WhisperTo(p->Id);
    // CloseClick may free this form, so the loop must not go on and read its members.
    return CloseClick();
  }
}

void Tqm_OrgManOnLine::PrevPageClick() {
  if (Page <= 0) return;
  --Page;
  FirstRow = static_cast<int16_t>(9 * Page);
  NextButton->SetVisible(true);
  if (Page == 0) PrevButton->SetVisible(false);
  // Has to come after FirstRow is set, since the last row is derived from it.
  SetLastRow();
}

void Tqm_OrgManOnLine::NextPageClick() {
  // Also stops an empty list, whose PageCount is 0.
  if (Page + 1 >= PageCount) return;
  ++Page;
  PrevButton->SetVisible(true);
  if (Page + 1 == PageCount) NextButton->SetVisible(false);
  FirstRow = static_cast<int16_t>(9 * Page);
  SetLastRow();
}

void Tqm_OrgManOnLine::CloseClick() {
  // Frees this form, so callers must return without using it again.
  if (OrgState::Of(OrgModule::Get()).OrgManOnLine.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).OrgManOnLine);
}
