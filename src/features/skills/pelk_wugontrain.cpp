/*
 * Lets the player choose which arts to teach, up to which level, and with what self-introduction.
 * A click in the left list puts an art into a slot of the shared KFTeachLists, and a click in the
 * right list asks for its level. Each slot has a Work copy, which is edited and shown, and a Kept
 * copy, which holds the last set state: SetClick sends the changed Work entries and copies them to
 * Kept, while RestoreChanged copies Kept back. Committed tells Close whether added arts must be
 * undone. The lists outlive the window, so reopening it continues from them.
 */
#include "features/skills/pelk_wugontrain.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "features/skills/skills_state.h"
#include "features/skills/wex_teachlists.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// NeverTaught scans the whole table, so the order of the ids does not matter. Whole ranges of ids
// are tested there in code instead.
constexpr uint16_t kWuGonNeverTaught[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004,
                                          3605, 3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};
constexpr int32_t kWuGonIntroMax = 100;
constexpr int32_t kWuGonRowsTop = 201;
constexpr int32_t kWuGonRowStep = 21;

std::string WuGonBasicName(int index) { return std::string(gamedata::BasicSkillNames[static_cast<size_t>(index)]); }

// The name is padded to 28 bytes, not characters, and the level is set right in three places, so
// level 7 follows two blanks. A longer name pushes the level to the right, and snprintf cuts the
// row at 63 bytes.
std::string WuGonRowText(const std::string& name, int32_t level) {
  char text[64];
  std::snprintf(text, sizeof text, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return text;
}

// Returns a reference into the shared lists, so writing to it changes the list itself. The slot is
// not checked here; callers must keep it within 0 and kSlots - 1.
Wex_TeachLists::SkillEntry& WuGonWork(int slot) {
  return SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(slot)].Work;
}

// The rules' limits of a level: the highest (the 0.85 limit without a sect,
// else the own level) and, for basic arts, the lowest (half the own level).
struct WuGonLimits {
  int32_t highest = 0;
  int32_t lowest = 0;  // 0 for other arts
};

// For a basic art at own level 101 without a sect the range is 50 to 86; with a sect it is 50 to
// 101.
WuGonLimits WuGonLimitsOf(uint16_t artId, int32_t ownLevel) {
  WuGonLimits l;
  l.highest = TPelk_WuGonTrain::HasSect() ? ownLevel : TPelk_WuGonTrain::M85(ownLevel);
  if (TPelk_WuGonTrain::BasicIndexOfArt(artId) >= 0) l.lowest = ownLevel / 2;
  return l;
}

}  // namespace

// ---- the rules --------------------------------------------------------------------

int32_t TPelk_WuGonTrain::M85(int32_t level) {
  // Whole-number arithmetic rounds 85 percent to the nearest level, and an exact half to the even
  // one: level 10 gives 8.5 and so 8, level 30 gives 25.5 and so 26. The 64-bit product cannot
  // overflow.
  const int64_t scaled = static_cast<int64_t>(level) * 85;
  int64_t whole = scaled / 100;
  const int64_t part = scaled % 100;
  if (part > 50 || (part == 50 && whole % 2 != 0)) ++whole;
  return static_cast<int32_t>(whole);
}

// The last two arts are crossed: index 13 has id 8015 and index 14 has 8014. BasicIndexOfArt is
// the inverse, and the two must be changed together.
uint16_t TPelk_WuGonTrain::BasicArtId(int index) {
  if (index == 13) return 8015;
  if (index == 14) return 8014;
  return static_cast<uint16_t>(8001 + index);
}

int TPelk_WuGonTrain::BasicIndexOfArt(uint16_t artId) {
  if (artId == 8015) return 13;
  if (artId == 8014) return 14;
  if (artId >= 8001 && artId <= 8013) return artId - 8001;
  return -1;
}

bool TPelk_WuGonTrain::NeverTaught(uint16_t artId) {
  for (uint16_t id : kWuGonNeverTaught)
    if (id == artId) return true;
  return (artId >= 5500 && artId <= 5532) || (artId >= 4127 && artId <= 4130);
}

