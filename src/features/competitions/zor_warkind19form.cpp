/*
 * Draws the hero battle panel and turns its clicks and keys into battle commands, learning
 * requests and item use. The hero's data lives in the shared slot table; messages refresh the
 * icons and skill slots held here, and Paint reads both. ShownHero may be another player's hero,
 * in which case the commands are off. Input sets CommandState (0 move, 1 attack, 2 stopped, 3
 * chosen skill), and RearmCommand, run from each Paint, keeps issuing that command to the fight.
 * Page switches the command block between commands and learning. The own map's group decides skill
 * numbering, pictures and several refusals.
 */
#include "features/competitions/zor_warkind19form.h"

#include <algorithm>
#include <string>

#include "base/qm_frameclock.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/warkind19_tables.h"
#include "features/items/items_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/item_table.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/battle.h"
#include "protocol/requests/item.h"
#include "scene/scene_elm.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The colours are 16-bit with five bits of red, six of green and five of blue, so 0xFFE0 is full
// red plus full green.
constexpr uint16_t kW19White = 0xFFFF, kW19Yellow = 0xFFE0, kW19Green = 0x07E0, kW19Red = 0xF800, kW19Blue = 0x001F;

// Both ends belong to the range, unlike the pixel test W19Inside, which leaves out the right and
// bottom edge.
bool W19In(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

// The frame pictures, in the order of FramePics.
constexpr const char* kW19FrameNames[18] = {"Dota54", "Dota57", "Dota58",  "war19_02", "war19_04", "war19_03",
                                            "Dota50", "Dota114", "Dota53", "Dota51",   "Dota55",   "Dota56",
                                            "Dota52", "Dota49",  "Dota113", "war19_05", "Dota112", "Dota116"};
// These values index kW19FrameNames and FramePics alike, so an entry added or moved here needs the
// same change in the name list and its size.
enum W19Frame {
  kStrengthIcon, kDamageIcon, kArmourIcon, kExpBar, kQiBar, kInnerBar, kAttackIcon, kMoveIcon, kStopIcon,
  kAbilityIcon, kAgilityIcon, kIntelligenceIcon, kAllAbilities, kCooldownStrip, kCancelIcon, kMapFrame, kMiniMap,
  kReadyFrame
};

// The command and key arrays run in button order: button i uses entry i - 1.
constexpr const char* kW19CommandNames[4] = {"攻击", "移动", "停止", "英雄能力"};
constexpr const char* kW19CommandKeys[4] = {"A", "W", "B", "O"};
constexpr const char* kW19SkillKeys[4] = {"S", "D", "F", "G"};
constexpr const char* kW19CommandHelp[4] = {
    "普攻。如果你指定攻击一个部队，你的部队会忽视其他敌方部队，并攻击指定部队直到目标摧毁为止。",
    "号令你的部队前往指定地区，并忽略敌方部队与攻击。",
    "停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。",
    "打开能力选单，让你分派尚未使用的点数，到英雄们的能力上面。"};

// The one-line skill texts of a group, by id - base (1-based).
std::string W19SkillText(Warkind19Group g, int32_t n) {
  if (g == Warkind19Group::None || n < 1) return {};
  // The limits equal the sizes of the four status picture sets, so a number with a text also has
  // an icon place. None was turned away above, which leaves D for the last branch.
  const int32_t count = g == Warkind19Group::A ? 48 : g == Warkind19Group::B ? 12 : g == Warkind19Group::C ? 100 : 44;
  if (n > count) return {};
  return "英雄绝技第" + std::to_string(n) + "式";
}

// The bonus word as shown: 0 nothing, below 60,000 "+v", else "-(v - 60,000)".
std::string W19Bonus(uint16_t v) {
  if (v == 0) return {};
  // 250 reads "+250" and 60,015 reads "-15": one unsigned word carries both signs.
  if (v < 60000) return "+" + std::to_string(v);
  return "-" + std::to_string(v - 60000);
}

bool W19Inside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  // Leaving out the right and bottom edge lets adjacent buttons share a border without both
  // matching it.
  return x >= l && x < r && y >= t && y < b;
}

// The four buttons start at 643, 681, 719 and 757.
int32_t W19ButtonX(int32_t i) { return 643 + 38 * (i - 1); }

// The item slot k (1..6) under a screen point; 0 none.
int32_t W19ItemSlotAt(int32_t x, int32_t y) {
  for (int32_t k = 1; k <= 6; ++k) {
    // Slots lie in two rows of three. Slot 5 is column 2 of the lower row, so it covers x 553 to
    // 589 and y 532 to 568.
    const int32_t col = k <= 3 ? k : k - 3;
    const int32_t top = k <= 3 ? 486 : 532;
    if (W19Inside(x, y, 481 + 36 * col, top, 517 + 36 * col, top + 36)) return k;
  }
  return 0;
}

// Own fighter's cell in a base area (mouse rules, or key rules).
bool W19InBaseArea(bool keys) {
  if (!QoFight) return false;
  const Human& own = QoFight->Players[0];
  const int32_t map = Warkind19OwnMap(), r = own.Row, c = own.Col;
  if (map == 17128) return r == 27 && W19In(c, 59, 63);
  if (map == 17129) return r == 88 && W19In(c, 54, 58);
  if (map == 17339) {
    // The mouse rules take every row from 98 up; the key rules accept only rows 106 to 112 in
    // columns 57 to 75. A fighter at row 100 is therefore stopped by the mouse rules but not by
    // the key rules.
    if (!keys) return r >= 98;
    return (r == 112 && W19In(c, 63, 69)) || (W19In(r, 106, 112) && W19In(c, 57, 75));
  }
  return false;
}

// Slots count from 1, so 0 means no hero. Callers get null for a number out of range and have to
// test it.
const Warkind19TeamSlot* W19Hero(uint8_t n) {
  return n >= 1 && n <= Warkind19Slots::kSlots ? &CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[n] : nullptr;
}

// The names of the structure pictures of rule 1..3 for a life against the
// thirds of the maximum.
const char* W19Third(int32_t life, int32_t maximum, const char* low, const char* mid, const char* high) {
  // The product is formed in 64 bits because twice a large life could overflow 32. A maximum of
  // 1000 splits at 333 and 666, so a life of 500 takes the middle name.
  const int32_t t1 = maximum / 3, t2 = static_cast<int32_t>(int64_t{maximum} * 2 / 3);
  if (life < t1) return low;
  if (life < t2) return mid;
  return high;
}

}  // namespace

// The group decides the skill id base, the picture sets and some input rules. Map 17173 lies
// between listed C maps yet belongs to no group.
Warkind19Group Warkind19GroupOf(int32_t map) {
  if (W19In(map, 17001, 17003)) return Warkind19Group::A;
  if (W19In(map, 17011, 17090)) return Warkind19Group::B;
  if (map == 17128 || map == 17129 || W19In(map, 17164, 17172) || map == 17174 || map == 17175 ||
      W19In(map, 17316, 17333))
    return Warkind19Group::C;
  if (W19In(map, 17339, 17341)) return Warkind19Group::D;
  return Warkind19Group::None;
}

// An id minus its base gives a number from 1: A covers 4079 to 4126, B 4131 to 4142, C 4147 to
// 4246 and D 4247 to 4290. A result of 0 means there is no numbering for the map.
int32_t Warkind19GroupBase(Warkind19Group g) {
  switch (g) {
    case Warkind19Group::A: return 4078;
    case Warkind19Group::B: return 4130;
    case Warkind19Group::C: return 4146;
    case Warkind19Group::D: return 4246;
    default: return 0;
  }
}

