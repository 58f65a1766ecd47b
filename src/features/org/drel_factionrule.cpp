/*
 * Shows a sect's rules and the punishments tied to them, and in mode 1 lets them be edited and
 * sent; any other mode is for reading only. ShowRules keeps the received bytes in Block, and the
 * two Restore methods derive the displayed state from it, which is also how Cancel discards edits.
 * Rule edits go to the editor form and come back through RuleEdited, while a punishment goes from
 * the row's button over the pop-up to a question for the minutes, with CurrentRow and CurrentKind
 * carrying the choice between these steps. OkClick compares or checks the edited state and sends
 * the requests. Rules, rows and their arrays count from 1.
 */
#include "features/org/drel_factionrule.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "features/org/qm_orgruleform.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "ui/drel_editor.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"

namespace {

// Entry k belongs to kind k + 1, and the digit in each text is the kind's number. AskPunishTime
// cuts off the first two bytes, so a text must keep its "2." form.
constexpr std::array<const char*, 3> kRuleKindTexts{"", "2.无法学习武功", "3.无法使用门频"};
// Slot 0 is unused, which lets row numbers index the table directly. Drawing, fields and tick
// boxes share these heights.
constexpr std::array<int32_t, 6> kRuleRowY{0, 150, 200, 250, 300, 350};
// The low field's left, the high field's left and the width of rows 1, 4, 5.
struct RangeFieldPlace {
  int32_t row, lowX, highX, width, maxLength;
  uint8_t digits;
};
// Each length fits the largest value allowed: 250, 1000000 and -1000. Row 5 isn't limited to
// digits because it needs the minus sign.
constexpr std::array<RangeFieldPlace, 3> kRangeFields{{{1, 216, 281, 30, 3, 1},
                                                       {4, 216, 313, 70, 7, 1},
                                                       {5, 216, 295, 48, 5, 0}}};

// Rows 2 and 3 have no fields; their entries in Fields must not be used, and their bounds are sent
// as 0.
bool HasRange(int32_t row) { return row == 1 || row == 4 || row == 5; }

// The number a field shows; nothing for an empty field (or one that is no
// number).
bool FieldNumber(const Tqm_Editor* field, int64_t& value) {
  const std::string t = sect_windows::Trimmed(field->Text);
  // At most 10 characters, so the sum below can't overflow 64 bits. On failure value keeps what
  // the caller put there.
  if (t.empty() || t.size() > 10) return false;
  // Skips a leading minus: "-250" builds 250 and turns it round at the end, while "-" alone is
  // refused.
  size_t i = t[0] == '-' ? 1 : 0;
  if (i >= t.size()) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  value = t[0] == '-' ? -v : v;
  return true;
}

}  // namespace

// ---- the kind pop-up ------------------------------------------------------------

TDrel_PunishPop::TDrel_PunishPop(TDrel_FactionRule* owner) : Owner(owner) {
  Enabled = true;
  SetBorder(0);
  SetBounds(90, 50, 129, 118);
  Picture = WidgetCanvas().FindPicture("cwugon6");
  SetVisible(false);
}

void TDrel_PunishPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{5, 0, 134, 118}, false);
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int32_t j = 0; j < 2; ++j) {
    const bool lit = mx >= Left + 5 && mx < Left + 133 && my >= Top + 5 + 20 * j && my < Top + 18 + 20 * j;
    // Entry j is the KindList entry of the same index, filled by ShowRules, so that has to run
    // before the pop-up is shown.
    const std::string& text = Owner ? Owner->KindList[static_cast<size_t>(j)] : std::string();
    c.DrawText(0, Left + 5, Top + 5 + 20 * j, 0, lit ? 0x0841 : 0xF800, lit ? 0xF800 : 0, 128, 15, text, !lit);
  }
  HoverIfInside(handler, ScreenRect());
}