// Basic arts are read by index from FSecondSkills, others searched by id in FSkills. False means
// the art is not known or there is no role, and the level is then 0; a basic art at level 0 still
// returns true.
bool TPelk_WuGonTrain::OwnLevel(uint16_t artId, int32_t& level) {
  level = 0;
  if (!qm_Role1) return false;
  const int basic = BasicIndexOfArt(artId);
  if (basic >= 0) {
    level = qm_Role1->FSecondSkills[static_cast<size_t>(basic)].Level;
    return true;
  }
  for (int i = 0; i < qm_Role1->SkillsInUse(); ++i) {
    const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
    // Unused records have id 0 and are skipped, so asking for art 0 cannot match one of them.
    if (s.SkillId != 0 && s.SkillId == artId) {
      level = s.Level;
      return true;
    }
  }
  return false;
}

bool TPelk_WuGonTrain::HasSect() { return qm_Role1 && qm_Role1->GetOwnSchool() != 0; }

// ---- the window --------------------------------------------------------------------

int32_t BuildTeachFrame(Tqm_Form& form, std::function<void()> close) {
  form.SetBounds(25, 52, 750, 408);
  form.Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t background = canvas.FindPicture("teach01");
  auto* button = new Tqm_CloseButton(&form);
  button->SetBounds(685, 43, 16, 16);
  button->Picture = canvas.FindPicture("cls002");
  button->OnMouseDown = std::move(close);
  return background;
}

// A list bar of the teaching windows: no track or back picture; the thumb
// stops 8 pixels above the place the bar's own layout gives it.
TDrel_ScrollBar* MakeTeachListBar(Tqm_Form& form, int32_t x, int32_t buttonX, int32_t thumbX) {
  auto* b = new TDrel_ScrollBar(&form);
  b->SetBounds(x, 169, 27, 148);
  b->SetTrackPicture("");
  b->SetBackPicture("");
  b->SetUpPicture("scr001");
  b->SetDownPicture("scr002");
  b->SetThumbPicture("scr003");
  b->SetThumbBounds(thumbX, 189, 20, 24);  // its size for the travel the buttons' layout gives it
  b->SetUpButtonBounds(buttonX, 167, 20, 18);
  b->SetDownButtonBounds(buttonX, 342, 20, 18);
  b->SetThumbBounds(thumbX, 189, 20, 24);
  // The limit is trimmed after the layout calls, because it corrects the value they leave behind.
  b->Thumb->MaxPos -= 8;
  b->Page = TPelk_WuGonTrain::kRowsShown;
  return b;
}

