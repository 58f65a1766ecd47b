/*
 * Shows a list of numbered rules on three pages, lets a row be rewritten in a separate editor, and
 * sends the whole list back when something changed. Open parses the payload into Rules, whose
 * entries keep the number and dot in front of the text; Paint and Draw read the page that starts
 * at FirstRule. RowClick joins a rule's two lines for the editor, whose OK comes back through
 * RuleEdited, which stores a changed text and sets Modified. ViewRankClick and CloseClick deal
 * with unsent changes and call OnResult before Leave, since Leave gives up the form.
 */
#include "features/org/qm_orgruleform.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/org/org_state.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/org.h"
#include "protocol/requests/skill.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace org_rules {

namespace {
// The bytes before the character that reaches position limit, counting
// positions from 1 (a byte below 0x80 one position, any other byte two):
// limit - 1 or limit bytes, never half a character.
size_t BytesBefore(std::string_view text, size_t limit) {
  size_t pos = 0;
  while (pos + 1 < limit && pos < text.size()) pos += static_cast<uint8_t>(text[pos]) >= 0x80 ? 2 : 1;
  // A text ending in the first half of a two-byte character takes the loop one position past its
  // end; the min keeps the cut inside the text.
  return std::min(pos, text.size());
}
}  // namespace

std::pair<std::string, std::string> SplitRuleText(std::string_view text) {
  if (text.size() < 50) return {std::string(text), std::string()};
  const size_t cut = BytesBefore(text, 50);
  // Line 2 holds the rest up to the 100 bytes of the longest rule the
  // editor makes (50 bytes, or 51 after a line 1 of 49): a longer received
  // text is cut there, a rule from the editor keeps its last byte.
  return {std::string(text.substr(0, cut)), CutAtCharacter(text.substr(cut), 100 - cut)};
}

// The result has at least one line, which Tqm_EditOrgRule::Open relies on when it calls back().
// Each pass removes 29 or 30 bytes, so the loop ends. 59 single-byte characters give lines of 29,
// 29 and 1; 60 bytes of two-byte characters give 30, 30 and an empty line.
std::vector<std::string> CutMemoLines(std::string_view body) {
  std::vector<std::string> lines;
  std::string_view rest = body;
  if (rest.size() > 30) {
    while (rest.size() >= 30) {
      const size_t cut = BytesBefore(rest, 30);
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
  }
  lines.emplace_back(rest);
  return lines;
}

}  // namespace org_rules

// ---- the rule editor ----------------------------------------------------------

Tqm_EditOrgRule::Tqm_EditOrgRule(uint8_t mode) : Mode(mode) {
  using org_windows::ModePicture;
  using org_windows::PlacedButton;
  Enabled = true;
  SetBorder(0);
  SetBounds(214, 209, 353, 217);
  Picture = WidgetCanvas().FindPicture(ModePicture("org016"));
  BadgePicture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "myteam08" : "myteam07");
  OkButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org007"), 120, 169, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org008"), 189, 169, 48, 20);
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  Memo = new TDrel_Memo(this);
  Memo->SetBounds(49, 57, 252, 100);
  Memo->SetMaxLength(100);
  Memo->LineLimit = 30;
  Memo->Enabled = true;
  Memo->TextColor = 0x0841;
}

Tqm_EditOrgRule::~Tqm_EditOrgRule() {
  // Open makes the memo the handler's active widget, so the handler has to drop it before the
  // editor is gone.
  if (qm_MenuHandler) qm_MenuHandler->Forget(Memo);
}

void Tqm_EditOrgRule::Open(const std::string& displayText, TResult callback) {
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(Memo);
    qm_MenuHandler->SetModal(true, this);
  }
  SetVisible(true);
  const std::string text = IsSimplifiedMode(false) ? Big5ToGb(displayText) : displayText;
  // Only the first dot separates, so dots inside the rule survive: "3.Pay 1.5" gives number 3 and
  // body "Pay 1.5". Without a dot the whole text becomes the number and the body is empty.
  const size_t dot = text.find('.');
  RuleNumber = text.substr(0, dot);
  const std::string body = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  std::vector<std::string> lines = org_rules::CutMemoLines(body);
  Memo->Lines = lines;
  Memo->CurRow = static_cast<int32_t>(lines.size()) - 1;
  Memo->CurLine = lines.back();
  Memo->CurLineLength = static_cast<int32_t>(lines.back().size());
  Memo->CaretCol = Memo->CurLineLength;
  OnResult = std::move(callback);
}