void TDrel_PunishPop::MouseDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t j = 0; j < 2; ++j) {
    if (x >= Left + 4 && x < Left + 132 && y >= Top + 5 + 20 * j && y < Top + 21 + 20 * j) {
      // Hidden before the question opens, so the pop-up doesn't stay up behind it. Entries are
      // passed on counting from 1: the second line asks for entry 2.
      SetVisible(false);
      if (Owner) Owner->AskPunishTime(j + 1);
      return;
    }
  }
}

// ---- the rules window --------------------------------------------------------

TDrel_FactionRule::TDrel_FactionRule(uint8_t mode) : Mode(mode == 1 ? 1 : 2) {
  using org_windows::PlacedButton;
  const bool simplified = IsSimplifiedMode(false);
  Enabled = true;
  SetBorder(0);
  SetBounds(65, 37, 692, 500);
  BackPicture = WidgetCanvas().FindPicture(simplified ? "org001s" : "org001");
  // These controls exist only in mode 1. Code that uses the rule or kind buttons has to test Mode
  // first, as ShowControls does.
  if (Mode == 1) {
    RulesTab = PlacedButton<Tqm_Button>(this, simplified ? "myteam02" : "myteam01", 191, 433, 148, 28);
    RulesTab->OnMouseDown = [this] { RulesTabClick(); };
    PunishTab = PlacedButton<Tqm_Button>(this, simplified ? "myteam10" : "myteam09", 362, 433, 148, 28);
    PunishTab->OnMouseDown = [this] { PunishTabClick(); };
    OkButton = PlacedButton<Tqm_Button>(this, "yes001", 290, 398, 48, 20);
    OkButton->OnMouseDown = [this] { OkClick(); };
    CancelButton = PlacedButton<Tqm_Button>(this, "yes002", 362, 398, 48, 20);
    CancelButton->OnMouseDown = [this] { CancelClick(); };
    for (int32_t i = 1; i <= kRows; ++i) {
      Tqm_Button* b = PlacedButton<Tqm_Button>(this, "org014", 68, 125 + 50 * (i - 1), 48, 20);
      // The button hands its place on the page, not a rule number, to the handler; EditRuleClick
      // adds the page's first rule.
      b->Value = i;
      b->OnMouseDownValue = [this](int32_t v) { EditRuleClick(v); };
      RuleButtons[static_cast<size_t>(i)] = b;
      Tqm_AddButton* k = PlacedButton<Tqm_AddButton>(this, "ivt005", 545, 148 + 50 * (i - 1), 17, 20);
      k->Value = i;
      k->OnPress = [this](int32_t v) { AddPunishClick(v); };
      KindButtons[static_cast<size_t>(i)] = k;
    }
  }
  PrevButton = PlacedButton<Tqm_Button>(this, "arr201", 191, 398, 36, 20);
  PrevButton->OnMouseDown = [this] { PrevPageClick(); };
  NextButton = PlacedButton<Tqm_Button>(this, "arr202", 474, 398, 36, 20);
  NextButton->OnMouseDown = [this] { NextPageClick(); };
  CloseButton = PlacedButton<Tqm_CloseButton>(this, "cls002", 648, 36, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  NameLabel = new Tqm_FixedLabel(this);
  NameLabel->SetBounds(274, 48, 144, 20);
  NameLabel->SetFontSize(0);
  NameLabel->SetBackColor(0);
  NameLabel->SetTextColor(0xFFFF);
  NameLabel->DrawTransparent = 1;
  // Made in both modes, so RestorePunishments can fill them without a test. In the reading mode
  // they stay hidden and Paint writes the bounds as text.
  for (const RangeFieldPlace& p : kRangeFields) {
    for (int32_t side = 0; side < 2; ++side) {
      // The PK row's fields are number fields.
      Tqm_Editor* e = p.row == 1 ? new TDrel_Editor(this) : new Tqm_Editor(this);
      e->SetBounds(side == 0 ? p.lowX : p.highX, kRuleRowY[static_cast<size_t>(p.row)], p.width, 16);
      e->SetMaxLength(p.maxLength);
      e->SetDigitsOnly(p.digits);
      e->SetTextColor(0xF800);
      e->Editable = Mode == 1 ? 1 : 0;
      e->Enabled = Mode == 1;
      Fields[static_cast<size_t>(p.row)][static_cast<size_t>(side)] = e;
    }
  }
  if (Mode == 1) {
    Pop = new TDrel_PunishPop(this);
    // The pop-up is a form of its own in the window manager, not a child, so this window has to
    // free it explicitly.
    if (qm_MenuHandler) qm_MenuHandler->AddForm(Pop);
  }
}

TDrel_FactionRule::~TDrel_FactionRule() {
  if (Pop) FreeManagedForm(Pop);
  if (Editor) FreeManagedForm(Editor);
}

std::string TDrel_FactionRule::ReceivedRule(int32_t i) const {
  if (i < 1 || i > kRules) return std::string();
  // Each rule takes a slot of 101 bytes with up to 100 bytes of text: rule 3 starts at 202.
  return sect_windows::ShortText(Block, 101 * static_cast<size_t>(i - 1), 100);
}

TDrel_FactionRule::PunishRow TDrel_FactionRule::ReceivedRow(int32_t row) const {
  PunishRow r;
  if (row < 1 || row > kRows) return r;
  // Filled up to the full size first, so the fixed offsets below exist even when a short block was
  // received.
  const std::string padded = sect_windows::Padded(Block, kBlockSize);
  const FieldReader f(padded, "sect punishment row");
  // The rows follow the 15 rule slots (15 * 101 = 1515). A row has 11 bytes: tick, two 4-byte
  // bounds, kind and minutes, so row 5 starts at 1559.
  const size_t at = 1515 + 11 * static_cast<size_t>(row - 1);
  r.Ticked = f.U8(at, "ticked");
  r.Low = f.I32(at + 1, "low bound");
  r.High = f.I32(at + 5, "high bound");
  r.Kind = f.U8(at + 9, "kind");
  r.Minutes = f.U8(at + 10, "minutes");
  return r;
}

void TDrel_FactionRule::ShowRules(std::string_view payload) {
  // A block cut short is read as far as it goes: the rules present keep
  // their bytes, the rest is empty.
  Block = std::string(payload.substr(0, std::min(payload.size(), kBlockSize)));
  // Both read Block, so it must be replaced first. Edits not yet sent are lost when a new block
  // arrives.
  RestoreRules();
  RestorePunishments();
  if (const Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect_windows::OwnSectId()) : nullptr) {
    SectName = f->Name;
    // Centres the name at 8 pixels a byte: 10 bytes give 277 + (144 - 80) / 2 = 309. With no sect
    // found, the former name and place remain.
    NameLabel->SetLeft(277 + (144 - 8 * static_cast<int32_t>(SectName.size())) / 2);
  }
  KindList = {kRuleKindTexts[1], kRuleKindTexts[2]};
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_FactionRule::RestoreRules() {
  for (int32_t i = 1; i <= kRules; ++i) {
    auto lines = org_rules::SplitRuleText(ReceivedRule(i));
    // The number is added for display only and isn't part of the received text. ChangedRulesText
    // takes it off again, and RuleEdited reads it to find the rule.
    lines.first = std::to_string(i) + "." + lines.first;
    Lines[static_cast<size_t>(i)] = lines;
  }
}

void TDrel_FactionRule::RestorePunishments() {
  for (int32_t row = 1; row <= kRows; ++row) {
    const PunishRow r = ReceivedRow(row);
    PunishRow& shown = Rows[static_cast<size_t>(row)];
    shown = r;
    if (!HasRange(row)) continue;
    // From here on edits live in the fields; Low and High in Rows keep the received values, and
    // OkClick reads the fields.
    Fields[static_cast<size_t>(row)][0]->SetText(std::to_string(r.Low));
    Fields[static_cast<size_t>(row)][1]->SetText(std::to_string(r.High));
  }
}

// Builds one record for each rule that differs from the received text: number, length, text. An
// unchanged set gives an empty string, and a rule that was emptied is still sent, with length 0.
std::string TDrel_FactionRule::ChangedRulesText() const {
  std::string out;
  for (int32_t i = 1; i <= kRules; ++i) {
    const auto& [line1, line2] = Lines[static_cast<size_t>(i)];
    // Length of the shown number with its dot: 2 for "7.", 3 for "12.". Lines "7.ab" and "cd" thus
    // become "abcd" again.
    const size_t prefix = i < 10 ? 2 : 3;
    const std::string text = (line1.size() > prefix ? line1.substr(prefix) : std::string()) + line2;
    if (text == ReceivedRule(i)) continue;
    // The length goes into a single byte, so the text may not exceed 255.
    const std::string sent = CutAtCharacter(text, 255);
    out += static_cast<char>(i);
    out += static_cast<char>(sent.size());
    out += sent;
  }
  return out;
}

bool TDrel_FactionRule::IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The false result lets CheckPunishments refuse and leave in one statement. A null field means
// there is none to focus.
bool TDrel_FactionRule::Refuse(Tqm_Editor* field, const char* text) {
  if (qm_MenuHandler && field) qm_MenuHandler->SetActive(field);
  AddNote(text, 0);
  return false;
}

// Stops at the first problem, so the player gets one note at a time with the field focused. Rows
// without a tick are not checked, whatever their fields hold.
bool TDrel_FactionRule::CheckPunishments() {
  const auto ticked = [this](int32_t row) { return Rows[static_cast<size_t>(row)].Ticked != 0; };
  const auto field = [this](int32_t row, int side) { return Fields[static_cast<size_t>(row)][static_cast<size_t>(side)]; };
  const auto empty = [](const Tqm_Editor* f) { return sect_windows::Trimmed(f->Text).empty(); };
  if (ticked(5)) {
    for (int side = 0; side < 2; ++side) {
      const std::string t = sect_windows::Trimmed(field(5, side)->Text);
      const bool negative = !t.empty() && t[0] == '-' && IsDigits(std::string_view(t).substr(1, 4));
      if (!IsDigits(t) && !negative) return Refuse(field(5, side), "善恶数值不对");
    }
  }
  int64_t v = 0;
  if (ticked(1)) {
    if (!FieldNumber(field(1, 1), v)) return Refuse(field(1, 1), "处罚范围不能空白");
    // Limiting the right field is enough to cap the left one too, because the loop further down
    // demands left below right.
    if (v > 250) return Refuse(field(1, 1), "PK值不能大于250");
  }
  if (ticked(4)) {
    if (!FieldNumber(field(4, 1), v)) return Refuse(field(4, 1), "处罚范围不能空白");
    if (v > 1000000) return Refuse(field(4, 1), "煞气数值不能大于1百万");
  }
  if (ticked(5)) {
    for (int side = 0; side < 2; ++side) {
      if (!FieldNumber(field(5, side), v)) return Refuse(field(5, side), "处罚范围不能空白");
      // Both sides are tested here, as a lower bound may be negative in this row.
      if (v < -1000 || v > 1000) return Refuse(field(5, side), "善恶值范围在-1000与1000之间");
    }
  }
  for (const int32_t row : {1, 4, 5}) {
    if (!ticked(row)) continue;
    if (empty(field(row, 0))) return Refuse(field(row, 0), "处罚范围不能空白");
    if (empty(field(row, 1))) return Refuse(field(row, 1), "处罚范围不能空白");
    int64_t low = 0, high = 0;
    if (!FieldNumber(field(row, 0), low)) return Refuse(field(row, 0), "处罚范围不能空白");
    if (!FieldNumber(field(row, 1), high)) return Refuse(field(row, 1), "处罚范围不能空白");
    // Equal bounds are refused as well: 5 to 5 fails, 5 to 6 passes.
    if (low >= high) return Refuse(field(row, 0), "左边的范围数值不能大于或等于右边数值");
  }
  for (int32_t row = 1; row <= kRows; ++row)
    if (ticked(row) && Rows[static_cast<size_t>(row)].Kind == 0) return Refuse(nullptr, "请选择处罚的项目");
  return true;
}

void TDrel_FactionRule::OkClick() {
  if (Mode != 1) return;
  // The tab handlers set one of RulesEdit and PunishPage and clear the other, so after a tab press
  // OK deals with that page only.
  if (RulesEdit != 0) {
    const std::string changed = ChangedRulesText();
    if (!changed.empty()) {
      if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, 2, changed);
      AddNote("修定成功", 0);
    }
  }
  // The check covers all rows before the first request goes out, so a refused row means no
  // punishment is sent at all.
  if (PunishPage == 0 || !CheckPunishments()) return;
  std::string payload;
  for (int32_t row = 1; row <= kRows; ++row) {
    const PunishRow& r = Rows[static_cast<size_t>(row)];
    if (r.Ticked == 0) {
      // A row without a tick is sent at once in a request of its own, while ticked rows are
      // gathered into one. With rows 1 and 4 ticked, rows 2, 3 and 5 go out singly and then one
      // request follows with two records.
      if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, 4, std::string(1, static_cast<char>(row)));
      continue;
    }
    int64_t low = 0, high = 0;
    if (HasRange(row)) {
      // The results can be ignored: for a ticked row CheckPunishments has already read both
      // fields, and its limits keep the values within 32 bits.
      FieldNumber(Fields[static_cast<size_t>(row)][0], low);
      FieldNumber(Fields[static_cast<size_t>(row)][1], high);
    }
    // Same order of values as ReceivedRow reads, with the row number in front.
    payload += static_cast<char>(row);
    payload += static_cast<char>(r.Ticked);
    payload += PackLong(static_cast<uint32_t>(static_cast<int32_t>(low)));
    payload += PackLong(static_cast<uint32_t>(static_cast<int32_t>(high)));
    payload += static_cast<char>(r.Kind);
    payload += static_cast<char>(r.Minutes);
  }
  if (!payload.empty()) {
    if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, 3, payload);
    AddNote("设定处罚成功", 0);
  }
}