TPelk_WuGonTrain::TPelk_WuGonTrain() {
  SetBounds(25, 52, 750, 408);
  Visible = true;
  // The tabs carry the values 1 and 2, and TabClick presses the one equal to this value, so
  // starting at 1 agrees with the first tab being down.
  Value = 1;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("teach01");
  HeadPicture = canvas.FindPicture("teach02");
  if (IsSimplifiedMode(false)) HeadPictureSimplified = canvas.FindPicture("teach02s");
  IntroPicture = canvas.FindPicture("teach04");
  PanelPicture = canvas.FindPicture("teach07");
  Memo = new TDrel_Memo(this);
  Memo->SetBounds(312, 77, 260, 108);
  Memo->TextColor = 0x001F;
  Memo->SetMaxLength(kWuGonIntroMax);
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(685, 43, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  auto* set = new Tqm_Button(this);
  set->SetBounds(595, 60, 74, 30);
  set->Picture = canvas.FindPicture("pad020");
  set->OnMouseDown = [this] { SetClick(); };
  auto* reset = new Tqm_Button(this);
  reset->SetBounds(595, 110, 74, 30);
  reset->Picture = canvas.FindPicture("pad021");
  reset->OnMouseDown = [this] { ResetClick(); };
  const char* pictures[2] = {"teach08", "teach03"};
  for (int t = 0; t < 2; ++t) {
    Tabs[t] = new Tqm_TabButton(this);
    Tabs[t]->SetBounds(58 + 88 * t, 140, 88, 20);
    Tabs[t]->Picture = canvas.FindPicture(pictures[t]);
    Tabs[t]->Value = t + 1;
    Tabs[t]->OnMouseDown = [this] { TabClick(); };
  }
  Tabs[0]->SetDown(true);
  LeftBar = MakeTeachListBar(*this, 329, 337, 334);
  ColumnBar = MakeTeachListBar(*this, 658, 665, 662);
  LeftBar->SetCount(kBasicArts);
  // Copies the ids and names in the order of FSkills. AddOwnArt and Draw use the same row number
  // to read the level from FSkills, so no entry may be left out or sorted here.
  if (qm_Role1) {
    for (int i = 0; i < qm_Role1->SkillsInUse(); ++i) {
      const uint16_t id = qm_Role1->FSkills[static_cast<size_t>(i)].SkillId;
      OwnArtIds.push_back(id);
      OwnArtNames.push_back(KFManager ? KFManager->GetSkillName(id, 0) : std::string());
    }
  }
}

TPelk_WuGonTrain::~TPelk_WuGonTrain() {
  if (SkillsState::Of(SkillsModule::Get()).WuGonTrain.get() == this) SkillsState::Of(SkillsModule::Get()).WuGonTrain.release();
}

int32_t TPelk_WuGonTrain::ColumnCount() const { return SkillsState::Of(SkillsModule::Get()).KFTeachLists.ListCount; }

int32_t TPelk_WuGonTrain::LeftCount() const {
  return CurrentTab() == 1 ? kBasicArts : static_cast<int32_t>(OwnArtIds.size());
}

// ListCount lives in the shared state and can change without this window taking part. Draw and
// MouseDown therefore call this before they turn a bar position into a row.
void TPelk_WuGonTrain::SyncBars() {
  if (LeftBar->Count != LeftCount()) LeftBar->SetCount(LeftCount());
  if (ColumnBar->Count != ColumnCount()) ColumnBar->SetCount(ColumnCount());
}

// Each line gets a CR LF, the last one too, so a memo with a single empty line yields "\r\n"
// rather than an empty text. SetClick relies on this form when it compares and sends.
std::string TPelk_WuGonTrain::MemoText() const {
  std::string text;
  for (const std::string& line : Memo->Lines) text += line + "\r\n";
  return text;
}

// Undoes MemoText: "a\r\nb\r\n" becomes the lines "a" and "b", with no empty line for the closing
// CR LF. Empty text still leaves one empty line in the memo.
void TPelk_WuGonTrain::SetMemoText(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = text.find("\r\n", from);
    if (at == std::string::npos) {
      if (from < text.size()) lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  if (lines.empty()) lines.emplace_back();
  Memo->Lines = std::move(lines);
}

void TPelk_WuGonTrain::LoadTeachList() {
  Wex_TeachLists& lists = SkillsState::Of(SkillsModule::Get()).KFTeachLists;
  // When no list has arrived, a first one is made from the own basic arts above level 2, each at
  // half the own level: level 41 is offered at 20. ListArrived is then set, so this is not
  // repeated at the next opening.
  if (lists.ListArrived == 0) {
    for (int i = 0; i < kBasicArts && qm_Role1; ++i) {
      const uint16_t own = qm_Role1->FSecondSkills[static_cast<size_t>(i)].Level;
      if (own <= 2 || lists.ListCount >= kSlots) continue;
      Wex_TeachLists::TeachableEntry& slot = lists.Teachable[lists.ListCount];
      // Work and Kept start out equal and Changed is not set, so SetClick has nothing to send for
      // these entries.
      for (Wex_TeachLists::SkillEntry* e : {&slot.Work, &slot.Kept}) {
        e->Name = WuGonBasicName(i);
        e->SkillId = BasicArtId(i);
        e->Level = static_cast<uint16_t>(own / 2);
      }
      ++lists.ListCount;
    }
    lists.ListArrived = 1;
  } else if (!lists.RulesText.empty()) {
    SetMemoText(lists.RulesText);
  }
  // The own level or the sect may have changed since a level was stored, so each slot is brought
  // back into its limits. Without a sect and at own level 100, a stored 90 becomes 85, and a basic
  // art stored at 40 becomes 50. A corrected level is sent at once, without waiting for the set
  // button.
  for (int slot = 0; slot < kSlots; ++slot) {
    Wex_TeachLists::SkillEntry& e = WuGonWork(slot);
    int32_t own = 0;
    // Empty slots and arts the player does not know have no limits to apply and are left as they
    // are.
    if (e.SkillId == 0 || !OwnLevel(e.SkillId, own)) continue;
    const WuGonLimits l = WuGonLimitsOf(e.SkillId, own);
    int32_t level = e.Level;
    if (level > l.highest) level = l.highest;
    else if (level < l.lowest) level = l.lowest;
    if (level == e.Level) continue;
    e.Level = static_cast<uint16_t>(level);
    if (qm_MsgSender) SendTeachLevels(*qm_MsgSender, {{e.SkillId, e.Level}});
  }
  RaiseServiceWindow(this, this);
}

// Returns the first slot with neither name nor level. The result is -1 both for a name found
// before that slot, which the player is told, and for a full list, which passes silently.
int TPelk_WuGonTrain::FreeSlotFor(const std::string& name) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const Wex_TeachLists::SkillEntry& e = WuGonWork(slot);
    if (e.Name == name) {
      AddNote("此武功已经列入传授栏", 2);
      return -1;
    }
    if (e.Name.empty() && e.Level == 0) return slot;
  }
  return -1;
}