int32_t Warkind19OwnMap() {
  const Tqm_Man* own = OwnMan();
  // Map 0 is in no group, so a missing own character switches the group rules off.
  return own ? static_cast<int32_t>(own->MapNo) : 0;
}

Tzor_Warkind_19_Form::Tzor_Warkind_19_Form() {
  // The first line may go out two seconds after the panel is made.
  ChatSendTime = qm_NowTime;
  SetBounds(0, 444, 800, 156);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("war19_01");
  ChatInput = new Tqm_Editor(this);
  ChatInput->SetBounds(606, 136, 186, 20);
  ChatInput->SetMaxLength(84);
  ChannelPopButton = new Tqm_Button(this);
  ChannelPopButton->SetBounds(510, 136, 18, 18);
  ChannelPopButton->Picture = c.FindPicture("yu026");
  ChannelButton = new Tqm_DlgButton(this);
  ChannelButton->SetBounds(528, 136, 76, 20);
  // The callbacks capture this, which holds because the editor and buttons are children of the
  // panel.
  ChatInput->OnEnter = [this] { SendChatLine(); };
  ChatInput->OnPageUp = [this] { HistoryBack(); };
  ChatInput->OnPageDown = [this] { HistoryForward(); };
  ChannelPopButton->OnMouseDown = [] {
    if (qm_ChannelPop) qm_ChannelPop->Popup(0, 0);
  };
  ChannelButton->OnStep = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatInput);
  };
  ChannelButton->Picture = -1;
  ChannelButton->SetTextColor(0xFFFF);
  // The casts give the three widgets one common pointer type, which the braced list needs for the
  // loop.
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(ChatInput), static_cast<Tqm_GrBasic*>(ChannelPopButton),
                         static_cast<Tqm_GrBasic*>(ChannelButton)}) {
    w->SetEnabled(true);
    w->SetVisible(true);
  }
  LoadChannelNames();
  // The line starts on the control panel's channel.
  ChannelButton->SetChoice(qm_ControlForm ? qm_ControlForm->Channel() : 0);
  // Entries are filled from 1, matching the id minus base numbers; status 1 of group A is the
  // picture Dota64.
  for (size_t i = 1; i <= 48; ++i) StatusPicsA[i] = c.FindPicture("Dota" + std::to_string(63 + i));
  for (size_t i = 1; i <= 12; ++i) StatusPicsB[i] = c.FindPicture("Dota2_" + std::to_string(i));
  for (size_t i = 1; i <= 99; ++i) StatusPicsC[i] = c.FindPicture("Dota4_" + std::to_string(i));
  // Number 100 does not follow the naming pattern and is named with 00, as SkillPicture also does
  // for id 4246.
  StatusPicsC[100] = c.FindPicture("Dota4_00");
  for (size_t i = 1; i <= 44; ++i) StatusPicsD[i] = c.FindPicture("Dota6_" + std::to_string(i));
  for (size_t i = 1; i <= 77; ++i) ItemStatusPics[i] = c.FindPicture("Dthing" + std::to_string(i));
  for (size_t i = 0; i < FramePics.size(); ++i) FramePics[i] = c.FindPicture(kW19FrameNames[i]);
  LocatorPics[0] = c.FindPicture("Dota_Jm");
  for (size_t i = 1; i <= 11; ++i) LocatorPics[i] = c.FindPicture("Dota_J" + std::to_string(i));
  GroupPicture = c.FindPicture("DotaGroup");
  Enabled = true;
  SetVisible(true);
}