void TDrel_FactionRule::CancelClick() {
  if (Mode != 1) return;
  // Goes back to the block last stored by ShowRules, for the current page only; the window stays
  // open.
  if (PunishPage != 0) RestorePunishments();
  else if (RulesEdit != 0) RestoreRules();
}

void TDrel_FactionRule::RulesTabClick() {
  // FirstRule isn't touched, so the rules come back at the page where they were left.
  PunishPage = 0;
  RulesEdit = 1;
}

void TDrel_FactionRule::PunishTabClick() {
  PunishPage = 1;
  RulesEdit = 0;
}

void TDrel_FactionRule::PrevPageClick() {
  // In the reading mode the punishments are the page after rules 11..15, so going back has to
  // restore that range explicitly.
  if (Mode == 2 && PunishPage != 0) {
    PunishPage = 0;
    FirstRule = 11, LastRule = 15;
  } else if (FirstRule == 6 || FirstRule == 11) {
    FirstRule = static_cast<uint8_t>(FirstRule - 5);
    LastRule = static_cast<uint8_t>(LastRule - 5);
  }
}

void TDrel_FactionRule::NextPageClick() {
  // Pages start at 1, 6 and 11; a step from 6..10 gives 11..15.
  if (FirstRule == 1 || FirstRule == 6) {
    FirstRule = static_cast<uint8_t>(FirstRule + 5);
    LastRule = static_cast<uint8_t>(LastRule + 5);
  } else if (Mode == 2 && FirstRule == 11 && PunishPage == 0) {
    PunishPage = 1;
    // 12 is none of the page starts, so another press on Next matches no branch. The rules aren't
    // drawn on this page, and PrevPageClick sets the range right again.
    FirstRule = 12, LastRule = 16;
  }
}