void TPelk_WuGonTrain::AddBasicArt(int index) {
  if (index < 0 || index >= kBasicArts || !qm_Role1) return;
  if (qm_Role1->FSecondSkills[static_cast<size_t>(index)].Level == 0) {
    AddNote("此基本武功0级 无法传授", 2);
    return;
  }
  const std::string name = WuGonBasicName(index);
  const int slot = FreeSlotFor(name);
  if (slot < 0) return;
  // The slot was free, so its level is 0 and stays so until the player enters one through
  // SelectSlot.
  Wex_TeachLists::SkillEntry& e = WuGonWork(slot);
  e.Name = name;
  e.SkillId = BasicArtId(index);
  e.Changed = 1;
  // Slots are filled from the front without gaps, so the slot just taken is the last one and its
  // index plus one is the new count.
  SkillsState::Of(SkillsModule::Get()).KFTeachLists.ListCount = static_cast<uint8_t>(slot + 1);
  ColumnBar->SetCount(ColumnCount());
  ColumnBar->ScrollToEnd();
  // Marks the list as having an addition that was not set; Close then takes it back through
  // RestoreChanged.
  Committed = 0;
}

// The row indexes OwnArtIds, OwnArtNames and FSkills alike. The refusals run from the art itself
// to the player's sect, and a slot is looked for after all of them, so a refused art changes
// nothing.
void TPelk_WuGonTrain::AddOwnArt(int row) {
  if (row < 0 || row >= static_cast<int>(OwnArtIds.size()) || !qm_Role1) return;
  const uint16_t art = OwnArtIds[static_cast<size_t>(row)];
  const int32_t own = qm_Role1->FSkills[static_cast<size_t>(row)].Level;
  if (KFManager && KFManager->AttributeCurve(art, 100) > 50.0) return AddNote("武功威力过大 无法传授", 2);
  // Without a KFManager the class is 0, and NeverTaught alone decides here.
  const uint8_t teachClass = KFManager ? KFManager->GetTeachClass(art) : 0;
  if (teachClass == 1 || teachClass == 2 || teachClass == 4 || NeverTaught(art)) return AddNote("此武功无法传授", 2);
  // A player without a sect may not teach arts with ids below 10000. Those above 10000 pass unless
  // HasSpecialLevelAbove31 reports them.
  if (!HasSect()) {
    if (art > 10000 && SkillsState::Of(SkillsModule::Get()).KFTeachLists.HasSpecialLevelAbove31(art))
      return AddNote("自创武功威力过大 无法传授", 2);
    if (art < 10000) return AddNote("你尚无门派 只能传授基本武功和自创武功", 2);
  }
  const std::string& name = OwnArtNames[static_cast<size_t>(row)];
  const int slot = FreeSlotFor(name);
  if (slot < 0) return;
  Wex_TeachLists::SkillEntry& e = WuGonWork(slot);
  e.Name = name.substr(0, Wex_TeachLists::kNameMax);
  e.SkillId = art;
  // Arts with ids above 10000 start at 85 percent of the own level, with or without a sect: own
  // level 100 gives 85. Other arts keep the 0 of the free slot until a level is entered.
  if (art > 10000) e.Level = static_cast<uint16_t>(M85(own));
  e.Changed = 1;
  SkillsState::Of(SkillsModule::Get()).KFTeachLists.ListCount = static_cast<uint8_t>(slot + 1);
  ColumnBar->SetCount(ColumnCount());
  ColumnBar->ScrollToEnd();
  Committed = 0;
}