Tzor_Warkind_19_Form::~Tzor_Warkind_19_Form() {
  // When something other than the shared pointer deletes the panel, the pointer must forget it, or
  // it would delete the panel a second time.
  if (CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.release();
}

// This gates the commands, clicks and learning. A slot with player id 0 is empty and cannot match.
bool Tzor_Warkind_19_Form::ShowsOwnHero() const {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  const Tqm_Man* own = OwnMan();
  return h && own && h->PlayerId != 0 && static_cast<uint32_t>(h->PlayerId) == static_cast<uint32_t>(own->Id);
}

int32_t Tzor_Warkind_19_Form::SkillPicture(uint32_t id) const {
  // The wider signed type keeps an id below its base negative instead of letting the unsigned
  // subtraction wrap to a huge number.
  const int64_t v = id;
  switch (Warkind19GroupOf(Warkind19OwnMap())) {
    case Warkind19Group::A: return WidgetCanvas().FindPicture("Dota" + std::to_string(v - 4078));
    case Warkind19Group::B: return WidgetCanvas().FindPicture("Dota_" + std::to_string(v - 4130));
    case Warkind19Group::C:
      return WidgetCanvas().FindPicture(id == 4246 ? std::string("Dota3_00") : "Dota3_" + std::to_string(v - 4146));
    case Warkind19Group::D: return WidgetCanvas().FindPicture("Dota5_" + std::to_string(v - 4246));
    default: return -1;
  }
}

// ---- operations of the battle-mode messages ------------------------------------------

void Tzor_Warkind_19_Form::RefreshStatusIcons(uint8_t hero) {
  // The icons are cleared before the hero is checked, so an unknown slot leaves an empty row and
  // not the previous hero's states.
  SkillStatus.fill(0);
  SkillStatusCount = ItemStatusCount = 0;
  const Warkind19TeamSlot* h = W19Hero(hero);
  const Warkind19Group g = Warkind19GroupOf(Warkind19OwnMap());
  const int32_t base = Warkind19GroupBase(g);
  ItemStatus.fill(0);
  if (QoFight) QoFight->War19EffectFlags.fill(0);
  if (!h) return;
  for (int32_t k = 1; k <= 12; ++k) {
    const auto e = h->State(k);
    if (e.Id != 0 && e.Kind == 1) {
      // The icon keeps the state's own place k, so gaps stay gaps. In group A id 4080 is stored as
      // 2; on a map without a base the state is only counted.
      if (base) SkillStatus[static_cast<size_t>(k)] = e.Id - base;
      ++SkillStatusCount;
    }
  }
  for (int32_t k = 1; k <= 12; ++k) {
    const auto e = h->State(k);
    // Four item ids are left out altogether: they are neither shown nor counted and raise no
    // effect flag.
    if (e.Id == 0 || e.Kind != 2 || e.Id == 32300 || e.Id == 32301 || e.Id == 32308 || e.Id == 32309) continue;
    // Every item status is counted and named by its item; only 1..77
    // have an icon. Effect numbers out of range set nothing.
    ItemStatus[static_cast<size_t>(k)] = e.Id - 32200;
    ++ItemStatusCount;
    if (QoFight && e.Effect >= 1 && e.Effect <= 74) QoFight->War19EffectFlags[e.Effect] = 1;
  }
  // In group B a state of kind 3 with effect 8 also raises flag 8. One is enough, so the search
  // stops at the first found from the end.
  if (g == Warkind19Group::B && QoFight)
    for (int32_t k = 12; k >= 1; --k)
      if (const auto e = h->State(k); e.Kind == 3 && e.Effect == 8) {
        QoFight->War19EffectFlags[8] = 1;
        break;
      }
}

void Tzor_Warkind_19_Form::ShowHero(uint8_t hero) {
  const Warkind19TeamSlot* h = W19Hero(hero);
  if (!h) return;
  // The slot is stored before the test below, because ShowsOwnHero reads ShownHero.
  ShownHero = hero;
  if (ShowsOwnHero())
    for (uint8_t s = 1; s <= 4; ++s) LoadSkillLevel(s, std::max<uint8_t>(h->SkillLevel(s), 1));
  RefreshStatusIcons(hero);
}

void Tzor_Warkind_19_Form::LoadHeroSkills() {
  for (uint8_t s = 1; s <= 4; ++s) LoadSkillLevel(s, 1);
}

void Tzor_Warkind_19_Form::LoadSkillLevel(uint8_t slot, uint8_t level) {
  if (slot < 1 || slot > 4) return;
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  const int32_t type = h ? h->HeroNumber() : 0;
  const Warkind19SkillRec rec = Warkind19Skill(type, slot, level);
  // LastUse is left alone, so reloading a slot does not reset a running cooldown.
  Warkind19SkillSlot& s = SkillSlots[slot];
  s.SkillId = rec.SkillId;
  s.Name = rec.Name;
  s.Kind = rec.Kind;
  s.InnerCost = rec.InnerCost;
  s.SlotByte = rec.Byte26;
  s.Range = rec.Range;
  s.Cooldown = rec.Cooldown;
  s.NeedLevel = rec.NeedLevel;
  s.AreaShape = rec.AreaShape;
  // This is the hero's real level, not the level whose record was loaded: an unlearned skill holds
  // level 1 data but shows 0.
  s.LevelShown = h ? h->SkillLevel(slot) : 0;
  s.Picture = Warkind19HeroValid(type) ? SkillPicture(rec.SkillId) : -1;
}

void Tzor_Warkind_19_Form::SkillUsed(uint16_t skillId) {
  // The lookup goes by the own hero, since the panel may be showing someone else's at the time.
  const Warkind19TeamSlot* h = W19Hero(OwnHero);
  if (h)
    for (int32_t s = 1; s <= 4; ++s)
      if (Warkind19Skill(h->HeroNumber(), s, 1).SkillId == skillId && Warkind19HeroValid(h->HeroNumber())) {
        // This time stamp starts the cooldown that IsSkillReady and DrawPage0 measure.
        SkillSlots[static_cast<size_t>(s)].LastUse = qm_NowTime;
        break;
      }
  // Group B has no attack button or key, so the attack is armed again here after each skill. State
  // 2 is held only during the CommandAtCell call; leaving it at 1 makes RearmCommand queue the
  // attack on a following Paint.
  if (Warkind19GroupOf(Warkind19OwnMap()) == Warkind19Group::B) {
    ClearCellMarks();
    CommandState = 2;
    if (QoFight) QoFight->CommandAtCell(0, 0, 1);
    CommandState = 1;
  }
  if (skillId == 4132) {
    ClearCellMarks();
    // Going through the key handler applies the usual cost and cooldown tests before skill 2 is
    // chosen again.
    HotKey('D');
  }
}

void Tzor_Warkind_19_Form::UpdateStructurePictures(int32_t index, int32_t life, int32_t code) {
  int32_t kind = 0, maximum = 0;
  // The structure is known by its fighter kind or, failing that, by the code alone. An index out
  // of range leaves kind and maximum at 0.
  if (QoFight && index >= 0 && index < TQo_Fight::kSideSlots) {
    kind = QoFight->Npcs[index].KindId;
    maximum = QoFight->Npcs[index].MaxLife;
  }
  // Rules 1 to 3 name the pictures of two single scene elements that this
  // client's scene does not keep: nothing to change for them.
  if (kind == 60880 || code == 6) (void)W19Third(life, maximum, "1734028", "1734027", "1734026");
  if (kind == 60881 || code == 7) (void)W19Third(life, maximum, "1734031", "1734030", "1734029");
  if (kind == 60328 || code == 1) return;
  struct List {
    int32_t Kind;
    std::array<int32_t, 10> Slots;
  };
  // Row n answers to its kind or to code n + 2, so the codes 2 to 5 select the four lists. Each
  // list names ten scene elements, the first five looked up under 2 and the rest under 3.
  static constexpr List kLists[] = {{60329, {2, 1, 5, 4, 0, 6, 5, 7, 8, 9}},
                                    {60330, {7, 6, 9, 8, 3, 15, 16, 19, 18, 20}},
                                    {60331, {2, 3, 5, 4, 0, 19, 14, 9, 7, 8}},
                                    {60332, {6, 7, 9, 8, 1, 31, 27, 23, 18, 22}}};
  for (int32_t n = 0; n < 4; ++n) {
    const List& l = kLists[n];
    if (kind != l.Kind && code != n + 2) continue;
    if (!SceneHandle) return;
    for (int32_t k = 1; k <= 10; ++k) {
      TElmHandle& e = SceneHandle->Element(k <= 5 ? 2 : 3, l.Slots[static_cast<size_t>(k - 1)]);
      // A destroyed structure only changes state; its picture names stay as they are.
      if (life == 0) {
        e.State = 5;
        continue;
      }
      const int32_t t1 = maximum / 3, t2 = static_cast<int32_t>(int64_t{maximum} * 2 / 3);
      // Each condition has ten consecutive picture numbers. With a maximum of 900 and a life of
      // 500 the middle set applies, and place 3 gets 1700215 + 3 = 1700218.
      const int32_t number = (life < t1 ? 1700225 : life < t2 ? 1700215 : 1700205) + k;
      e.Name = std::to_string(number);
      e.LoadPicture(e.Name);
    }
    return;
  }
}

void Tzor_Warkind_19_Form::PlaceGroupMarker(int32_t marker) {
  if (marker < 1 || marker > 7) return;
  // Markers are numbered from 1 to 7, the array from 0.
  Warkind19Marker& m = MiniMap[static_cast<size_t>(marker - 1)];
  const int32_t r = m.Row, c = m.Column;
  switch (m.Map) {
    case 17001:
      // Multiplying before dividing keeps the integer result useful: column 63 gives 20 * 60 / 40
      // = 30, so x is 749, while 20 / 40 first would be 0. A map not listed leaves the marker
      // where it was.
      m.ScreenX = (c - 43) * 60 / 40 + 719;
      m.ScreenY = (r - 19) * 40 / 68 + 119;
      break;
    case 17002:
      m.ScreenX = (c - 47) * 60 / 39 + 729;
      m.ScreenY = (r - 16) * 50 / 81 + 69;
      break;
    case 17003:
      m.ScreenX = (c - 47) * 60 / 32 + 729;
      m.ScreenY = (r - 16) * 50 / 86 + 19;
      break;
    default: break;
  }
}

void Tzor_Warkind_19_Form::ShowItemInfo(int32_t slot) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  if (!h || slot < 1 || slot > 6 || !ItemsModule::Get().HasItemInfo()) return;
  // Draw calls this every frame while the mouse rests on a slot; the test keeps the info from
  // being reopened for the slot it already shows.
  if (ItemsModule::Get().ItemInfoShown() && LastInfoSlot == slot) return;
  LastInfoSlot = static_cast<int16_t>(slot);
  ItemsModule::Get().ShowItemInfo(h->BagItem(slot), 0, h->BagCount(slot), 740, 310, -1);
}

void ShowWarkind19Form() {
  // The panel is built and registered only when none exists; later calls just bring the existing
  // one up.
  if (!CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form) {
    CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.reset(new Tzor_Warkind_19_Form());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get());
  }
  if (qm_MenuHandler)
    qm_MenuHandler->ShowForm(CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form.get(), true);
  else
    CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SetVisible(true);
}

// ---- drawing ------------------------------------------------------------------