void TDrel_FactionRule::EditRuleClick(int32_t button) {
  // Button 3 on the page 6..10 means rule 8.
  const int32_t rule = FirstRule + button - 1;
  if (rule < 1 || rule > kRules) return;
  // The editor form can't be used while this window is modal; RuleEdited takes the modal state
  // back, whether or not a text was given.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (!Editor) {
    Editor = new Tqm_EditOrgRule(1);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(Editor);
  }
  const auto& [line1, line2] = Lines[static_cast<size_t>(rule)];
  // The callback looks the window up in OrgState instead of capturing this, since the window may
  // be gone when the answer comes.
  Editor->Open(TrimBlanks(line1) + TrimBlanks(line2), [](bool ok, const std::string& text) {
    if (OrgState::Of(OrgModule::Get()).FactionRule) OrgState::Of(OrgModule::Get()).FactionRule->RuleEdited(ok, text);
  });
}

void TDrel_FactionRule::RuleEdited(bool answered, const std::string& text) {
  if (Editor) Editor->SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
  if (!answered) return;
  const size_t dot = text.find('.');
  int32_t rule = 0;
  // Reads the number before the first dot. Stopping once it passes kRules keeps a long run of
  // digits from overflowing.
  for (size_t i = 0; i < dot && i < text.size() && rule <= kRules; ++i) {
    if (text[i] < '0' || text[i] > '9') return;
    rule = rule * 10 + (text[i] - '0');
  }
  // The number in the text, not the pressed button, selects the rule to replace. Texts without a
  // dot, with no number before it or with one out of range are dropped.
  if (dot == std::string::npos || rule < 1 || rule > kRules) return;
  auto& lines = Lines[static_cast<size_t>(rule)];
  if (text == TrimBlanks(lines.first) + TrimBlanks(lines.second)) return;
  lines = org_rules::SplitRuleText(text);
}