void TPelk_WuGonTrain::SelectSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // The old mark is cleared before the new one is set, so choosing the same slot again leaves it
  // marked.
  WuGonWork(SelectedSlot).Selected = 0;
  SelectedSlot = static_cast<uint8_t>(slot);
  WuGonWork(slot).Selected = 1;
  // The answer comes later, when this window may already be closed. The callback therefore looks
  // the window up in the state instead of capturing this.
  AskText("输入欲传授等级", 0, [](bool ok, int32_t level) {
    if (SkillsState::Of(SkillsModule::Get()).WuGonTrain) SkillsState::Of(SkillsModule::Get()).WuGonTrain->LevelEntered(ok, level);
  });
}

// Checks the answer against the 16-bit range, then the fixed caps of basic arts, then the own
// level; the first rule broken gives a note and leaves the slot alone. With a basic art at own
// level 100, a player without a sect may enter 50 to 85, one with a sect 50 to 100.
void TPelk_WuGonTrain::LevelEntered(bool ok, int32_t n) {
  if (!ok) return;
  Wex_TeachLists::SkillEntry& e = WuGonWork(SelectedSlot);
  const uint16_t art = e.SkillId;
  // A level is kept in 16 bits; an unreadable answer is no level.
  if (n < 0 || n > 65535) return AddNote("请输入正确数字", 1);
  const bool basic = BasicIndexOfArt(art) >= 0;
  int32_t own = 0;
  // If the own level cannot be found, the limits that depend on it are skipped and the fixed caps
  // alone apply.
  const bool known = OwnLevel(art, own);
  if (basic) {
    if ((art == 8009 || art == 8010) && n > 120) return AddNote("此基本武功传授不能超过120级", 1);
    if (n > 140) return AddNote("此基本武功传授不能超过140级", 1);
  }
  if (known) {
    if (!HasSect() && n > M85(own))
      return AddNote("设定此武功等级不能超过" + std::to_string(M85(own)) + "级" +
                         "  无门派只能要传授武功等级的80% 请重新输入",
                     1);
    if (HasSect() && n > own) return AddNote("要传授的武功等级大于此武功的等级 请重新输入", 1);
    if (basic && n < own / 2)
      return AddNote("设定此武功等级至少要超过" + std::to_string(own / 2) + "级" +
                         "  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入",
                     1);
  }
  // Just the Work copy changes here; the server hears of it when SetClick finds Changed set.
  e.Level = static_cast<uint16_t>(n);
  e.Changed = 1;
}