void Tzor_Warkind_19_Form::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, 0, 444, true);
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  // Without a hero only the frame is drawn, and nothing below has to test h again.
  if (!h) return;
  const int32_t map = Warkind19OwnMap();
  const Warkind19Group g = Warkind19GroupOf(map);
  const uint32_t now = qm_NowTime;
  if (g == Warkind19Group::A) {
    c.DrawPicture(FramePics[kMapFrame], 718, 0, true);
    c.DrawPicture(FramePics[kMiniMap], 729, 19, true);
    // The keyboard's input method, as the control panel names it.
    if (qm_ControlForm && qm_ControlForm->Hooks.ImeName)
      c.DrawText(0, 170, 484, 0, 0xFFFF, 0x0841, 200, 20, qm_ControlForm->Hooks.ImeName(), false);
    for (size_t i = 0; i < MiniMap.size(); ++i)
      if (MiniMap[i].PlayerId > 0) {
        // The marker pictures lie side by side, 12 pixels each: entry 2 is cut from x 24 to 36.
        const int32_t x0 = 12 * static_cast<int32_t>(i);
        c.DrawPictureRect(GroupPicture, MiniMap[i].ScreenX, MiniMap[i].ScreenY, TRect{x0, 0, x0 + 12, 12}, true);
      }
  }
  // The locator is limited to battle mode 19 on these maps; N picks the picture and X, Y the spot
  // for the fighter's current map.
  if (QoFight && QoFight->BattleMode == 19 && (map == 17128 || map == 17129 || W19In(map, 17164, 17172))) {
    c.DrawPicture(LocatorPics[0], 607, 0, true);
    struct Spot {
      int32_t Map, N, X, Y;
    };
    static constexpr Spot kSpots[] = {{17164, 1, 630, 9},  {17165, 2, 669, 9},  {17166, 3, 708, 9},
                                      {17167, 4, 747, 9},  {17129, 5, 615, 47}, {17168, 6, 688, 47},
                                      {17128, 7, 763, 47}, {17169, 8, 630, 86}, {17170, 9, 669, 86},
                                      {17171, 10, 708, 86}, {17172, 11, 747, 86}};
    for (const Spot& s : kSpots)
      if (s.Map == map) c.DrawPicture(LocatorPics[static_cast<size_t>(s.N)], s.X, s.Y, true);
  }
  const bool own = ShowsOwnHero();
  if (!own) c.DrawText(0, 250, 466, 0, kW19Red, 0, 192, 15, "(锁定观看)", true);
  // Only the name part is cut; the level is appended afterwards and so stays complete.
  const std::string title = CutAtCharacter(Warkind19HeroTypeName(h->HeroNumber()) + "  Lv:", 13) +
                            std::to_string(h->HeroLevel());
  c.DrawText(0, 328, 466, 1, kW19White, 0, 400, 15, title, true);  // wide characters
  auto number = [&c](int32_t x, int32_t y, const std::string& value, uint16_t bonus) {
    c.DrawText(0, x, y, 0, kW19White, 0, 200, 15, value, true);
    // The bonus follows the value by its length, at 12 pixels a character less 20: "120~150" at
    // 296 puts it at 296 - 20 + 84 = 360.
    c.DrawText(0, x - 20 + 12 * static_cast<int32_t>(value.size()), y, 0, kW19Green, 0, 200, 15, W19Bonus(bonus),
               true);
  };
  c.DrawPicture(FramePics[kDamageIcon], 256, 488, true);
  c.DrawText(0, 291, 490, 0, kW19Yellow, 0, 100, 15, "伤害:", true);
  number(296, 506, std::to_string(h->DamageLow()) + "~" + std::to_string(h->DamageHigh()), h->Bonus(0));
  c.DrawPicture(FramePics[kArmourIcon], 256, 528, true);
  c.DrawText(0, 291, 530, 0, kW19Yellow, 0, 100, 15, "装甲:", true);
  {
    const std::string v = std::to_string(h->Armour());
    c.DrawText(0, 296, 546, 0, kW19White, 0, 200, 15, v, true);
    c.DrawText(0, 296 + 12 * static_cast<int32_t>(v.size()), 546, 0, kW19Green, 0, 200, 15, W19Bonus(h->Bonus(1)),
               true);
  }
  switch (Warkind19PrimaryAttribute(h->HeroNumber())) {
    case 1: c.DrawPicture(FramePics[kStrengthIcon], 392, 506, true); break;
    case 2: c.DrawPicture(FramePics[kAgilityIcon], 392, 506, true); break;
    case 3: c.DrawPicture(FramePics[kIntelligenceIcon], 392, 506, true); break;
    default: break;
  }
  const struct {
    const char* Label;
    int32_t Y;
    uint16_t Value, Bonus;
  } attrs[] = {{"力量:", 490, h->Strength(), h->Bonus(2)},
               {"灵活:", 518, h->Agility(), h->Bonus(3)},
               {"智慧:", 546, h->Intelligence(), h->Bonus(4)}};
  for (const auto& a : attrs) {
    c.DrawText(0, 428, a.Y, 0, kW19Yellow, 0, 100, 15, a.Label, true);
    const std::string v = std::to_string(a.Value);
    c.DrawText(0, 433, a.Y + 14, 0, kW19White, 0, 100, 15, v, true);
    c.DrawText(0, 433 + 12 * static_cast<int32_t>(v.size()), a.Y + 14, 0, kW19Green, 0, 100, 15, W19Bonus(a.Bonus),
               true);
  }
  c.DrawText(0, 266, 572, 0, kW19White, 0, 100, 15, "状态:", true);
  for (size_t k = 1; k <= 12; ++k) {
    const int32_t x = 275 + 14 * static_cast<int32_t>(k);
    const int32_t n = SkillStatus[k];
    int32_t pic = -1;
    // The upper limits guard the picture arrays, whose entries count from 1; a number beyond them
    // leaves the place without a skill icon.
    if (n > 0) switch (g) {
        case Warkind19Group::A: pic = n <= 48 ? StatusPicsA[static_cast<size_t>(n)] : -1; break;
        case Warkind19Group::B: pic = n <= 12 ? StatusPicsB[static_cast<size_t>(n)] : -1; break;
        case Warkind19Group::C: pic = n <= 100 ? StatusPicsC[static_cast<size_t>(n)] : -1; break;
        case Warkind19Group::D: pic = n <= 44 ? StatusPicsD[static_cast<size_t>(n)] : -1; break;
        default: break;
      }
    if (pic >= 0) c.DrawPicture(pic, x, 554, true);
    const int32_t item = ItemStatus[k];
    if (ItemStatusCount > 0 && item > 0 && item <= 77) c.DrawPicture(ItemStatusPics[static_cast<size_t>(item)], x, 554, true);
  }
  c.DrawText(0, 58, 485, 0, kW19Yellow, 0, 200, 15, std::to_string(h->Money()), true);
  const struct {
    int32_t Pic, Y;
    int64_t Value, Max;
  } bars[] = {{FramePics[kExpBar], 512, h->Experience(), h->ExperienceNeeded()},
              {FramePics[kQiBar], 540, h->Life(), h->MaxLife()},
              {FramePics[kInnerBar], 566, h->InnerForce(), h->InnerForceMax()}};
  for (const auto& b : bars) {
    // A maximum of 0 or less gives an empty bar and avoids the division. 300 of 900 fills 300 *
    // 185 / 900 = 61 pixels, and the clamp holds values above the maximum at 185.
    const int32_t w = b.Max <= 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(b.Value * 185 / b.Max, 0, 185));
    // The source is the right end of the bar picture, x 124 to 185 for a width of 61, so the end
    // of the fill looks the same at any length.
    if (w > 0) c.DrawPictureRect(b.Pic, 18, b.Y, TRect{185 - w, 0, 185, 17}, true);
  }
  // While the store is open the bag is not painted, and Draw skips its item info as well.
  if (!TradeModule::Get().IsDotaStoreOpen())
    for (int32_t k = 1; k <= 6; ++k) {
      const int32_t col = k <= 3 ? k : k - 3;
      const int32_t x = 481 + 36 * col, y = k <= 3 ? 486 : 532;
      if (const uint16_t id = h->BagItem(k)) c.DrawItem(x, y, id, true);
      if (const uint8_t n = h->BagCount(k))
        c.DrawText(0, 503 + 36 * col, k <= 3 ? 501 : 548, 0, kW19Yellow, 0, 100, 15, std::to_string(n), true);
    }
  // A watched hero stops here, so no command is issued and no button is shown for it.
  if (!own) return;
  RearmCommand();
  if (Page == 0) DrawPage0(now);
  else DrawPage1();
}