void TDrel_FactionRule::SetTicked(int32_t row, bool ticked) {
  if (row < 1 || row > kRows) return;
  PunishRow& r = Rows[static_cast<size_t>(row)];
  r.Ticked = ticked ? 1 : 0;
  if (ticked) return;
  // Unticking clears the row, so ticking it again starts without a kind and needs a new choice
  // before OK accepts it.
  r.Kind = 0;
  r.Minutes = 0;
  if (HasRange(row)) {
    Fields[static_cast<size_t>(row)][0]->SetText("0");
    Fields[static_cast<size_t>(row)][1]->SetText("0");
  }
}

void TDrel_FactionRule::AddPunishClick(int32_t row) {
  if (row < 1 || row > kRows) return;
  if (Rows[static_cast<size_t>(row)].Ticked == 0) return AddNote("请先勾选此处罚", 0);
  // Kept until PunishTimeAnswer, which learns from it which row the minutes belong to.
  CurrentRow = static_cast<uint8_t>(row);
  if (Pop) {
    Pop->SetVisible(true);
    // Placed beside the pressed row: row 3 gives Top + 268.
    Pop->Popup(Left + 417, Top + 168 + 50 * (row - 1));
  }
}

void TDrel_FactionRule::AskPunishTime(int32_t entry) {
  // Entry 1 becomes kind 2 and entry 2 becomes kind 3, matching the digits in the texts.
  CurrentKind = static_cast<uint8_t>(entry + 1);
  const std::string& kind = KindList[static_cast<size_t>(std::clamp(entry, 1, 2) - 1)];
  // Leaves out the leading number of the kind text. As with the rule editor, the answer finds the
  // window through OrgState in case it was closed meanwhile.
  AskText("请输入处罚" + (kind.size() > 2 ? kind.substr(2) : std::string()) + "(最长120分钟)", 0,
          [](bool ok, int32_t minutes) {
            if (OrgState::Of(OrgModule::Get()).FactionRule) OrgState::Of(OrgModule::Get()).FactionRule->PunishTimeAnswer(ok, minutes);
          });
}

