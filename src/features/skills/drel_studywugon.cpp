/*
 * Runs the study window from opening to closing. OpenStudyWindow fills the left list and then the
 * right one from the role, and input turns the selected left row into a request for points.
 * Requests leave at once through SendPoints or later through Tick, which Draw calls before
 * painting, and ApplyResult writes the answer into the role and the right list. Both lists share
 * one scheme of top, shown rows and thumb, so a change of list or top needs a recount. The lists
 * hold ids as listed, and ExchangeId converts them wherever they meet the role or the wire.
 */
#include "features/skills/drel_studywugon.h"

#include <algorithm>
#include <charconv>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/npc_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/game.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// Null while no window is open. Close clears it before the form is freed, so late callbacks and
// Draw test it to learn whether the window still stands.
TDrel_StudyWugon* StudyWugon = nullptr;

namespace {

// The ids run parallel to the role's FSecondSkills: 8001 is index 0 and 8015 is index 14.
constexpr uint16_t kFirstBasicArt = 8001, kLastBasicArt = 8015;
// The teachable area: a double-click counts only after a press in it.
constexpr TRect kTeachArea{87, 154, 300, 347};
// The scroll tracks (the thumbs' columns) and the thumbs' travel.
constexpr int32_t kTeachTrackLeft = 308, kOwnTrackLeft = 642, kTrackWidth = 24;
constexpr int32_t kTrackTop = 177, kTrackBottom = 325;

bool IsBasicArt(uint16_t id) { return id >= kFirstBasicArt && id <= kLastBasicArt; }

// The quick-spend state lives in the command form, not in this window, so it can outlast one study
// session; Tick ends it when its time is up.
bool StudyQuickSpend() { return qm_CommandForm && qm_CommandForm->QuickResetActive != 0; }

// The hook is optional: without one the answer is false and requests take the immediate path.
bool StudyServerKind() { return SceneHooks.FirstServerKind && SceneHooks.FirstServerKind(); }

std::string StudySkillName(uint16_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); }

// An entry with skill id 0 is free, whatever level it holds.
bool HasFreeSkillEntry(const Tqm_Role& role) {
  return std::any_of(role.FSkills.begin(), role.FSkills.end(), [](const RoleSkillRec& s) { return s.SkillId == 0; });
}

// A list thumb: "lrn003", 24 by 20, vertical, at (x, 177), moving down to
// the window's height - 100.
Tqm_ScrollButton* NewStudyThumb(TDrel_StudyWugon* window, int32_t x) {
  auto* thumb = new Tqm_ScrollButton(window);
  thumb->SetBounds(x, TDrel_StudyWugon::kThumbMin, kTrackWidth, 20);
  thumb->Picture = WidgetCanvas().FindPicture("lrn003");
  thumb->Orientation = 1;
  thumb->SetMinPos(TDrel_StudyWugon::kThumbMin);
  // Reads the window's height, so the window needs its bounds before a thumb is made. With a
  // height of 407 the thumb travels from 177 to 307.
  thumb->SetMaxPos(window->Height - 100);
  thumb->Enabled = true;
  thumb->SetVisible(true);
  return thumb;
}

// The thumb's top for a list scrolled to top of count entries.
int32_t StudyThumbTop(const Tqm_ScrollButton& thumb, int32_t top, int32_t count) {
  // A list that fits stays at the minimum, which also keeps the division below from a zero divisor
  // at exactly 8 entries. With 12 entries, top 2 and travel 130 the thumb goes to 177 + 130 * 2 /
  // 4 = 242.
  if (count <= TDrel_StudyWugon::kRows) return thumb.MinPos;
  return thumb.MinPos + (thumb.MaxPos - thumb.MinPos) * top / (count - TDrel_StudyWugon::kRows);
}

// The list's top for the thumb where it was dragged to (the old top for a
// list that fits).
int32_t StudyTopAtThumb(const Tqm_ScrollButton& thumb, int32_t top, int32_t count) {
  const int32_t travel = thumb.MaxPos - thumb.MinPos;
  if (count <= TDrel_StudyWugon::kRows || travel <= 0) return top;
  // The inverse of StudyThumbTop, rounded down: with 12 entries a thumb at 242 gives 65 * 4 / 130
  // = 2, while one at 209 gives 32 * 4 / 130 = 0. The clamp keeps the last page full.
  return std::clamp((thumb.Top - thumb.MinPos) * (count - TDrel_StudyWugon::kRows) / travel, 0,
                    count - TDrel_StudyWugon::kRows);
}

// Reads the next "@"-terminated decimal number of a study result.
bool NextStudyNumber(std::string_view& text, uint64_t maximum, uint64_t& value) {
  // The text moves past the number only on success, so successive calls walk the fields in order.
  // An empty field, a missing "@", a stray character as in "5x@" or a value above the maximum
  // fails.
  const size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view digits = text.substr(0, at);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value > maximum) return false;
  text.remove_prefix(at + 1);
  return true;
}

}  // namespace