void Tzor_Warkind_19_Form::RearmCommand() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  // Moving is issued even while a continuous action runs, as this branch comes before that test.
  // State 2 matches no branch, which is what keeps the fighter stopped.
  if (CommandState == 0) {
    f.CurCommand.ChosenKind = 1;
    f.AttackCommand(1);
  } else if (f.ContinuousAction != 0) {
    // A continuous action runs: the chosen command waits until it ends.
    return;
  } else if (CommandState == 1) {
    // The armed command is queued for the own fighter's next standing frame.
    f.CurCommand.QueuedCommand[3] = 1;
    f.CurCommand.ChosenKind = 3;
    f.Players[0].EffectId = 801201;
    f.War19AreaShape = 8;
    f.War19Range = h ? Warkind19AttackRange(h->HeroNumber()) : 0;
    f.War19AreaSize = 1;
    f.AttackCommand(0);
  } else if (CommandState == 3 && ChosenSkill >= 1 && ChosenSkill <= 4) {
    const Warkind19SkillSlot& s = SkillSlots[ChosenSkill];
    f.CurCommand.QueuedCommand[3] = 1;
    f.CurCommand.ChosenKind = 3;
    // The effect id is built from the skill id: skill 4080 gives 408001.
    f.Players[0].EffectId = static_cast<int32_t>(s.SkillId * 100 + 1);
    static constexpr uint8_t kShapes[4] = {4, 4, 1, 8};
    // Record shapes 0 and 1 map to 4, 2 to 1 and 3 to 8. A larger value would read past the table,
    // so the previous shape stays.
    if (s.AreaShape <= 3) f.War19AreaShape = kShapes[s.AreaShape];
    f.War19Range = s.Range;
    uint32_t area = 0;
    // These five skills send an area of 0; the others take the size of the level shown, limited to
    // 255.
    if (s.SkillId != 4110 && s.SkillId != 4126 && s.SkillId != 4089 && s.SkillId != 4091 && s.SkillId != 4062)
      area = std::min<uint32_t>(255, Warkind19Skill(h ? h->HeroNumber() : 0, ChosenSkill, s.LevelShown).AreaSize);
    f.War19AreaSize = area;
    f.AttackCommand(0);
  }
}

void Tzor_Warkind_19_Form::DrawPage0(uint32_t now) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  // Group B leaves the first button place empty, and the click and tooltip code skip it in the
  // same way.
  if (Warkind19GroupOf(Warkind19OwnMap()) == Warkind19Group::B) {
    c.DrawPicture(FramePics[kMoveIcon], 681, 482, true);
    c.DrawPicture(FramePics[kStopIcon], 719, 482, true);
    c.DrawPicture(FramePics[kAbilityIcon], 757, 482, true);
  } else {
    c.DrawPicture(FramePics[kAttackIcon], 643, 482, true);
    c.DrawPicture(FramePics[kMoveIcon], 681, 482, true);
    c.DrawPicture(FramePics[kStopIcon], 719, 482, true);
    c.DrawPicture(FramePics[kAbilityIcon], 757, 482, true);
  }
  if (h->Points() > 0) c.DrawText(0, 781, 502, 0, kW19White, 0, 50, 15, std::to_string(h->Points()), true);
  for (int32_t i = 1; i <= 4; ++i) {
    const Warkind19SkillSlot& s = SkillSlots[static_cast<size_t>(i)];
    const int32_t x = W19ButtonX(i);
    if (h->SkillLevel(i) > 0 && s.Picture >= 0) c.DrawPicture(s.Picture, x, 530, true);
    // Active skills show a ready or cooling frame; passive ones only if they have a cooldown of
    // their own.
    if (s.Kind == 2 || (s.Kind == 1 && s.Cooldown > 0)) {
      const uint32_t span = uint32_t{s.Cooldown} * 1000u;
      const uint32_t since = now - s.LastUse;
      // A LastUse of 0 means not used yet, so the skill counts as ready whatever the clock says.
      if (s.LastUse != 0 && since < span) {
        const uint32_t step = std::max<uint32_t>(1, span / 16);
        // The strip has 16 frames of the cooldown. At 8 seconds a step is 500 ms, so 2,300 ms
        // after use frame 4 is cut at x 128. Rounding can reach 16 (999 / 62 for one second),
        // hence the limit of 15.
        const int32_t q = static_cast<int32_t>(std::min<uint32_t>(since / step, 15));
        c.DrawPictureRect(FramePics[kCooldownStrip], x + 2, 528, TRect{32 * q, 0, 32 * q + 36, 36}, true);
      } else {
        c.DrawPicture(FramePics[kReadyFrame], x, 529, true);
      }
    }
  }
}

void Tzor_Warkind_19_Form::DrawPage1() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  c.DrawPicture(FramePics[kAllAbilities], 643, 530, true);
  c.DrawPicture(FramePics[kCancelIcon], 757, 530, true);
  for (int32_t i = 1; i <= 4; ++i) {
    const Warkind19SkillSlot& s = SkillSlots[static_cast<size_t>(i)];
    if (s.Picture < 0) continue;
    c.DrawPicture(s.Picture, W19ButtonX(i), 482, true);
    // Skills whose required level is above the hero's are covered with the first frame of the
    // cooldown strip.
    if (s.NeedLevel > h->HeroLevel())
      c.DrawPictureRect(FramePics[kCooldownStrip], W19ButtonX(i), 480, TRect{0, 0, 36, 36}, true);
  }
}