void TDrel_FactionRule::PunishTimeAnswer(bool answered, int32_t minutes) {
  if (answered) {
    const int32_t most = CurrentKind == 1 ? 10 : 120;
    // An amount out of range leaves the row as it was. The limits also make sure the minutes fit
    // into one byte.
    if (minutes < 1 || minutes > most) return;
    if (CurrentRow >= 1 && CurrentRow <= kRows) {
      Rows[CurrentRow].Kind = CurrentKind;
      Rows[CurrentRow].Minutes = static_cast<uint8_t>(minutes);
    }
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void TDrel_FactionRule::CloseClick() {
  // The pop-up points back to this window through Owner, so it has to go first.
  if (Pop) FreeManagedForm(Pop);
  if (OrgState::Of(OrgModule::Get()).FactionRule.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).FactionRule);
}

void TDrel_FactionRule::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (Mode != 1) return;
  for (int32_t row = 1; row <= kRows; ++row) {
    const int32_t bx = Left + 90, by = Top + kRuleRowY[static_cast<size_t>(row)];
    // Uses the same place and kRuleRowY heights as the boxes in Paint; change both together.
    if (x >= bx && x < bx + 16 && y >= by && y < by + 16) return SetTicked(row, Rows[static_cast<size_t>(row)].Ticked == 0);
  }
}