// Collects the changed slots into one message and makes them the new Kept state. The introduction
// is handled apart from them, so either can be sent without the other.
void TPelk_WuGonTrain::SetClick() {
  std::vector<std::pair<uint16_t, uint16_t>> levels;
  for (int slot = 0; slot < kSentSlots; ++slot) {
    Wex_TeachLists::TeachableEntry& t = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(slot)];
    if (t.Work.Changed != 1) continue;
    // The fields are copied one by one so that the Changed and Selected marks of Work do not get
    // into Kept, from where a restore would bring them back.
    t.Kept.SkillId = t.Work.SkillId;
    t.Kept.Level = t.Work.Level;
    t.Kept.Name = t.Work.Name;
    levels.emplace_back(t.Work.SkillId, t.Work.Level);
    t.Work.Changed = 0;
  }
  if (!levels.empty()) {
    if (qm_MsgSender) SendTeachLevels(*qm_MsgSender, levels);
    AddNote("你要传授的武功等级已经设定成功", 1);
  }
  const std::string text = MemoText();
  if (text != SkillsState::Of(SkillsModule::Get()).KFTeachLists.RulesText) {
    // The text ends with its last line's CR LF, which is not sent.
    if (qm_MsgSender) SendTeachIntro(*qm_MsgSender, text.substr(0, text.size() >= 2 ? text.size() - 2 : 0));
    // The stored text keeps the closing CR LF that was left out of the message. An introduction
    // "hi" is sent as "hi" but stored as "hi\r\n", which equals MemoText at the next press and is
    // not sent again.
    SkillsState::Of(SkillsModule::Get()).KFTeachLists.RulesText = text.substr(0, Wex_TeachLists::kRulesMax);
  }
  Committed = 1;
}

void TPelk_WuGonTrain::RestoreChanged() {
  for (int slot = 0; slot < kSentSlots; ++slot) {
    Wex_TeachLists::TeachableEntry& t = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(slot)];
    // A slot filled since the last set gets its earlier Kept content back, which empties it if
    // Kept was empty. Slots without the mark are not touched.
    if (t.Work.Changed == 1) t.Work = t.Kept;
  }
  int count = 0;
  // Counts the filled slots from the front up to the first id of 0. If five arts were set and a
  // sixth is taken back, the count returns to 5.
  while (count < kSentSlots && SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(count)].Work.SkillId != 0)
    ++count;
  SkillsState::Of(SkillsModule::Get()).KFTeachLists.ListCount = static_cast<uint8_t>(count);
  ColumnBar->SetCount(count);
  ColumnBar->ResetPosition();
}

void TPelk_WuGonTrain::ResetClick() {
  RestoreChanged();
  // Nothing is left to undo, so Close need not restore again.
  Committed = 1;
}

// Shows the tab that matches the form's Value as pressed. The two left lists differ in length, so
// the bar gets the new count and goes back to the top; an old position could lie past the end of
// the shorter list.
void TPelk_WuGonTrain::TabClick() {
  for (Tqm_TabButton* tab : Tabs) tab->SetDown(tab->Value == Value);
  LeftBar->SetCount(LeftCount());
  LeftBar->ResetPosition();
}

void TPelk_WuGonTrain::Close() {
  // The restore has to come first: it uses ColumnBar, and the window may no longer exist after the
  // calls below.
  if (Committed == 0) RestoreChanged();
  if (SkillsState::Of(SkillsModule::Get()).WuGonTrain.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).WuGonTrain);
  else ReleaseServiceWindow(this);
}

void TPelk_WuGonTrain::MouseDown(TShiftState, int32_t x, int32_t y) {
  SyncBars();
  const int32_t leftCount = LeftCount();
  for (int r = 0; r < kRowsShown; ++r) {
    const int32_t top = Top + kWuGonRowsTop + kWuGonRowStep * r;
    // A row takes clicks on 16 of its 21 pixels. Row 1 covers Top + 222 to Top + 237, and a click
    // in the five pixels below it does nothing.
    if (y < top || y >= top + 16) continue;
    // The rows of own arts accept clicks 100 pixels further to the right than those of basic arts.
    const int32_t leftRight = Left + (CurrentTab() == 1 ? 224 : 324);
    if (x >= Left + 64 && x < leftRight) {
      // The bar's position is the index of the top row, so row 2 at position 5 means entry 7. Rows
      // below the end of the list are ignored.
      const int32_t index = LeftBar->Position + r;
      if (index >= leftCount) return;
      if (CurrentTab() == 1) AddBasicArt(index);
      else AddOwnArt(index);
      return;
    }
    if (x >= Left + 393 && x < Left + 653) {
      const int32_t slot = ColumnBar->Position + r;
      if (slot < ColumnCount()) SelectSlot(slot);
      return;
    }
  }
}