std::string Tzor_Warkind_19_Form::TooltipAt(int32_t x, int32_t y) const {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  if (!h) return {};
  if (W19Inside(x, y, 58, 482, 208, 499)) return "金" + std::to_string(h->Money());
  if (W19Inside(x, y, 18, 512, 205, 529))
    return "经验值 " + std::to_string(h->Experience()) + "/" + std::to_string(h->ExperienceNeeded());
  if (W19Inside(x, y, 18, 540, 205, 557)) return "气 " + std::to_string(h->Life()) + "/" + std::to_string(h->MaxLife());
  if (W19Inside(x, y, 18, 566, 205, 583))
    return "内力 " + std::to_string(h->InnerForce()) + "/" + std::to_string(h->InnerForceMax());
  const Warkind19Group g = Warkind19GroupOf(Warkind19OwnMap());
  for (int32_t k = 1; k <= 12; ++k) {
    if (!W19Inside(x, y, 293 + 14 * k, 574, 307 + 14 * k, 588)) continue;
    if (const int32_t n = SkillStatus[static_cast<size_t>(k)]; n > 0) {
      // The icon number is turned back into the skill id, and the name comes from the first hero
      // type and slot whose level 1 record has that id.
      const uint32_t id = static_cast<uint32_t>(n + Warkind19GroupBase(g));
      for (int32_t t = 1; t <= 51; ++t)
        for (int32_t s = 1; s <= 4; ++s)
          if (const Warkind19SkillRec rec = Warkind19Skill(t, s, 1); rec.SkillId == id) return rec.Name;
      return {};
    }
    if (const int32_t n = ItemStatus[static_cast<size_t>(k)]; ItemStatusCount > 0 && n != 0)
      return gamedata::ItemRecordOfId(static_cast<uint16_t>(n + 32200)).Name();
    // A point on an empty status place ends the search here with no text.
    return {};
  }
  const CommandTip tip = CommandTipAt(x, y);
  if (tip.Of == CommandTip::Kind::None) return {};
  // For the command block Draw only checks that this text is not empty; the visible layout is
  // built from CommandTipAt.
  std::string text = tip.Title + tip.Key + "\n";
  if (!tip.Cost.empty()) text += tip.Cost + "\n";
  if (tip.NeedLevel > 0) text += "需求:\n - 英雄等级: " + std::to_string(tip.NeedLevel) + "\n";
  return text + tip.Description;
}

Tzor_Warkind_19_Form::CommandTip Tzor_Warkind_19_Form::CommandTipAt(int32_t x, int32_t y) const {
  CommandTip tip;
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  // A watched hero has no command tips, just as its buttons are not drawn.
  if (!h || !ShowsOwnHero()) return tip;
  const Warkind19Group g = Warkind19GroupOf(Warkind19OwnMap());
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t bx = W19ButtonX(i);
    const Warkind19SkillSlot& s = SkillSlots[static_cast<size_t>(i)];
    if (Page == 0) {
      if (W19Inside(x, y, bx, 482, bx + 38, 520) && !(i == 1 && g == Warkind19Group::B)) {
        tip.Of = CommandTip::Kind::Command;
        tip.Name = kW19CommandNames[i - 1];
        tip.Title = tip.Name + "( )";
        tip.Key = kW19CommandKeys[i - 1];
        tip.Description = kW19CommandHelp[i - 1];
        return tip;
      }
      // An unlearned skill has no tip on page 0, since its picture is not drawn there either.
      if (W19Inside(x, y, bx, 530, bx + 38, 568) && h->SkillLevel(i) > 0) {
        tip.Of = CommandTip::Kind::Skill;
        tip.Title = CutAtCharacter(Warkind19Skill(h->HeroNumber(), i, 1).Name + "( )", 21);
        tip.Key = kW19SkillKeys[i - 1];
        tip.Cost = "内力:" + std::to_string(s.InnerCost) + "  等级:" + std::to_string(h->SkillLevel(i));
        const std::string text = W19SkillText(g, static_cast<int32_t>(s.SkillId) - Warkind19GroupBase(g));
        if (g != Warkind19Group::None) {
          // Passive skills are marked as such and active ones get their range in front; a skill of
          // another kind keeps an empty description.
          if (s.Kind == 1) tip.Description = "(被动技) " + text;
          else if (s.Kind == 2) tip.Description = "范围" + std::to_string(s.Range) + " " + text;
        }
        return tip;
      }
    } else if (W19Inside(x, y, bx, 482, bx + 38, 520) && s.Picture >= 0) {
      tip.Of = CommandTip::Kind::Learning;
      // The name is cut first, so that the brackets, whose blank receives the key, still fit
      // within the second limit.
      tip.Title = CutAtCharacter(CutAtCharacter("学习 " + Warkind19Skill(h->HeroNumber(), i, 1).Name, 23) + "( )", 26);
      tip.Key = kW19SkillKeys[i - 1];
      // The level is passed on only when it is not met, which is what makes the requirement lines
      // appear.
      if (s.NeedLevel > h->HeroLevel()) tip.NeedLevel = s.NeedLevel;
      tip.Description = Warkind19Note(h->HeroNumber(), i, std::max<uint8_t>(1, s.LevelShown));
      return tip;
    }
  }
  if (Page == 1 && W19Inside(x, y, 643, 530, 681, 568)) {
    tip.Of = CommandTip::Kind::AllAbilities;
    tip.Title = "学习 属性加成( )";
    tip.Key = "I";
    tip.Description = "永久的全能力+2";
  } else if (Page == 1 && W19Inside(x, y, 757, 530, 795, 568)) {
    tip.Of = CommandTip::Kind::Cancel;
    tip.Name = "取消";
    tip.Title = "取消(   )";
    tip.Key = "ESC";
    tip.Description = "放弃目前尚未执行的命令，并让你选择不同的命令。";
  }
  return tip;
}

namespace {

// A command-block tooltip in its lines at x 640, over no background: the
// description in white from y0 = 464 - 15 * (its length div 20); above it a
// command's title, or a skill's cost line and title, or a learning tip's
// unmet level and title; the titles blue, the key yellow over the blank
// between the title's brackets.
void DrawWarkind19CommandTip(const Tzor_Warkind_19_Form::CommandTip& tip) {
  using Kind = Tzor_Warkind_19_Form::CommandTip::Kind;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  constexpr int32_t kX = 640;
  constexpr uint16_t kBack = 0x0540;
  const auto line = [&c](int32_t y, uint16_t colour, const std::string& text) {
    c.DrawText(0, kX, y, 0, colour, kBack, 160, 15, text, true);
  };
  const auto key = [&c, &tip](int32_t x, int32_t y) {
    c.DrawText(0, x, y, 0, kW19Yellow, kBack, std::max<int32_t>(10, 8 * static_cast<int32_t>(tip.Key.size())), 15,
               tip.Key, true);
  };
  // A longer description starts higher to leave room for its rows: 65 bytes count as 3, so it
  // begins at 464 - 45 = 419.
  const int32_t y0 = 464 - 15 * (static_cast<int32_t>(tip.Description.size()) / 20);
  const int32_t titleLength = static_cast<int32_t>(tip.Title.size());
  if (!tip.Description.empty()) line(y0, kW19White, tip.Description);
  if (tip.Of == Kind::Command || tip.Of == Kind::Cancel) {
    line(y0 - 18, kW19Blue, tip.Title);
    // The key sits after the name and the opening bracket, counting 8 pixels a byte plus 8.
    key(kX + 8 * static_cast<int32_t>(tip.Name.size()) + 8, y0 - 18);
    return;
  }
  if (tip.Of == Kind::AllAbilities) {
    line(y0 - 18, kW19Blue, tip.Title);
    // The title ends in a bracket, a blank and a bracket, so the blank is its second byte from the
    // end.
    key(kX + 8 * (titleLength - 2), y0 - 18);
    return;
  }
  // A skill's or a learning tip's title over its yellow line; a title of
  // more than 20 bytes takes two lines.
  int32_t titleY = titleLength > 20 ? y0 - 48 : y0 - 33;
  if (tip.Of == Kind::Skill) line(y0 - 18, kW19Yellow, tip.Cost);
  if (tip.Of == Kind::Learning && tip.NeedLevel > 0) {
    line(y0 - 33, kW19Yellow, "需求:");
    line(y0 - 18, kW19Yellow, " - 英雄等级: " + std::to_string(tip.NeedLevel));
    // The two requirement lines take the places right above the description, so the title rises by
    // their 30 pixels.
    titleY -= 30;
  }
  line(titleY, kW19Blue, tip.Title);
  // On a two-row title the key drops to the second row and moves back 168 pixels: 24 bytes put it
  // at x 664.
  if (titleLength > 20) key(kX + 8 * titleLength - 168, titleY + 15);
  else key(kX + 8 * (titleLength - 2), titleY);
}

}  // namespace