void Tqm_EditOrgRule::OkClick() {
  std::string joined;
  for (const std::string& line : Memo->Lines) joined += TrimBlanks(line);
  // The 100 bytes include number and dot, so rule 12 keeps at most 97 bytes of its own text.
  // Blanks at the ends of memo lines are already gone here.
  const std::string text = CutAtCharacter(RuleNumber + "." + joined, 100);
  if (OnResult) OnResult(true, text);
  if (qm_MenuHandler && OrgState::Of(OrgModule::Get()).OrgRuleForm) qm_MenuHandler->SetModal(true, OrgState::Of(OrgModule::Get()).OrgRuleForm.get());
}

void Tqm_EditOrgRule::CancelClick() {
  if (OnResult) OnResult(false, "");
  if (qm_MenuHandler && OrgState::Of(OrgModule::Get()).OrgRuleForm) qm_MenuHandler->SetModal(true, OrgState::Of(OrgModule::Get()).OrgRuleForm.get());
}

void Tqm_EditOrgRule::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  if (Mode == 1) WidgetCanvas().DrawPictureRect(BadgePicture, Left + 172, Top + 17, TRect{0, 0, 62, 40}, true);
}

void Tqm_EditOrgRule::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_EditOrgRule::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The grab point is kept relative to the window: pressed at x 300 with Left 214, GrabX is 86,
  // and a move to 310 sets Left to 224.
  Dragging = 1;
  GrabX = x - Left;
  GrabY = y - Top;
}

void Tqm_EditOrgRule::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (Dragging == 0) return;
  SetLeft(x - GrabX);
  SetTop(y - GrabY);
}

void Tqm_EditOrgRule::MouseUp(TShiftState, int32_t, int32_t) {
  Dragging = 0;
  if (Left >= 800) SetLeft(780);
  if (Top >= 600) SetTop(580);
}

// ---- the rule window --------------------------------------------------------------