// Derives what is visible from Mode, PunishPage, RulesEdit and FirstRule. Draw runs it each frame,
// so the click handlers only change those values and never touch the controls.
void TDrel_FactionRule::ShowControls() {
  const bool edit = Mode == 1;
  const bool punish = PunishPage != 0;
  if (edit) {
    for (int32_t i = 1; i <= kRows; ++i) {
      const size_t at = static_cast<size_t>(i);
      KindButtons[at]->SetVisible(punish);
      const int32_t rule = FirstRule + i - 1;
      // A rule whose first line is nothing but its number, such as "4.", counts as blank and gets
      // the other button picture.
      const bool blank = rule <= kRules &&
                         TrimBlanks(Lines[static_cast<size_t>(rule)].first) == std::to_string(rule) + ".";
      RuleButtons[at]->Picture = WidgetCanvas().FindPicture(blank ? "org015" : "org014");
      RuleButtons[at]->SetVisible(!punish && RulesEdit != 0);
    }
    // When editing, the tabs lead to the punishments, so paging covers the rules alone. The
    // reading mode has no tabs, and there Prev and Next reach that page too.
    PrevButton->SetVisible(!punish && FirstRule != 1);
    NextButton->SetVisible(!punish && FirstRule != 11);
  } else {
    PrevButton->SetVisible(punish || FirstRule != 1);
    NextButton->SetVisible(!punish);
  }
  for (const RangeFieldPlace& p : kRangeFields)
    for (Tqm_Editor* e : Fields[static_cast<size_t>(p.row)]) e->SetVisible(edit && punish);
}