void Tzor_Warkind_19_Form::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // Transparent parts of the panel picture do not take the hover, although they lie inside its
  // rectangle.
  if (PointInRect(ScreenRect(), mx, my) && WidgetCanvas().IsOpaqueAt(Picture, mx - Left, my - Top))
    handler.Hover = this;
  DrawChildren(handler);
  const std::string tip = TooltipAt(mx, my);
  if (!tip.empty()) {
    // A bar's tooltip stands over the mouse on the bar's own colour, a
    // status icon's above the icons in blue on green.
    struct TipBar {
      int32_t l, t, r, b;
      uint16_t back;
    };
    // The rectangles repeat those in TooltipAt; if they differed, a bar's text would be sent to
    // the command tip drawing.
    static constexpr TipBar kBars[] = {{58, 482, 208, 499, 0x0540}, {18, 512, 205, 529, 0xAD60},
                                       {18, 540, 205, 557, 0xA800}, {18, 566, 205, 583, 0x0015}};
    int32_t icon = 0;
    for (int32_t k = 1; k <= 12 && icon == 0; ++k)
      if (W19Inside(mx, my, 293 + 14 * k, 574, 307 + 14 * k, 588)) icon = k;
    const TipBar* bar = nullptr;
    for (const TipBar& b : kBars)
      if (!bar && W19Inside(mx, my, b.l, b.t, b.r, b.b)) bar = &b;
    if (bar)
      WidgetCanvas().DrawText(0, mx, my - 15, 0, kW19White, bar->back, 160, 20, tip, false);
    else if (icon != 0)
      WidgetCanvas().DrawText(0, 293 + 14 * icon, 552, 0, kW19Blue, kW19Green, 192, 15, tip, false);
    else
      DrawWarkind19CommandTip(CommandTipAt(mx, my));
  }
  if (!TradeModule::Get().IsDotaStoreOpen() && W19Hero(ShownHero)) {
    const int32_t k = W19ItemSlotAt(mx, my);
    if (k && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[ShownHero].BagItem(k) != 0)
      ShowItemInfo(k);
    else if (!W19Inside(mx, my, 516, 484, 621, 559) && ItemsModule::Get().ItemInfoShown())
      ItemsModule::Get().HideItemInfo();
  }
}

// ---- input ------------------------------------------------------------------

bool Tzor_Warkind_19_Form::CanPayInnerForce(uint8_t slot) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  if (h && h->InnerForce() >= Slot(slot).InnerCost) return true;
  // Failing posts a note to the player, so callers test the button or key and the skill's kind
  // first.
  AddNote("内力不足,无法使用", 0);
  return false;
}

bool Tzor_Warkind_19_Form::IsSkillReady(uint8_t slot) const {
  const Warkind19SkillSlot& s = Slot(slot);
  // The wait must be exceeded: with a cooldown of 8 the skill is ready from 8,001 ms after its
  // use. A skill not yet used, or without a cooldown, passes at once.
  const bool cooled = s.LastUse == 0 || s.Cooldown == 0 || qm_NowTime - s.LastUse > uint32_t{s.Cooldown} * 1000u;
  // Being cooled down is not enough: the fight must be in mode 19 and the own fighter must have
  // been granted the turn.
  return cooled && QoFight && QoFight->BattleMode == 19 && IsFlaggedSceneBattle() &&
         QoFight->Players[0].TurnGranted == 1;
}

void Tzor_Warkind_19_Form::ClearCellMarks() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  // The grid includes index GridSize itself, so both loops run one past the usual end.
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      CellRecord& cell = f.CellAt(r, c);
      cell.MoveMark = cell.AttackMark = cell.AreaMark = 0;
    }
}

void Tzor_Warkind_19_Form::ArmAttack(TQo_Fight& f, int32_t x, int32_t y) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  ClearCellMarks();
  f.CommandAtCell(x, y, 1);
  f.CurCommand.ChosenKind = 3;
  f.Players[0].EffectId = 801201;
  f.War19AreaShape = 8;
  f.War19Range = h ? Warkind19AttackRange(h->HeroNumber()) : 0;
  f.War19AreaSize = 1;
  // Staying in state 1 lets RearmCommand queue the same attack again on later Paints.
  CommandState = 1;
  f.AttackCommand(1);
}

void Tzor_Warkind_19_Form::ChooseSkill(uint8_t n, int32_t x, int32_t y) {
  ClearCellMarks();
  ChosenSkill = n;
  CommandState = 2;
  if (QoFight && QoFight->CurCommand.ChosenKind != 0) QoFight->CommandAtCell(x, y, 1);
  // State 3 comes last, since it makes RearmCommand issue ChosenSkill; during the CommandAtCell
  // call the state is 2.
  CommandState = 3;
}

void Tzor_Warkind_19_Form::OpenAbilityPage() {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  // The slots are reloaded before the page is shown, because it compares their required levels
  // with the hero's level.
  for (uint8_t j = 1; j <= 4; ++j) LoadSkillLevel(j, std::max<uint8_t>(1, h ? h->SkillLevel(j) : 1));
  Page = 1;
}

void Tzor_Warkind_19_Form::LearnSkill(uint8_t n) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  const Warkind19SkillSlot& s = Slot(n);
  // A required level of 0 means there is no record to learn. Without a free point or the needed
  // level the page stays open and nothing is sent.
  if (!h || s.NeedLevel == 0 || s.NeedLevel > h->HeroLevel() || h->Points() == 0) return;
  // Only the request goes out; the level and points held in the slot table are not changed here.
  if (qm_MsgSender) SendWarKind19Learn(*qm_MsgSender, n);
  Page = 0;
}

void Tzor_Warkind_19_Form::LearnAllAbilities(bool refuseLowLevelOnB) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  if (!h || h->Points() == 0) return;
  if (refuseLowLevelOnB && Warkind19GroupOf(Warkind19OwnMap()) == Warkind19Group::B && h->HeroLevel() < 2) {
    Page = 0;
    return;
  }
  if (h->AllAbilityPoints() >= 15) AddNote("「全能力」投点已达上限！", 0);
  else if (qm_MsgSender) SendWarKind19Learn(*qm_MsgSender, 5);
  Page = 0;
}

void Tzor_Warkind_19_Form::UseItemSlot(int32_t k) {
  const Warkind19TeamSlot* h = W19Hero(ShownHero);
  if (!h) return;
  const uint16_t id = h->BagItem(k);
  // An empty slot and a count of 199 or more are both left unused.
  if (id == 0 || h->BagCount(k) >= 199) return;
  if (id == 32229) {
    ClearCellMarks();
    if (QoFight) QoFight->CommandAtCell(MenuMouseX(), MenuMouseY(), 1);
    CommandState = 2;
    // This item needs a place as well, so the use is only remembered by its slot and the player is
    // asked to click the mini map; no request is sent yet.
    PendingMapSlot = static_cast<uint8_t>(k);
    AddNote("请点选「小地图」", 0);
    return;
  }
  const Tqm_Man* own = OwnMan();
  if (qm_MsgSender) SendWarSkillOption(*qm_MsgSender, static_cast<uint8_t>(k), id, own ? own->Id : 0);
}