Tqm_OrgRuleForm::Tqm_OrgRuleForm() {
  using org_windows::ModePicture;
  using org_windows::PlacedButton;
  org_windows::SetUpOrgBoard(*this, "org001");
  ViewRankButton = PlacedButton<Tqm_ModalButton>(this, ModePicture("org002"), 183, 426, 148, 28);
  ViewRankButton->OnMouseDown = [this] { ViewRankClick(); };
  EditButton = PlacedButton<Tqm_Button>(this, ModePicture("org003"), 353, 426, 148, 28);
  EditButton->OnMouseDown = [this] { EditClick(); };
  CloseButton = PlacedButton<Tqm_CloseButton>(this, "cls002", 640, 28, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  PrevButton = PlacedButton<Tqm_Button>(this, "arr201", 236, 390, 36, 20);
  PrevButton->OnMouseDown = [this] { PrevPageClick(); };
  NextButton = PlacedButton<Tqm_Button>(this, "arr202", 406, 390, 36, 20);
  NextButton->OnMouseDown = [this] { NextPageClick(); };
  // Row numbers start at 1, so slot 0 stays null. The 50-pixel step matches the two 25-pixel lines
  // Paint gives each rule.
  for (int32_t k = 1; k <= 5; ++k) {
    Tqm_Button* b = PlacedButton<Tqm_Button>(this, "org014", 60, 117 + 50 * (k - 1), 48, 20);
    b->Value = k;
    b->OnMouseDownValue = [this](int32_t row) { RowClick(row); };
    RowButtons[static_cast<size_t>(k)] = b;
  }
  NameLabel = new Tqm_FixedLabel(this);
  NameLabel->SetBounds(266, 40, 144, 20);
  NameLabel->SetFontSize(0);
  NameLabel->SetBackColor(0);
  NameLabel->SetTextColor(0xFFFF);
  LoadBorder2();
}

Tqm_OrgRuleForm::~Tqm_OrgRuleForm() {
  if (Editor) {
    // The callback given to the editor captures this window's pointer, so the editor must not
    // outlive the window.
    Tqm_EditOrgRule* editor = Editor;
    Editor = nullptr;
    FreeManagedForm(editor);
  }
}

void Tqm_OrgRuleForm::StoreRule(int32_t r, std::string_view displayText) {
  if (r < 1 || r > kRules) return;
  Rules[static_cast<size_t>(r)] = org_rules::SplitRuleText(displayText);
}

void Tqm_OrgRuleForm::Open(std::string_view payload, TResult callback) {
  IsLeader = org_windows::OwnOrgRankOrNone() == 1 ? 1 : 0;
  OrgName = org_windows::OwnOrgName();
  NameLabel->SetLeft(266 + org_windows::CenterOffset(static_cast<int32_t>(OrgName.size()), NameLabel->Width));
  FieldReader r(payload, "organisation rules (89)");
  while (r.Remaining() > 0) {
    const size_t start = r.Position();
    try {
      const uint8_t number = r.NextU8("rule number");
      const std::string_view text = r.NextBytes(r.NextU8("rule length"), "rule text");
      // Number, length and text are all read before the number is checked, so skipping an entry
      // leaves the reader at the next one.
      if (number < 1 || number > kRules) {
        LogWarning("organisation rules (89): rule number " + std::to_string(number) + " skipped");
        continue;
      }
      StoreRule(number, std::to_string(number) + "." + std::string(text));
    } catch (const TFieldError& error) {
      LogWarning("organisation rules (89): the entry at " + std::to_string(start) + " is cut short (" +
                 error.what() + ")");
      break;
    }
  }
  // A rule not received becomes its bare number and dot, such as "7.". NextPageClick needs the
  // first line non-empty to turn the page, and Draw recognises the bare number as an empty rule.
  for (int32_t p = 1; p <= kRules; ++p) {
    auto& rule = Rules[static_cast<size_t>(p)];
    if (rule.first.empty()) rule = {std::to_string(p) + ".", std::string()};
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  OnResult = std::move(callback);
}

void Tqm_OrgRuleForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  NameLabel->SetCaption(OrgName);
  int32_t y = 140;
  for (int32_t p = FirstRule; p <= LastRule; ++p) {
    const auto& rule = Rules[static_cast<size_t>(p)];
    y += 25;
    c.DrawText(0, 200, y, 0, 0x0841, 0, 600, 110, rule.first, true);
    y += 25;
    if (!rule.second.empty())
      c.DrawText(0, 200, y, 0, 0x0841, 0, 600, 110, std::string(p >= 10 ? 3 : 2, ' ') + rule.second, true);
  }
}

void Tqm_OrgRuleForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  // Buttons that are not drawn cannot be hovered, so not clicked either.
  PrevButton->Visible = FirstRule != 1;
  NextButton->Visible = LastRule != kRules;
  const bool rows = EditEnabled == 1 || IsLeader == 1;
  for (int32_t k = 1; k <= 5; ++k) {
    Tqm_Button* b = RowButtons[static_cast<size_t>(k)];
    b->Visible = rows;
    const int32_t p = FirstRule + k - 1;
    const std::string& line1 = Rules[static_cast<size_t>(p)].first;
    const size_t dot = line1.find('.');
    const bool empty = dot == std::string::npos || dot + 1 >= line1.size();
    b->Picture = WidgetCanvas().FindPicture(empty ? "org015" : "org014");
  }
  DrawChildren(handler);
}

// FirstRule and LastRule change together, through 1-5, 6-10 and 11-15; Draw and RowClick index
// Rules from FirstRule without a further check.
void Tqm_OrgRuleForm::PrevPageClick() {
  if (FirstRule == 6) FirstRule = 1, LastRule = 5;
  else if (FirstRule == 11) FirstRule = 6, LastRule = 10;
}