void TDrel_FactionRule::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(BackPicture, Left, Top, true);
  c.DrawPicture(c.FindPicture(IsSimplifiedMode(false) ? "myteam04" : "myteam03"), Left + 289, Top + 76, true);
  c.DrawPicture(c.FindPicture("myteam05"), Left + 190, Top + 432, true);
  NameLabel->SetCaption(SectName);
  if (PunishPage == 0) {
    int32_t y = 165;
    // The upper bound is capped so that Lines isn't read past the last rule.
    for (int32_t i = FirstRule; i <= std::min<int32_t>(LastRule, kRules); ++i) {
      const auto& [line1, line2] = Lines[static_cast<size_t>(i)];
      c.DrawText(0, 200, y, 0, 0x0841, 0, 600, 20, line1, true);
      // Indented by the width of the number and dot, two or three characters, so the second line
      // starts under the text of the first.
      if (!line2.empty()) c.DrawText(0, 200, y + 25, 0, 0x0841, 0, 600, 20, (i < 10 ? "  " : "   ") + line2, true);
      y += 50;
    }
    return;
  }
  const int32_t market = c.FindPicture("market06");
  const int32_t kindFrame = c.FindPicture("yes003");
  // The frames of rows 1, 4 and 5.
  struct Frame {
    int32_t w, y, highX;
  };
  // Each frame is drawn in two pieces: a left part as wide as the field needs, then the picture's
  // 16-pixel right end.
  for (const Frame& f : {Frame{30, 142, 275}, Frame{62, 292, 307}, Frame{46, 342, 289}}) {
    for (const int32_t x : {210, f.highX}) {
      c.DrawPictureRect(market, Left + x, Top + f.y, TRect{0, 0, f.w, 31}, true);
      c.DrawPictureRect(market, Left + x + f.w, Top + f.y, TRect{150, 0, 166, 31}, true);
    }
  }
  c.DrawText(0, Left + 257, Top + 150, 0, 0x0841, 0, 100, 20, "?", true);
  c.DrawText(0, Left + 289, Top + 300, 0, 0x0841, 0, 100, 20, "?", true);
  c.DrawText(0, Left + 272, Top + 350, 0, 0x0841, 0, 100, 20, "?", true);
  for (int32_t k = 1; k <= kRows; ++k) c.DrawPicture(kindFrame, Left + 410, Top + 142 + 50 * (k - 1), true);
  c.DrawText(0, Left + 210, Top + 120, 0, 0xFFFF, 0x0841, 200, 20, "处罚范围", false);
  c.DrawText(0, Left + 410, Top + 120, 0, 0xFFFF, 0x0841, 200, 20, "处罚项目", false);
  c.DrawText(0, Left + 575, Top + 120, 0, 0xFFFF, 0x0841, 200, 20, "处罚时间", false);
  const int32_t on = c.FindPicture("ash010"), off = c.FindPicture("ash009");
  for (int32_t k = 1; k <= kRows; ++k) {
    const PunishRow& r = Rows[static_cast<size_t>(k)];
    const int32_t y = Top + kRuleRowY[static_cast<size_t>(k)];
    c.DrawPicture(r.Ticked ? on : off, Left + 90, y, true);
    c.DrawText(0, Left + 115, y, 0, 0x0841, 0, 200, 20, sect_windows::SectCommandName(28 + k), true);
    // The test also guards the index: kinds 2 and 3 map to entries 0 and 1, and a row without a
    // kind shows nothing.
    if (r.Kind == 2 || r.Kind == 3) c.DrawText(0, Left + 420, y + 1, 0, 0xFFE0, 0, 200, 20, KindList[r.Kind - 2u], true);
    if (r.Minutes != 0) c.DrawText(0, Left + 580, y + 1, 0, 0xF800, 0, 200, 20, std::to_string(r.Minutes) + "分", true);
  }
  // The reading mode hides the fields, so the bounds are written out from Rows, 1 pixel right of
  // where the fields would be.
  if (Mode == 2) {
    const std::array<std::pair<TPoint, int32_t>, 6> bounds{{{{217, 150}, Rows[1].Low},
                                                            {{282, 150}, Rows[1].High},
                                                            {{217, 300}, Rows[4].Low},
                                                            {{314, 300}, Rows[4].High},
                                                            {{217, 350}, Rows[5].Low},
                                                            {{296, 350}, Rows[5].High}}};
    for (const auto& [at, value] : bounds)
      c.DrawText(0, Left + at.X, Top + at.Y, 0, 0xF800, 0, 100, 20, std::to_string(value), true);
  }
}

void TDrel_FactionRule::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Must come before the drawing: it settles visibility and pictures, which DrawChildren uses at
  // the end to put the controls on top of the painted page.
  ShowControls();
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