void TPelk_WuGonTrain::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  if (HeadPicture != -1) canvas.DrawPicture(HeadPicture, Left + 76, Top + 65, true);
  if (HeadPictureSimplified != -1) canvas.DrawPicture(HeadPictureSimplified, Left + 83, Top + 70, true);
  std::string sect = "无";
  if (HasSect()) {
    // The word for no sect is shown just to a player without one. If there is a sect but the own
    // player cannot be found, the place stays blank.
    const Tqm_Player* own = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(OwnManOrRoleId())) : nullptr;
    sect = own ? own->GetSectName() : std::string();
  }
  canvas.DrawText(0, Left + 140, Top + 75, 0, 0x0015, 0, 90, 16, sect, true);
  if (IntroPicture != -1) canvas.DrawPicture(IntroPicture, Left + 300, Top + 65, true);
  if (PanelPicture != -1) {
    canvas.DrawPicture(PanelPicture, Left + 55, Top + 160, true);
    canvas.DrawPicture(PanelPicture, Left + 383, Top + 160, true);
  }
  const struct {
    const char* text;
    int32_t x, wrap;
  } headings[] = {{"自我介绍", 300, 80}, {"武功一览", 64, 80}, {"等级", 282, 80}, {"徒弟可学武功", 393, 100},
                  {"可学级数", 578, 80}};
  // The x value also picks the height: the heading at 300 belongs to the introduction and stands
  // at 50, the others stand above the lists at 170.
  for (const auto& h : headings)
    canvas.DrawText(0, Left + h.x, Top + (h.x == 300 ? 50 : 170), 0, 0xFFE0, 0, h.wrap, 20, h.text, true);
}

void TPelk_WuGonTrain::Draw(Tqm_MenuHandler& handler) {
  SyncBars();
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Draws one row of either list and lights it while the mouse is over it. The selected slot stays
  // lit without the mouse, which marks the art whose level was last asked for.
  const auto row = [&](int32_t x, int32_t r, const std::string& text, bool highlighted) {
    const int32_t y = Top + kWuGonRowsTop + kWuGonRowStep * r;
    const bool over = handler.MouseY >= y && handler.MouseY < y + 16 && handler.MouseX >= x && handler.MouseX < x + 260;
    const bool lit = over || highlighted;
    canvas.DrawText(0, x, y, 0, lit ? 0xFFE0 : 0xFFFF, lit ? 0xF800 : 0, 256, 20, text, true);
  };
  for (int r = 0; r < kRowsShown; ++r) {
    const int32_t index = LeftBar->Position + r;
    if (CurrentTab() == 1 && index < kBasicArts) {
      const int32_t level = qm_Role1 ? qm_Role1->FSecondSkills[static_cast<size_t>(index)].Level : 0;
      row(Left + 64, r, WuGonRowText(WuGonBasicName(index), level), false);
    } else if (CurrentTab() == 2 && index < static_cast<int32_t>(OwnArtIds.size()) && qm_Role1) {
      row(Left + 64, r, WuGonRowText(OwnArtNames[static_cast<size_t>(index)],
                                     qm_Role1->FSkills[static_cast<size_t>(index)].Level), false);
    }
    const int32_t slot = ColumnBar->Position + r;
    // The count comes from the shared lists, so the slot is also held below kSlots before
    // WuGonWork uses it as an index.
    if (slot < ColumnCount() && slot < kSlots) {
      const Wex_TeachLists::SkillEntry& e = WuGonWork(slot);
      row(Left + 393, r, WuGonRowText(e.Name, e.Level), e.Selected != 0);
    }
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

// The list is asked for at each opening, but the window does not wait for the answer:
// LoadTeachList works with what the shared lists hold at that moment.
void OpenWuGonTrain() {
  if (qm_MsgSender) SendTeachListRequest(*qm_MsgSender, static_cast<int32_t>(OwnManOrRoleId()));
  EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).WuGonTrain).LoadTeachList();
}