void Tqm_OrgRuleForm::NextPageClick() {
  if (LastRule == 5 && !Rules[6].first.empty()) FirstRule = 6, LastRule = 10;
  else if (LastRule == 10 && !Rules[11].first.empty()) FirstRule = 11, LastRule = 15;
}

// r must already be 1..15, as it indexes Rules directly; RowClick and RuleEdited see to that.
std::string Tqm_OrgRuleForm::JoinedRule(int32_t r) const {
  const auto& rule = Rules[static_cast<size_t>(r)];
  return TrimBlanks(rule.first) + TrimBlanks(rule.second);
}

void Tqm_OrgRuleForm::RowClick(int32_t k) {
  if (k < 1 || k > 5) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  const int32_t r = FirstRule + k - 1;
  if (!Editor) {
    Editor = new Tqm_EditOrgRule(0);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(Editor);
  }
  Editor->Open(JoinedRule(r), [this](bool accepted, const std::string& text) { RuleEdited(accepted, text); });
}

void Tqm_OrgRuleForm::RuleEdited(bool accepted, const std::string& text) {
  if (!accepted) return;
  int32_t r = 0;
  const size_t dot = text.find('.');
  // stoi throws on text that does not start with a number and on a number too large for an int;
  // both are caught below and the edit is dropped.
  try {
    r = std::stoi(text.substr(0, dot));
  } catch (const std::exception&) {
    return LogWarning("organisation rules: the edited rule has no number");
  }
  if (r < 1 || r > kRules) return;
  // This must come before StoreRule, which overwrites the text compared here. OK without a change
  // leaves Modified as it was, so it causes no sending by itself.
  if (text == JoinedRule(r)) return;
  Modified = 1;
  StoreRule(r, text);
}

// Empty rules are returned as empty strings so that position r - 1 stays rule r; "12.No war" gives
// "No war".
std::vector<std::string> Tqm_OrgRuleForm::RuleTexts() const {
  std::vector<std::string> texts;
  for (int32_t r = 1; r <= kRules; ++r) {
    const auto& rule = Rules[static_cast<size_t>(r)];
    std::string line1 = TrimBlanks(rule.first);
    const size_t dot = line1.find('.');
    line1 = dot == std::string::npos ? std::string() : line1.substr(dot + 1);
    texts.push_back(CutAtCharacter(line1 + TrimBlanks(rule.second), 255));
  }
  return texts;
}

void Tqm_OrgRuleForm::SendRulesIfModified() {
  if (Modified == 1 && qm_MsgSender) SendOrgRules(*qm_MsgSender, RuleTexts());
}

void Tqm_OrgRuleForm::Leave() {
  // After LeaveWindow this object may be gone, so only the global sender is used.
  if (OrgState::Of(OrgModule::Get()).OrgRuleForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).OrgRuleForm);
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
}

// The answer goes before the window leaves, so that its request (the rank
// view) comes before the state flag.
void Tqm_OrgRuleForm::ViewRankClick() {
  // Refused by the command rate, the changes are lost with the window.
  if (Modified == 1 && (!qm_Role1 || qm_Role1->ThrottleCommand())) SendRulesIfModified();
  TResult result = OnResult;
  if (result) result(true, "ViewRank");
  Leave();
}

void Tqm_OrgRuleForm::CloseClick() {
  SendRulesIfModified();
  TResult result = OnResult;
  if (result) result(false, "");
  Leave();
}

// The rank is asked for anew, as IsLeader dates from Open. EditEnabled makes the row buttons show
// from the next Draw. A member of another rank gets the note, and the window leaves without
// sending rules or calling OnResult.
void Tqm_OrgRuleForm::EditClick() {
  if (org_windows::OwnOrgRankOrNone() == 1) {
    EditEnabled = 1;
    return;
  }
  AddNote("第一位阶才能修改", 0);
  Leave();
}