TDrel_StudyWugon::TDrel_StudyWugon() {
  Enabled = true;
  SetBounds(40, 100, 735, 407);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture(IsSimplifiedMode(false) ? "lrn004s" : "lrn004");
  const std::array<std::array<int32_t, 2>, 4> places{{{312, 154}, {312, 330}, {646, 154}, {646, 330}}};
  for (size_t i = 0; i < Buttons.size(); ++i) {
    // Even places are the up buttons and odd ones the down buttons, the left list's pair first;
    // the handlers below rely on this order.
    Buttons[i] = NewPictureButton(this, i % 2 == 0 ? "lrn001" : "lrn002", places[i][0], places[i][1], 18, 20);
    Buttons[i]->Enabled = true;
    Buttons[i]->SetVisible(true);
  }
  Buttons[0]->OnMouseDown = [this] { TeachScrollUp(); };
  Buttons[1]->OnMouseDown = [this] { TeachScrollDown(); };
  Buttons[2]->OnMouseDown = [this] { OwnScrollUp(); };
  Buttons[3]->OnMouseDown = [this] { OwnScrollDown(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(668, 45, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->Enabled = true;
  close->SetVisible(true);
  close->OnMouseDown = [this] { Close(true); };
  TeachThumb = NewStudyThumb(this, kTeachTrackLeft);
  // Dragging scrolls the list row by row while the thumb follows the mouse; the release then snaps
  // the thumb to the position that belongs to the list's top.
  TeachThumb->OnMove = [this] { TeachThumbMoved(); };
  TeachThumb->OnRelease = [this] { PlaceTeachThumb(); };
  OwnThumb = NewStudyThumb(this, kOwnTrackLeft);
  OwnThumb->OnMove = [this] { OwnThumbMoved(); };
  OwnThumb->OnRelease = [this] { PlaceOwnThumb(); };
  // Starting the clock here means a double-click in the first half second after opening sends
  // nothing. Answered starts at 1, so the close button works from the start.
  LastRequestTime = qm_NowTime;
  // HasMoved compares against this position and the map below, which are not updated afterwards.
  if (const Tqm_Man* own = OwnMan()) {
    OriginX = own->X;
    OriginY = own->Y;
  }
  if (qm_SceneCtrl) OriginMap = qm_SceneCtrl->MapId;
  if (qm_Role1 && qm_PlayerManager)
    if (const Tqm_Player* own = qm_PlayerManager->Find(static_cast<int32_t>(qm_Role1->FCharacterId)))
      SectName = own->SectName;
}

// The exchange is its own inverse, so the same call serves for listing, for sending and for
// receiving.
uint16_t TDrel_StudyWugon::ExchangeId(uint16_t id) {
  if (id == 8014) return 8015;
  if (id == 8015) return 8014;
  return id;
}

// The half is rounded down: comprehension 21 gives 20 - 10 = 10. From 36 up the cost stays at 2,
// so it can't reach zero or go negative.
int32_t TDrel_StudyWugon::PointCost(uint8_t comprehension) { return std::max(20 - comprehension / 2, 2); }

uint16_t TDrel_StudyWugon::AffordablePoints(int32_t essence, uint8_t comprehension, int32_t points) {
  const int32_t cost = PointCost(comprehension);
  // The first point is counted without a test, so callers check beforehand that the essence covers
  // one point. With essence 50, cost 10 and 9 points asked, the loop stops at 5 with nothing left.
  int32_t count = 1;
  int32_t left = essence - cost;
  while (count < points && count < 65535 && left >= cost) {
    ++count;
    left -= cost;
  }
  return static_cast<uint16_t>(count);
}

// A rate of 0 would divide by zero: the request then goes without a wait.
int32_t TDrel_StudyWugon::QuickDelayFor(int32_t points, int32_t rate) {
  if (rate <= 0 || points <= 0) return 0;
  // Dividing before multiplying counts whole seconds only: 2500 points at rate 1000 wait 2000 ms,
  // and fewer points than the rate wait 0. The 64-bit product is capped before it is narrowed.
  const int64_t ms = static_cast<int64_t>(points / rate) * 1000;
  return static_cast<int32_t>(std::min<int64_t>(ms, INT32_MAX));
}

// Leaves the row counts alone; the added rows show up after the next ShownRows, which
// FillSkillList calls.
void TDrel_StudyWugon::AddTeachable(uint16_t id, int32_t maxLevel, const std::string& name) {
  PracticeSkillRecord r;
  r.Id = id;
  r.Level = maxLevel;
  r.Name = name;
  TeachSkills.push_back(std::move(r));
}

void TDrel_StudyWugon::CountShownRows() {
  // A list of 5 at top 0 shows 5 rows, one of 12 at top 4 shows 8. Paint and RowAt's callers index
  // the lists by top plus row without a check of their own, so these counts are what keeps them in
  // bounds.
  const auto shown = [](int32_t count, int32_t top) { return std::clamp(count - top, 0, kRows); };
  TeachRowsShown = shown(static_cast<int32_t>(TeachSkills.size()), TeachTop);
  OwnRowsShown = shown(static_cast<int32_t>(OwnSkills.size()), OwnTop);
}

void TDrel_StudyWugon::ShownRows() {
  CountShownRows();
  PlaceTeachThumb();
  PlaceOwnThumb();
}

void TDrel_StudyWugon::TeachThumbMoved() {
  TeachTop = StudyTopAtThumb(*TeachThumb, TeachTop, static_cast<int32_t>(TeachSkills.size()));
  // Only the counts are refreshed. Placing the thumb here would pull it off the mouse during the
  // drag.
  CountShownRows();
}

void TDrel_StudyWugon::OwnThumbMoved() {
  OwnTop = StudyTopAtThumb(*OwnThumb, OwnTop, static_cast<int32_t>(OwnSkills.size()));
  CountShownRows();
}

void TDrel_StudyWugon::PlaceTeachThumb() {
  if (TeachThumb) TeachThumb->Top = StudyThumbTop(*TeachThumb, TeachTop, static_cast<int32_t>(TeachSkills.size()));
}

void TDrel_StudyWugon::PlaceOwnThumb() {
  if (OwnThumb) OwnThumb->Top = StudyThumbTop(*OwnThumb, OwnTop, static_cast<int32_t>(OwnSkills.size()));
}

// Rebuilds the list in a fixed order: basic arts by kind, then reading, then the role's skill
// entries. Without a role the list is empty, but the window still becomes active and modal.
void TDrel_StudyWugon::FillSkillList(uint8_t mode) {
  OwnSkills.clear();
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    for (int32_t kind = 1; kind <= 15; ++kind) {
      const RoleSecondSkillRec& art = role.FSecondSkills[static_cast<size_t>(kind - 1)];
      // Level and experience both at 0 mean the art has not been learnt.
      if (art.Level == 0 && art.Exp == 0) continue;
      // Kind 14 is listed as 8015 and kind 15 as 8014, while level and experience still come from
      // the kind's own slot.
      const uint16_t id = ExchangeId(static_cast<uint16_t>(8000 + kind));
      OwnSkills.push_back({id, art.Level, art.Exp, StudySkillName(id)});
    }
    if (role.FLiteracyLevel != 0 || role.FLiteracyExp != 0)
      OwnSkills.push_back(
          {kReadingSkill, role.FLiteracyLevel, static_cast<uint32_t>(role.FLiteracyExp), "读书识字"});
    for (const RoleSkillRec& s : role.FSkills) {
      // An entry with an id but neither level nor experience is not listed, yet it still counts as
      // occupied in HasFreeSkillEntry.
      if (s.SkillId == 0 || (s.Level == 0 && s.Exp == 0)) continue;
      OwnSkills.push_back({s.SkillId, s.Level, s.Exp, StudySkillName(s.SkillId)});
    }
  }
  // Other modes leave StudyKind as OpenStudyWindow set it.
  if (mode == 1) StudyKind = 1;
  ShownRows();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// Expects an id as listed; an id off the wire has to go through ExchangeId first.
int32_t TDrel_StudyWugon::OwnIndexOf(uint16_t id) const {
  for (size_t i = 0; i < OwnSkills.size(); ++i)
    if (OwnSkills[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

void TDrel_StudyWugon::ApplyResult(std::string_view text) {
  uint64_t id = 0, level = 0, exp = 0, points = 0, essence = 0;
  std::string_view rest = text;
  // All five numbers are read before anything changes, so bad text leaves the role, the list and
  // Answered as they were.
  if (!NextStudyNumber(rest, 65535, id) || !NextStudyNumber(rest, 65535, level) ||
      !NextStudyNumber(rest, 0xFFFFFFFFu, exp) || !NextStudyNumber(rest, 65535, points) ||
      !NextStudyNumber(rest, 65535, essence)) {
    LogWarning("study result: bad text \"" + std::string(text) + "\"");
    return;
  }
  // Both forms of the id are needed. For "8014@3@120@50@800@" the role's slot 13 takes level 3 and
  // experience 120, while the right list updates its row with id 8015.
  const auto received = static_cast<uint16_t>(id);
  const uint16_t listed = ExchangeId(received);
  const auto newLevel = static_cast<uint16_t>(level);
  const auto newExp = static_cast<uint32_t>(exp);
  Tqm_Role* role = qm_Role1;
  if (role) {
    role->FLearnPoints = static_cast<uint16_t>(points);
    role->FEssence = static_cast<uint16_t>(essence);
  }
  // The role's own entry: a basic art (its kind from the id as received),
  // reading, or the learnt skill. A new skill takes the first free entry;
  // with none free the role keeps its list.
  const auto writeRole = [&](bool isNew) {
    if (!role) return;
    if (IsBasicArt(received)) {
      // Indexes with the id as received: 8014 % 100 - 1 = 13. The listed id would swap slots 13
      // and 14.
      role->FSecondSkills[static_cast<size_t>(received % 100 - 1)] = RoleSecondSkillRec{newLevel, newExp};
    } else if (received == kReadingSkill) {
      role->FLiteracyLevel = newLevel;
      role->FLiteracyExp = static_cast<int32_t>(newExp);
    } else {
      // Existing entries are searched first even for a skill new to the list, because an entry at
      // level 0 and experience 0 is not listed. Taking a free entry straight away would store such
      // a skill twice.
      bool written = false;
      for (RoleSkillRec& s : role->FSkills)
        if (s.SkillId == received) {
          s.Level = newLevel;
          s.Exp = newExp;
          written = true;
        }
      if (!written && isNew) {
        for (RoleSkillRec& s : role->FSkills)
          if (s.SkillId == 0) {
            s.SkillId = received;
            s.Level = newLevel;
            s.Exp = newExp;
            written = true;
            break;
          }
        if (!written)
          LogWarning("study result: skill " + std::to_string(received) +
                     " learnt with every skill entry of the role in use; the role's list is left as it is");
      }
    }
  };
  const int32_t index = OwnIndexOf(listed);
  if (index >= 0) {
    OwnSelected = index;
    OwnSkills[static_cast<size_t>(index)].Level = newLevel;
    OwnSkills[static_cast<size_t>(index)].Proficiency = newExp;
    writeRole(false);
    // Scrolls so that the updated row is visible: index 10 gives top 3, which puts it on the last
    // row, and an index below 8 goes back to the top.
    OwnTop = index >= kRows ? index - (kRows - 1) : 0;
  } else {
    std::string name;
    // The teacher's list is tried first, by listed id, so the skill keeps the name the player
    // picked it by.
    for (const PracticeSkillRecord& t : TeachSkills)
      if (t.Id == listed) {
        name = t.Name;
        break;
      }
    if (name.empty()) name = received == kReadingSkill ? std::string("读书识字") : StudySkillName(listed);
    OwnSkills.push_back({listed, newLevel, newExp, name});
    writeRole(true);
    const int32_t count = static_cast<int32_t>(OwnSkills.size());
    // The new entry is at the end, so the list scrolls to its last page: 11 entries give top 3.
    OwnTop = count > kRows ? count - kRows : 0;
  }
  ShownRows();
  // Ends the close button's wait.
  Answered = 1;
}

// A missing character or scene does not count as a move, so the window stays open when there is
// nothing to compare with.
bool TDrel_StudyWugon::HasMoved() const {
  const Tqm_Man* own = OwnMan();
  if (own && (own->X != OriginX || own->Y != OriginY)) return true;
  return qm_SceneCtrl && qm_SceneCtrl->MapId != OriginMap;
}

void TDrel_StudyWugon::Close(bool byButton) {
  // Only the button is held back, for up to 5 seconds after an unanswered request; closing because
  // of a move goes ahead. The unsigned difference stays right when the clock wraps.
  if (byButton && !Answered && static_cast<uint32_t>(qm_NowTime - LastRequestTime) < 5000) return;
  // A second Close finds the pointer already cleared and returns, so the form is handed over for
  // freeing only once.
  if (StudyWugon != this) return;
  if (qm_Role1) {
    uint8_t n = 0;
    // ApplyResult may have filled a free entry without touching the count, so it is taken anew
    // from the occupied entries.
    for (const RoleSkillRec& s : qm_Role1->FSkills) n = static_cast<uint8_t>(n + (s.SkillId != 0));
    qm_Role1->FSkillCount = n;
  }
  TeachSkills.clear();
  OwnSkills.clear();
  StudyWugon = nullptr;
  // The counterpart of the flag 5, 2 sent on opening.
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 1);
  if (qm_CommandForm) {
    qm_CommandForm->StudyFlag = 0;
    qm_CommandForm->LearnPending = 0;  // the learning check applies again
  }
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    // Freed by the window manager at its next tick: Close may run inside
    // the window's own handlers.
    qm_MenuHandler->AddOwnedForm(this);
  } else {
    // Here the window is gone as soon as Close returns, so callers must leave without touching a
    // member.
    delete this;
  }
}

// Takes window coordinates and returns the row on screen; callers add the list's top to get the
// entry. Rows are 20 high at a step of 21, so a y of 200 falls in the gap between the first two
// rows and gives -1.
int32_t TDrel_StudyWugon::RowAt(int32_t rx, int32_t ry, bool teach) const {
  const int32_t left = teach ? kTeachLeft : kOwnLeft, right = teach ? kTeachRight : kOwnRight;
  const int32_t shown = teach ? TeachRowsShown : OwnRowsShown;
  if (rx < left || rx >= right) return -1;
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t top = kRowsTop + kRowStep * i;
    if (ry >= top && ry < top + kRowHeight) return i;
  }
  return -1;
}

void TDrel_StudyWugon::MouseDown(TShiftState, int32_t x, int32_t y) {
  const TRect own = ScreenRect();
  const int32_t rx = x - own.Left, ry = y - own.Top;
  // Kept for DblClick, which receives no coordinates and has to rely on the last press.
  PressedInTeachArea = rx >= kTeachArea.Left && rx < kTeachArea.Right && ry >= kTeachArea.Top && ry < kTeachArea.Bottom;
  if (ry >= kTrackTop && ry < kTrackBottom) {
    if (rx >= kTeachTrackLeft && rx < kTeachTrackLeft + kTrackWidth) {
      // A press on the track moves the list by one row, like the arrow buttons; the direction
      // depends on whether it lies above the thumb's top.
      if (ry >= TeachThumb->Top) TeachScrollDown();
      else TeachScrollUp();
      return;
    }
    if (rx >= kOwnTrackLeft && rx < kOwnTrackLeft + kTrackWidth) {
      if (ry >= OwnThumb->Top) OwnScrollDown();
      else OwnScrollUp();
      return;
    }
  }
  // Selecting in one list clears the other's flag, so one row at most is highlighted. A press off
  // the rows leaves the selection alone.
  if (const int32_t row = RowAt(rx, ry, true); row >= 0) {
    TeachSelected = TeachTop + row;
    TeachSelectedFlag = 1;
    OwnSelectedFlag = 0;
  } else if (const int32_t ownRow = RowAt(rx, ry, false); ownRow >= 0) {
    OwnSelected = OwnTop + ownRow;
    OwnSelectedFlag = 1;
    TeachSelectedFlag = 0;
  }
}

// Needs a role, and held must agree with OwnIndexOf: a true value for an absent skill would index
// the list at -1. A skill not yet held passes at once.
bool TDrel_StudyWugon::CheckHeldSkill(const PracticeSkillRecord& offered, bool held) {
  const Tqm_Role& role = *qm_Role1;
  if (!held) return true;
  const PracticeSkillRecord& mine = OwnSkills[static_cast<size_t>(OwnIndexOf(offered.Id))];
  // The offered level is the highest one taught, so a skill already there can't be studied further
  // with this teacher.
  if (mine.Level >= offered.Level) {
    AddNote("学习的技能等级已达极限", 0);
    return false;
  }
  const uint64_t level = static_cast<uint64_t>(std::max(mine.Level, 0));
  // The experience needed is the fourth power of the level over 300: level 30 needs 810000 / 300 =
  // 2700, and levels up to 4 need none. The product is 64-bit because 32 bits overflow from level
  // 256 on.
  if (GetOwnCombatExp() < level * level * level * level / 300) {
    AddNote("实战经验不足", 0);
    return false;
  }
  (void)role;
  return true;
}

int32_t TDrel_StudyWugon::MasterIdToSend() const {
  const int32_t picked = qm_CommandForm ? qm_CommandForm->LearnTargetId : 0;
  return picked != 0 ? picked : TeacherId;
}

// Expects the wire id, so callers run ExchangeId first. Kind 1 names a master, kind 2 copies a
// whole art and ignores the points, and the rest go to the teacher NPC.
void TDrel_StudyWugon::SendPoints(uint16_t wireSkill, uint16_t points) {
  if (!qm_MsgSender) return;
  if (StudyKind == 1) {
    SendStudyFromMaster(*qm_MsgSender, MasterIdToSend(), wireSkill, points);
  } else if (StudyKind == 2) {
    // The id travels as two raw bytes, low byte first: 8014 is 0x1F4E and goes out as 4E, 1F.
    std::string word(2, '\0');
    word[0] = static_cast<char>(wireSkill & 0xFF);
    word[1] = static_cast<char>(wireSkill >> 8);
    SendCoupleRequest(*qm_MsgSender, 2, word);
  } else {
    SendStudySkill(*qm_MsgSender, static_cast<uint16_t>(TeacherId), wireSkill, points);
  }
}

// The checks run in order and the first that fails ends the attempt. One click stands for one
// point, which the quick-spend state, with its minimum of 1000, refuses outright.
void TDrel_StudyWugon::DblClick() {
  if (StudyQuickSpend()) {
    AddNote("在快速消点状态下 至少要1000点才能消", 0);
    return;
  }
  // On these servers a double-click works only for copying; other studies go through the
  // right-click prompt and its delay.
  if (StudyServerKind() && StudyKind != 2) return;
  if (!PressedInTeachArea) return;
  if (HasMoved()) {
    Close();
    return;
  }
  if (TeachSkills.empty() || TeachSelected < 0 || TeachSelected >= static_cast<int32_t>(TeachSkills.size())) return;
  if (!qm_Role1) return;
  const Tqm_Role& role = *qm_Role1;
  const PracticeSkillRecord offered = TeachSkills[static_cast<size_t>(TeachSelected)];
  if (offered.Id != kReadingSkill && KFManager) {
    const std::string refusal = KFManager->CheckLearn(offered.Id);
    if (!refusal.empty()) {
      AddNote(refusal, 0);
      return;
    }
  }
  if (role.FLearnPoints == 0) {
    AddNote("没有学习点数不能学", 0);
    return;
  }
  const bool held = OwnIndexOf(offered.Id) >= 0;
  if (held && StudyKind == 2) {
    AddNote("已学到该武功", 0);
    return;
  }
  // Basic arts and reading have their own places in the role, so only other new skills need a free
  // entry.
  if (!held && !IsBasicArt(offered.Id) && offered.Id != kReadingSkill && !HasFreeSkillEntry(role)) {
    AddNote("学习项目已满", 0);
    return;
  }
  if (role.FEssence < PointCost(role.FComprehension)) {
    AddNote("精不足无法学习", 0);
    return;
  }
  if (!CheckHeldSkill(offered, held)) return;
  // Tested last, so a refusal line still appears for a quick second click; only the request is
  // dropped.
  if (static_cast<uint32_t>(qm_NowTime - LastRequestTime) < kRequestGapMs) return;
  SendPoints(ExchangeId(offered.Id), 1);
  Answered = 0;
  LastRequestTime = qm_NowTime;
}

void TDrel_StudyWugon::RightMouseDown(TShiftState, int32_t x, int32_t y) {
  if (StudyKind == 2) return;
  const TRect own = ScreenRect();
  const int32_t row = RowAt(x - own.Left, y - own.Top, true);
  if (row < 0) return;
  if (HasMoved()) {
    Close();
    return;
  }
  TeachSelected = TeachTop + row;
  TeachSelectedFlag = 1;
  OwnSelectedFlag = 0;
  PointsToSend = 0;
  const std::string& name = TeachSkills[static_cast<size_t>(TeachSelected)].Name;
  // The answer arrives later, when this window may be closed, so the callback looks up the global
  // pointer instead of capturing this.
  AskText(std::string("请输入要学习'") + name + "'" + "的点数", 0,
          [](bool ok, int32_t n) {
            if (StudyWugon) StudyWugon->StudyPointsEntered(ok, n);
          });
}

void TDrel_StudyWugon::StudyPointsEntered(bool ok, int32_t n) {
  // The window takes the input back first, so this also happens when the prompt was cancelled.
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  if (!ok) return;
  const bool quick = StudyQuickSpend();
  if (quick && n < 1000) {
    AddNote("在快速消点状态下 至少要1000点才能消", 0);
    return;
  }
  // The prompt's answer comes later than the click, so role and selection are checked again before
  // the list is indexed.
  if (!qm_Role1 || TeachSelected < 0 || TeachSelected >= static_cast<int32_t>(TeachSkills.size())) return;
  Tqm_Role& role = *qm_Role1;
  const PracticeSkillRecord offered = TeachSkills[static_cast<size_t>(TeachSelected)];
  if (n < 1) return;
  if (role.FLearnPoints < n) {
    AddNote("学习点数不足", 0);
    return;
  }
  if (offered.Id != kReadingSkill && KFManager) {
    const std::string refusal = KFManager->CheckLearn(offered.Id);
    if (!refusal.empty()) {
      AddNote(refusal, 0);
      return;
    }
  }
  RequestedPoints = n;
  QuickDelay = QuickDelayFor(n, qm_CommandForm ? qm_CommandForm->QuickResetPeriod : 0);
  const bool held = OwnIndexOf(offered.Id) >= 0;
  if (!held && !IsBasicArt(offered.Id) && offered.Id != kReadingSkill && !HasFreeSkillEntry(role)) {
    AddNote("学习项目已满", 0);
    return;
  }
  if (!quick && role.FEssence < PointCost(role.FComprehension)) {
    AddNote("精不足无法学习", 0);
    return;
  }
  if (!CheckHeldSkill(offered, held)) return;
  // PointsToSend is what the essence affords and is used by the immediate send. The delayed and
  // quick-spend sends in Tick use RequestedPoints, the number as typed.
  if (!quick) PointsToSend = AffordablePoints(role.FEssence, role.FComprehension, n);
  SkillToSend = ExchangeId(offered.Id);
  if (quick) {
    // Only the start request goes out now. The study request itself waits in SkillToSend and
    // RequestedPoints until Tick sees the timed cursor finish.
    QuickPending = 1;
    if (qm_MsgSender) SendQuickSpendStart(*qm_MsgSender);
    role.FEssence = 0;
    role.FSpirit = 0;
    role.FForce = 0;
    return;
  }
  // Studying from a master is sent at once on any server; a teacher's request is delayed where the
  // server kind asks for it.
  if (StudyKind == 1 || !StudyServerKind()) {
    SendPoints(SkillToSend, PointsToSend);
  } else {
    if (role.FEssence < 200) {
      AddNote("精不足无法学习", 0);
      return;
    }
    // Starts the wait that Tick measures; the custom cursor stays on until the request is sent.
    DelayedRequestTime = qm_NowTime;
    if (qm_Cursor) {
      qm_Cursor->ChangeCursor(11);
      qm_Cursor->SetCustomActive(true);
    }
  }
  LastRequestTime = qm_NowTime;
  Answered = 0;
}

// Runs from Draw, so waiting requests advance only while the window is being drawn. The delayed
// request comes first because the rest depends on the command form and returns early without it.
void TDrel_StudyWugon::Tick() {
  if (DelayedRequestTime != 0 && static_cast<uint32_t>(qm_NowTime - DelayedRequestTime) > kDelayedRequestMs) {
    if (qm_MsgSender)
      SendStudySkill(*qm_MsgSender, static_cast<uint16_t>(TeacherId), SkillToSend,
                     static_cast<uint16_t>(RequestedPoints));
    if (qm_Cursor) {
      qm_Cursor->SetCustomActive(false);
      qm_Cursor->Reset();
    }
    DelayedRequestTime = 0;
    Answered = 0;
  }
  Tqm_CommandForm* panel = qm_CommandForm;
  if (!panel) return;
  // Ends the quick-spend state after 480000 ms, which is 8 minutes. A start time of 0 means no
  // running time, so the state is then left as it is.
  if (panel->QuickResetActive && panel->QuickResetStart != 0 &&
      static_cast<uint32_t>(qm_NowTime - panel->QuickResetStart) > kQuickSpendLengthMs) {
    panel->QuickResetActive = 0;
    AddNote("你的快速消点状态 已经结束了", 0);
    panel->QuickResetStart = 0;
  }
  // QuickSpendReady is both flag and clock: 0 means not ready, any other value is the time from
  // which QuickDelay counts.
  if (panel->QuickSpendReady == 0) return;
  // A timed cursor while no quick-spend request waits has nothing to send.
  if (!QuickPending) {
    panel->QuickSpendReady = 0;
    return;
  }
  // With a delay of 2000 the request goes on the first frame more than 2000 ms after the ready
  // time. If the state has ended meanwhile, it goes without further waiting.
  if (panel->QuickResetActive &&
      static_cast<int64_t>(static_cast<uint32_t>(qm_NowTime - panel->QuickSpendReady)) <= QuickDelay)
    return;
  const auto points = static_cast<uint16_t>(RequestedPoints);
  if (qm_MsgSender) {
    if (StudyKind == 1)
      SendStudyFromMaster(*qm_MsgSender, MasterIdToSend(), SkillToSend, points);
    else
      SendStudySkill(*qm_MsgSender, static_cast<uint16_t>(TeacherId), SkillToSend, points);
  }
  // Both marks are cleared so that the next frame does not send the request again.
  panel->QuickSpendReady = 0;
  QuickPending = 0;
  if (qm_Cursor) qm_Cursor->Reset();
  LastRequestTime = qm_NowTime;
  Answered = 0;
}

void TDrel_StudyWugon::TeachScrollUp() {
  if (TeachTop > 0) --TeachTop;
  ShownRows();
}

void TDrel_StudyWugon::TeachScrollDown() {
  // The last top leaves a full page: 12 entries stop at 4. For a list that fits, the limit is 0 or
  // below, so the top stays 0.
  if (TeachTop < static_cast<int32_t>(TeachSkills.size()) - kRows) ++TeachTop;
  ShownRows();
}

void TDrel_StudyWugon::OwnScrollUp() {
  if (OwnTop > 0) --OwnTop;
  ShownRows();
}

void TDrel_StudyWugon::OwnScrollDown() {
  if (OwnTop < static_cast<int32_t>(OwnSkills.size()) - kRows) ++OwnTop;
  ShownRows();
}

void TDrel_StudyWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  c.DrawPicture(Picture, x0, y0, true);
  const auto text = [&](int32_t x, int32_t y, const std::string& s, int32_t colour) {
    c.DrawText(0, x0 + x, y0 + y, 0, colour, 0, 400, 15, s, true);
  };
  const auto right = [&](int32_t endX, int32_t y, const std::string& s, int32_t colour) {
    // Right-aligns at 8 pixels a character: "1234" ending at 629 starts at 597. It counts bytes,
    // so it suits digits but not Chinese text.
    text(endX - static_cast<int32_t>(s.size()) * 8, y, s, colour);
  };
  text(250, 155, "等级", 0xFFFF);
  text(493, 155, "等级", 0xFFFF);
  text(581, 155, "熟练度", 0xFFFF);
  text(157, 70, SectName, 0xFFFF);
  text(342, 70, TeacherName, 0xFFFF);
  if (const Tqm_Role* role = qm_Role1) {
    right(245, 114, std::to_string(role->FLearnPoints), 0xFFFF);
    text(552, 56, std::to_string(role->FEssence), 0xFFFF);
    text(592, 56, std::to_string(role->FMaxEssence), 0xFFFF);
    text(552, 89, std::to_string(role->FQi), 0xFFFF);
    text(592, 89, std::to_string(role->FMaxQi), 0xFFFF);
    text(552, 122, std::to_string(role->FSpirit), 0xFFFF);
    text(592, 122, std::to_string(role->FMaxSpirit), 0xFFFF);
  }
  for (int32_t i = 0; i < TeachRowsShown; ++i) {
    const int32_t index = TeachTop + i;
    const PracticeSkillRecord& r = TeachSkills[static_cast<size_t>(index)];
    const int32_t colour = TeachSelectedFlag && index == TeachSelected ? 0xFFE0 : 0xFFFF;
    const int32_t y = kRowsTop + kRowStep * i;
    text(kTeachLeft, y, r.Name, colour);
    text(250, y, std::to_string(r.Level), colour);
  }
  for (int32_t i = 0; i < OwnRowsShown; ++i) {
    const int32_t index = OwnTop + i;
    const PracticeSkillRecord& r = OwnSkills[static_cast<size_t>(index)];
    const int32_t colour = OwnSelectedFlag && index == OwnSelected ? 0xFFE0 : 0xFFFF;
    const int32_t y = kRowsTop + kRowStep * i;
    text(kOwnLeft, y, r.Name, colour);
    text(493, y, std::to_string(r.Level), colour);
    right(629, y, std::to_string(r.Proficiency), colour);
  }
}

void TDrel_StudyWugon::Draw(Tqm_MenuHandler& handler) {
  if (StudyWugon != this || !Visible) return;
  // Checked before Tick, so a character who has moved away sends no waiting request.
  if (HasMoved()) {
    Answered = 1;
    Close();
    return;
  }
  Tick();
  // Painting reads the lists, so it goes on only if this is still the open window.
  if (StudyWugon != this) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

TDrel_StudyWugon* OpenStudyWindow(uint8_t kind, int32_t teacherId, const std::string& teacherName,
                                  const std::vector<PracticeSkillRecord>& offered, bool sendStateFlag) {
  if (StudyWugon) return nullptr;
  TDrel_StudyWugon& window = EnsureManagedForm(StudyWugon);
  // The offered skills go in before FillSkillList, which counts the rows and places both thumbs.
  for (const PracticeSkillRecord& r : offered) window.AddTeachable(r.Id, r.Level, r.Name);
  window.TeacherId = teacherId;
  window.TeacherName = teacherName;
  window.StudyKind = kind;
  if (sendStateFlag && qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 2);
  // Every kind but 1 passes 0, which keeps the kind set above.
  window.FillSkillList(kind == 1 ? 1 : 0);
  return &window;
}

std::vector<PracticeSkillRecord> NpcTeachingList(uint16_t npcNumber) {
  // Sixteen slots of (skill id, level) from byte 123, four bytes each.
  constexpr size_t kSlotsAt = 123, kFirstTaught = 3, kSlots = 16;
  std::vector<PracticeSkillRecord> out;
  const int16_t at = gamedata::FindNpcRecord(npcNumber);
  // Index 0 is treated like a failed search and gives an empty list.
  if (at <= 0) return out;
  const gamedata::NpcRecord& rec = gamedata::NpcTable[static_cast<size_t>(at)];
  for (size_t k = kFirstTaught; k < kSlots; ++k) {
    // Slot 3 has its id at byte 123 + 12 = 135 and its level at 137; the last slot, 15, has them
    // at 183 and 185.
    const uint16_t id = rec.U16(kSlotsAt + 4 * k);
    if (id == 0) continue;
    out.push_back({id, rec.U16(kSlotsAt + 4 * k + 2), 0, KFManager ? KFManager->GetSkillName(id, 0) : std::string()});
  }
  return out;
}