void Tzor_Warkind_19_Form::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!ShowsOwnHero()) return;
  const Warkind19TeamSlot& h = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[ShownHero];
  const bool groupB = Warkind19GroupOf(Warkind19OwnMap()) == Warkind19Group::B;
  const int32_t map = Warkind19OwnMap();
  if (Page == 0) {
    if (!(groupB && !QoFight)) {
      for (int32_t i = 1; i <= 4; ++i) {
        const int32_t bx = W19ButtonX(i);
        if (!QoFight) break;
        TQo_Fight& f = *QoFight;
        if (W19Inside(x, y, bx, 482, bx + 38, 520)) {
          if (i == 1) {
            if (CommandState == 1 || groupB) continue;
            if (W19InBaseArea(false)) {
              if (map == 17339) AddNote("安全区域范围攻击无效", 0);
              continue;
            }
            ArmAttack(f, x, y);
          } else if (i == 2) {
            ClearCellMarks();
            // State 2 covers only the CommandAtCell call; ending at 0 makes RearmCommand issue the
            // move on each Paint.
            CommandState = 2;
            f.CommandAtCell(x, y, 1);
            CommandState = 0;
          } else if (i == 3) {
            // A second click on stop does nothing, so an already stopped fighter gets no further
            // command.
            if (CommandState != 2) {
              ClearCellMarks();
              f.CommandAtCell(x, y, 1);
              CommandState = 2;
            }
          } else if (h.Points() > 0) {
            if (W19InBaseArea(false) && (map == 17128 || map == 17129)) {
              Page = 1;
              return;
            }
            // On map 17339 the ability page cannot be opened from the base area at all.
            if (W19InBaseArea(false) && map == 17339) return;
            OpenAbilityPage();
            return;
          }
        }
        // The tests run from cheap to audible: the inner force test posts a note, so it comes
        // after the rectangle and the kind.
        if (W19Inside(x, y, bx, 530, bx + 38, 568) && SkillSlots[static_cast<size_t>(i)].Kind == 2 &&
            CanPayInnerForce(static_cast<uint8_t>(i)) && IsSkillReady(static_cast<uint8_t>(i)) &&
            !W19InBaseArea(false))
          ChooseSkill(static_cast<uint8_t>(i), x, y);
      }
    }
  } else if (!(groupB && !QoFight) && !W19InBaseArea(false)) {
    for (int32_t i = 1; i <= 4; ++i) {
      const int32_t bx = W19ButtonX(i);
      if (W19Inside(x, y, bx, 482, bx + 38, 520)) LearnSkill(static_cast<uint8_t>(i));
    }
    if (W19Inside(x, y, 643, 530, 681, 568)) LearnAllAbilities(true);
    if (W19Inside(x, y, 757, 530, 795, 568)) Page = 0;
  }
  // The bag is tested on either page, unless a branch above has already returned.
  if (const int32_t k = W19ItemSlotAt(x, y)) UseItemSlot(k);
}

void Tzor_Warkind_19_Form::Click(TShiftState, int32_t x, int32_t y) {
  if (!ShowsOwnHero() || !QoFight || QoFight->BattleMode != 19 || !W19Inside(x, y, 516, 484, 621, 559)) return;
  const Warkind19TeamSlot& h = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[ShownHero];
  const int32_t k = W19ItemSlotAt(x, y);
  if (!k) return;
  const uint16_t id = h.BagItem(k);
  // The count is remembered beside the id, so the answer can tell apart two slots that hold the
  // same item.
  DropItemByte = h.BagCount(k);
  if (id == 0) return;
  AskOkCancel(id, "确定丢弃『" + gamedata::ItemRecordOfId(id).Name() + "』？",
              [this](uint8_t answer, int32_t key) { DropItemAnswer(answer, key); });
}

void Tzor_Warkind_19_Form::DropItemAnswer(int32_t answer, int32_t itemId) {
  // Everything is checked again because the fight, the shown hero or the sender may have changed
  // while the question was open.
  if (answer != 1 || !QoFight || QoFight->BattleMode != 19 || !ShowsOwnHero() || !qm_MsgSender) return;
  const Warkind19TeamSlot& h = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[ShownHero];
  uint8_t slot = 0;
  // The slot is searched anew by id and count, since the bag may have been rearranged meanwhile;
  // the first match wins.
  for (int32_t k = 1; k <= 6 && slot == 0; ++k)
    if (h.BagItem(k) == itemId && h.BagCount(k) == DropItemByte) slot = static_cast<uint8_t>(k);
  TQo_Fight& f = *QoFight;
  const int32_t row = f.Players[0].Row, col = f.Players[0].Col;
  const auto id = static_cast<uint16_t>(itemId);
  if (f.CellAt(row, col).GroundItemId == 0) return SendWarKind19Drop(*qm_MsgSender, slot, id, row, col);
  // With an item already on the own cell, up to five cells diagonally towards lower rows and
  // columns are tried: from 50, 40 first 49, 39 and last 45, 35. If none is usable and free, no
  // drop is sent.
  for (int32_t d = 1; d <= 5; ++d) {
    const int32_t r = row - d, c = col - d;
    if (r < 0 || c < 0 || r > 250 || c > 250) continue;
    if (!f.CellUsable(r, c) || f.CellAt(r, c).GroundItemId != 0) continue;
    return SendWarKind19Drop(*qm_MsgSender, slot, id, static_cast<uint16_t>(r), static_cast<uint16_t>(c));
  }
}

void Tzor_Warkind_19_Form::HotKey(uint16_t key) {
  if (!ShowsOwnHero()) return;
  const Warkind19TeamSlot& h = CompetitionsState::Of(CompetitionsModule::Get()).Warkind19SlotTable[ShownHero];
  const bool battle = QoFight && QoFight->BattleMode == 19;
  // In a base area the attack, skill and ability keys are refused, while W and B still work so
  // that the fighter can walk out or stop.
  if ((key == 'A' || key == 'D' || key == 'F' || key == 'G' || key == 'O' || key == 'S') && battle &&
      W19InBaseArea(true))
    return;
  const int32_t skill = key == 'S' ? 1 : key == 'D' ? 2 : key == 'F' ? 3 : key == 'G' ? 4 : 0;
  if (Page == 0) {
    if (key == 'A' && QoFight) {
      // Keys have no screen point, so 0, 0 stands in for the mouse place given by a click.
      if (CommandState != 1 && Warkind19GroupOf(Warkind19OwnMap()) != Warkind19Group::B) ArmAttack(*QoFight, 0, 0);
    } else if (key == 'W' && QoFight) {
      ClearCellMarks();
      CommandState = 2;
      QoFight->CommandAtCell(0, 0, 1);
      CommandState = 0;
    } else if (key == 'B' && QoFight) {
      if (CommandState != 2) {
        ClearCellMarks();
        QoFight->CommandAtCell(0, 0, 1);
        CommandState = 2;
      }
    } else if (key == 'O') {
      if (h.Points() > 0) OpenAbilityPage();
    } else if (skill && SkillSlots[static_cast<size_t>(skill)].Kind == 2 &&
               CanPayInnerForce(static_cast<uint8_t>(skill)) && IsSkillReady(static_cast<uint8_t>(skill)) &&
               h.SkillLevel(skill) > 0) {
      ChooseSkill(static_cast<uint8_t>(skill), 0, 0);
    }
    return;
  }
  // On the ability page the skill keys learn instead of attacking.
  if (skill) LearnSkill(static_cast<uint8_t>(skill));
  else if (key == 'I') LearnAllAbilities(false);
}

void Tzor_Warkind_19_Form::CancelAbilityPage() {
  // A panel that shows another hero keeps its page.
  if (ShowsOwnHero() && Page == 1) Page = 0;
}
