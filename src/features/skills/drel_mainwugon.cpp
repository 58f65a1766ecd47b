/*
 * Guides a player through making a martial art, alone or with a partner, up to the choice of
 * lights. One window class serves the steps by mode: 1 asks for an ordinary or a joint art, 2 for
 * the weapon kind, 3 for the reference and name of an ordinary art, 4 for those of a joint one. A
 * fight against oneself lies between mode 2 and what follows, and a joint art adds an invitation
 * and a second fight. The shared skills state holds the current window and carries tier, joint
 * kind, partner and basic level from step to step, so late answers look the window up there.
 * Sub-code 0x0A tells the server that the making is given up.
 */
#include "features/skills/drel_mainwugon.h"

#include <algorithm>
#include <random>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_wugonpop.h"
#include "features/skills/qm_wugonform.h"
#include "features/skills/skills_state.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/qm_stagetext.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_grbasic.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace {

// The weapon-kind rows: text, kind code, the weapon class the maker must
// hold (0: empty hands or an 18xxx item) and the weapon skill code.
struct WeaponKindRow {
  const char* text;
  uint8_t kind;
  uint8_t weaponClass;
  uint8_t skillCode;
};
// The row order is the order shown, and SelectItem uses the clicked row as an index here. The kind
// code is in turn an index into the role's special and second skills and into kBasicArtNames, so
// kind 11 reads "搏击格斗" there.
constexpr std::array<WeaponKindRow, 6> kWeaponKinds{{
    {"剑", 2, 2, 12}, {"刀", 0, 1, 11}, {"匆", 4, 3, 13}, {"掌", 11, 0, 18}, {"鞭", 3, 5, 15}, {"枪", 1, 4, 14},
}};

constexpr std::array<uint16_t, 15> kNoReference{3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                                3867, 2511, 3811, 1033, 3808, 3873, 3862};

constexpr std::array<const char*, 15> kBasicArtNames{"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                                     "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                                     "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

// Indexed by the result of MadeArtTierCheck, so the texts must keep the order of its checks.
constexpr std::array<const char*, 7> kTierRefusals{"", "实战经验不足", "基本内功不足", "名声不足",
                                                   "江湖历练不足", "悟性不足", "学习点数不足"};

bool HasBannedWord(std::string_view text) { return SocialHooks.HasBannedWord && SocialHooks.HasBannedWord(text); }

void SendSelfArt(uint8_t sub, const std::string& payload = {}) {
  if (qm_MsgSender) SendSelfWugonRequest(*qm_MsgSender, sub, payload);
}

// Returns a pointer into the constant table, or null for a kind that has no row.
const WeaponKindRow* RowOfKind(uint8_t kind) {
  for (const WeaponKindRow& r : kWeaponKinds)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Replaces the current creation window with a new one, registered and open.
void OpenCreationWindow(uint8_t mode, int32_t value, std::string_view makers = {}) {
  // Close gives up an unfinished mode 3 window or the creator's mode 4 window with 0x0A, while
  // other windows go silently. It hands the old window to the menu handler for later freeing,
  // which lets a method of that window call this function.
  if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->Close();
  SkillsState::Of(SkillsModule::Get()).MainWugon.reset(new TDrel_MainWugon(mode, value));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SkillsState::Of(SkillsModule::Get()).MainWugon.get());
  SkillsState::Of(SkillsModule::Get()).MainWugon->Open(makers);
}

// Gives 0 while there is no own character.
int32_t OwnCharacterId() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Id : 0;
}

// The name of a character on the map ("" when it is not there).
std::string MakerNameOnMap(int32_t id) {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  return man ? man->Name : std::string();
}

// The kind code of the weapon a character shows: its weapon skill code
// (11..15 for weapon classes 1..5, 0 empty-handed) as a kind; -1 none.
int32_t JointKindOfWeapon(uint16_t item) {
  uint8_t code = 0;
  if (item != 0) {
    const uint8_t weaponClass = gamedata::ItemRecordOfId(item).Kind();
    // Class 3 gives code 13. Items outside classes 1..5 keep code 0 and so count as empty-handed.
    if (weaponClass >= 1 && weaponClass <= 5) code = static_cast<uint8_t>(10 + weaponClass);
  }
  return Tqm_WugonForm::WeaponCategory(code);
}

// A fight request of the joint flow on battle field 11002 with a random
// value below 99,999; the scene waits for the battle.
void SendJointFight(int64_t target, uint8_t flag1, uint8_t flag2, uint8_t flag3, uint8_t flag4) {
  static std::mt19937 random{std::random_device{}()};
  const int64_t value = std::uniform_int_distribution<int64_t>(0, 99998)(random);
  if (qm_MsgSender) SendFightRequest(*qm_MsgSender, target, 1, flag1, flag2, 9, flag3, flag4, 11002, value, 0, 0);
  requesthooks::WaitForFight();
}

std::string ByteText(uint8_t b) { return std::string(1, static_cast<char>(b)); }

// A text of the window at (x, y) from its origin in size kind 0, 1 or 2,
// transparent, wrapped at 220, one line of the kind's height below the other.
void MainWugonText(Tqm_WidgetCanvas& c, const TPoint& origin, int kind, int32_t x, int32_t y, const std::string& s,
                   int32_t colour) {
  TPoint cell{0, 15};
  GetFontCellSize(kind, cell);
  c.DrawText(kind, origin.X + x, origin.Y + y, 0, colour, 0, 220, cell.Y, s, true);
}

}  // namespace

// Returns the number of the first condition that fails, or 0 when all are met. Tier 2 with
// 10,000,000 combat experience but level 70 in second skill 5 returns 2, because that tier asks
// for 80. Without a role, or with a tier outside 1..3, nothing is checked and the result is 0 as
// well.
uint8_t MadeArtTierCheck(uint8_t tier) {
  if (!qm_Role1 || tier < 1 || tier > 3) return 0;
  const Tqm_Role& r = *qm_Role1;
  constexpr std::array<uint32_t, 3> exp{5000000, 10000000, 20000000};
  constexpr std::array<uint16_t, 3> force{60, 80, 100};
  constexpr std::array<uint32_t, 3> fame{2000, 5000, 10000};
  constexpr std::array<uint32_t, 3> world{2000, 5000, 10000};
  constexpr std::array<uint8_t, 3> comprehension{45, 50, 55};
  const size_t t = tier - 1u;
  if (r.FCombatExp < exp[t]) return 1;
  if (r.FSecondSkills[5].Level < force[t]) return 2;
  if (r.FFame < fame[t]) return 3;
  if (r.FWorldExp < world[t]) return 4;
  if (r.FComprehension < comprehension[t]) return 5;
  // This limit is the same for all three tiers, so it does not come from a table.
  if (r.FLearnPoints < 65200) return 6;
  return 0;
}

// The argument is how many arts the player already has, and the next one must fit the next tier.
// With one art made and tiers 1 and 2 met, qualified is 2 and the window opens for tier 2. With
// two made, 2 is not above 2, and the note names what tier 3 lacks.
void BeginSelfArt(uint8_t made) {
  if (made >= 3) {
    AddNote("自创武功套数已满，每个人最多3套", 0);
    return;
  }
  // Stays 3 when the loop finds no refusal; otherwise it becomes the last tier met before the
  // first failing one, 0 if tier 1 already fails.
  uint8_t qualified = 3, refusal = 0;
  for (uint8_t tier = 1; tier <= 3; ++tier) {
    refusal = MadeArtTierCheck(tier);
    if (refusal != 0) {
      qualified = tier - 1;
      break;
    }
  }
  SkillsState::Of(SkillsModule::Get()).MadeArtTier = qualified;
  if (qualified > made) {
    // The tier is that of the next art, not the highest one met: a first art is tier 1 even for a
    // role that meets all three.
    SkillsState::Of(SkillsModule::Get()).MadeArtTier = static_cast<uint8_t>(std::min(made + 1, 3));
    OpenCreationWindow(1, -1);
    return;
  }
  if (refusal != 0) AddNote(kTierRefusals[refusal], 0);
}

void SelfChallengeAnswer(uint8_t answer, uint8_t kind) {
  if (answer != 1) {
    SendSelfArt(0x0A);
    if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->Close();
    return;
  }
  const WeaponKindRow* row = RowOfKind(kind);
  // The shared field that held the tier now takes the weapon skill code, 12 for kind 2, for
  // instance. SelectItem needs the tier and has to run before this.
  SkillsState::Of(SkillsModule::Get()).MadeArtTier = row ? row->skillCode : 0;
  SendSelfArt(0x0D, std::string(1, static_cast<char>(kind)));
  static std::mt19937 random{std::random_device{}()};
  const int64_t value = std::uniform_int_distribution<int64_t>(0, 65535)(random);
  if (qm_MsgSender) SendFightRequest(*qm_MsgSender, 0, 1, 1, 0, 9, 1, 3, 11002, value, 0, 0);
  // The scene waits for the battle from now (its tick gives up 20 s later).
  requesthooks::WaitForFight();
}

// The callback looks the window up when the answer comes. That window is the hidden mode 2 one,
// which still holds the player's choice.
void AskJointInvite() {
  AskOkCancel(0, "请邀请合体技对象", [](uint8_t answer, int32_t) {
    if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->InviteAnswer(answer);
  });
}

void ReceiveJointInvite(int32_t inviterId, uint8_t kind) {
  // A player who is already making an art refuses without being asked: answer byte 2 refuses, 1
  // accepts.
  if (SkillsState::Of(SkillsModule::Get()).MainWugon) {
    SendSelfArt(0x06, PackLong(static_cast<uint32_t>(inviterId)) + ByteText(2));
    return;
  }
  // Kept before the question is shown, because the partner's setting window later lists its
  // reference arts by this kind.
  SkillsState::Of(SkillsModule::Get()).MadeArtJointKind = kind;
  const Tqm_Player* inviter = qm_PlayerManager ? qm_PlayerManager->Find(inviterId) : nullptr;
  if (!inviter || !DrelOKCancelForm) return;
  DrelOKCancelForm->Ask(inviterId, inviter->Name + "想要邀你共创合体技武功", 30,
                        [](uint8_t answer, int32_t key) { JointInviteAnswer(answer, key); });
}

// Accepting asks for the fight and then sends answer byte 1. Any other answer sends byte 2
// followed by the cancel 0x0A, and forgets the joint kind that ReceiveJointInvite stored.
void JointInviteAnswer(uint8_t answer, int32_t inviterId) {
  const std::string inviter = PackLong(static_cast<uint32_t>(inviterId));
  if (answer == 1) {
    SendJointFight(0, 1, 0, 1, 3);
    SendSelfArt(0x06, inviter + ByteText(1));
    return;
  }
  SendSelfArt(0x06, inviter + ByteText(2));
  SendSelfArt(0x0A);
  SkillsState::Of(SkillsModule::Get()).MadeArtJointKind = 0;
  // The command window forgets its kept target: a failed intimidation
  // answered later fights nobody.
  if (qm_CommandForm) qm_CommandForm->IntimidatedNumber = 0;
}

// The creator's side of the invitation. An answer from a player the manager does not know is
// ignored.
void JointInviteAnswered(int32_t partnerId, uint8_t answer) {
  const Tqm_Player* partner = qm_PlayerManager ? qm_PlayerManager->Find(partnerId) : nullptr;
  if (!partner) return;
  if (answer == 1) {
    // The joint preview in the light bar sends this id, so it has to outlast the creation windows.
    SkillsState::Of(SkillsModule::Get()).MadeArtPartnerId = partnerId;
    SendJointFight(partnerId, 0, 1, 2, 6);
    return;
  }
  SkillsState::Of(SkillsModule::Get()).MadeArtJointKind = 0;
  AddNote(partner->Name + "不答应跟你共创合体技", 0);
}

// The window's value is the side: 1 when the creator is the own character, otherwise 2. The
// makers' ids are passed on to Open, which reads them.
void OpenJointSetting(int32_t creatorId, std::string_view makers) {
  // The creator's hidden weapon-kind window goes (without a cancel: only a
  // setting window sends one).
  OpenCreationWindow(4, creatorId == OwnCharacterId() ? 1 : 2, makers);
}

void JointFailure(uint8_t code) {
  static constexpr const char* kFailures[16] = {
      nullptr, "被邀请人条件不符", nullptr, "实战经验不足", "基本内功不足", "名声不足", "江湖历练不足", "悟性不足",
      "学习点数不足", "精不足", "神不足", "内力不足", "没有此种类的武功", "对方在自创武功状态",
      "基本武功不符或等级不足", "线上同时创合体技人数过多"};
  // Codes 0 and 2 have no text and show nothing, as do codes from 16 up.
  if (code < 16 && kFailures[code]) AddNote(kFailures[code], 0);
  // Codes 3 to 14 lead back to the invitation question, provided an invitation went out and the
  // window still exists. The mark is cleared here, so one invitation brings the question back at
  // most once.
  if (code >= 3 && code <= 14 && SkillsState::Of(SkillsModule::Get()).MadeArtInviteSent) {
    if (SkillsState::Of(SkillsModule::Get()).MainWugon) AskJointInvite();
    SkillsState::Of(SkillsModule::Get()).MadeArtInviteSent = 0;
  }
}

// The meaning of value depends on the mode: the category in mode 2, where values below 1 set none,
// the side in mode 4, and the weapon kind in mode 3. Mode 1 ignores it.
TDrel_MainWugon::TDrel_MainWugon(uint8_t mode, int32_t value) : Mode(mode) {
  Enabled = true;
  // Made before the switch, because FillReferences already puts its rows into this list.
  Pop = new TDrel_WugonPop(1);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(Pop);
  switch (mode) {
    case 1:
      SetBounds(280, 130, 274, 184);
      Title = "选择自创武功分类";
      Rows = {"一般武学", "合体技武学"};
      break;
    case 2:
      SetBounds(280, 130, 274, 184);
      Title = "自创武功种类设定";
      for (const WeaponKindRow& r : kWeaponKinds) Rows.emplace_back(r.text);
      if (value >= 1) Category = static_cast<uint8_t>(value);
      break;
    case 4:
      SetBounds(190, 90, 520, 361);
      Title = "自创合体技武功设定";
      SecondLabel = "自创参考武功";
      ThirdLabel = "自创武功命名";
      Side = value == 1 ? 1 : 2;
      Confirmed = 0;
      PartnerReferenceId = 0;
      ArtName.clear();
      FillReferences(true, static_cast<uint8_t>(SkillsState::Of(SkillsModule::Get()).MadeArtJointKind));
      break;
    default:
      SetBounds(280, 110, 295, 326);
      Title = "自创武功设定";
      SecondLabel = "自创参考武功";
      ThirdLabel = "自创武功命名";
      Kind = static_cast<uint8_t>(value);
      FillReferences(true, Kind);
      break;
  }
  // Modes 3 and 4 got their rows from FillReferences together with the levels; setting them again
  // here would pass the rows without levels.
  if (Mode < 3) Pop->SetRows(Rows);
  // Comes last, since the choice of buttons depends on the mode and, in mode 4, on the side set
  // above.
  CreateButtons();
}

TDrel_MainWugon::~TDrel_MainWugon() { FreeManagedForm(Pop); }

void TDrel_MainWugon::CreateButtons() {
  using Click = void (TDrel_MainWugon::*)();
  const auto shown = [this](Tqm_Button* b, Click click) {
    b->Enabled = true;
    b->SetVisible(true);
    b->OnMouseDown = [this, click] { (this->*click)(); };
    return b;
  };
  const auto button = [this, &shown](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, Click click) {
    return shown(NewPictureButton(this, picture, x, y, w, h), click);
  };
  const char* next = IsSimplifiedMode(false) ? "cwugon12" : "cwugon11";
  if (Mode == 1 || Mode == 2) {
    DropDownButton = button("ivt005", 213, 86, 17, 20, &TDrel_MainWugon::DropDownClick);
    ConfirmButton = button("yes001", 67, 135, 48, 20, &TDrel_MainWugon::ConfirmClick);
    CancelButton = button("yes002", 157, 135, 48, 20, &TDrel_MainWugon::CancelClick);
    CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  } else if (Mode == 3) {
    DropDownButton = button("ivt005", 223, 127, 17, 20, &TDrel_MainWugon::DropDownClick);
    NextButton = button(next, 102, 259, 90, 25, &TDrel_MainWugon::NextClick);
    CloseButton = shown(NewCloseButton(this, 264, 15, 16, 16), &TDrel_MainWugon::CancelClick);
    CreateNameEditor(55, 201);
  } else if (Side == 1) {
    DropDownButton = button("ivt005", 213, 164, 17, 20, &TDrel_MainWugon::DropDownClick);
    // The creator needs both buttons: confirming sends the reference and name, and the next button
    // goes on to the lights once the partner's choice has arrived too.
    ConfirmButton = button("yes001", 113, 275, 48, 20, &TDrel_MainWugon::ConfirmClick);
    NextButton = button(next, 92, 305, 90, 25, &TDrel_MainWugon::NextClick);
    CloseButton = shown(NewCloseButton(this, 488, 17, 16, 16), &TDrel_MainWugon::CancelClick);
    CreateNameEditor(48, 232);
  } else {
    ConfirmButton = button("yes001", 357, 275, 48, 20, &TDrel_MainWugon::ConfirmClick);
    DropDownButton = button("ivt005", 457, 164, 17, 20, &TDrel_MainWugon::DropDownClick);
    // The partner's setting has no close box: it ends with the joint art
    // (the server's result or cancel); Esc lets the partner give it up.
  }
}

void TDrel_MainWugon::CreateNameEditor(int32_t x, int32_t y) {
  NameEditor = new Tqm_Editor(this);
  NameEditor->SetBounds(x, y, 150, 32);
  NameEditor->SetMaxLength(kNameBytes);
  NameEditor->TextColor = 0xFFE0;
  NameEditor->Enabled = true;
  NameEditor->SetVisible(true);
}

// Only mode 3 and the creator's mode 4 window have an editor; in the others the name reads as
// empty.
std::string TDrel_MainWugon::NameText() const { return NameEditor ? NameEditor->Text : std::string(); }

void TDrel_MainWugon::SetNameText(const std::string& text) {
  if (NameEditor) NameEditor->SetText(text);
}

void TDrel_MainWugon::FocusName() {
  // The test against the shared window keeps the input focus from going to an editor whose window
  // is already closed.
  if (NameEditor && qm_MenuHandler && SkillsState::Of(SkillsModule::Get()).MainWugon.get() == this) qm_MenuHandler->SetActive(NameEditor);
}

void TDrel_MainWugon::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  c.DrawPicture(c.FindPicture(Mode == 4 ? "cwugon3" : Mode == 3 ? "cwugon2" : "cwugon1"), x0, y0, true);
  const int32_t frame = c.FindPicture("cwugon26");
  const TPoint origin{x0, y0};
  if (Mode == 1 || Mode == 2) {
    c.DrawPicture(frame, x0 + 37, y0 + 80, true);
    MainWugonText(c, origin, 0, 72, 40, Title, 0x001F);
    MainWugonText(c, origin, 0, 47, 89, ChosenText, 0xFFE0);
    return;
  }
  if (Mode == 4) {
    PaintJoint(frame);
    return;
  }
  c.DrawPicture(frame, x0 + 48, y0 + 121, true);
  c.DrawPicture(frame, x0 + 48, y0 + 200, true);
  MainWugonText(c, origin, 2, 72, 50, Title, 0x001F);
  MainWugonText(c, origin, 0, 96, 100, SecondLabel, 0x001F);
  MainWugonText(c, origin, 0, 96, 180, ThirdLabel, 0x001F);
  MainWugonText(c, origin, 0, 58, 130, ChosenText, 0xFFE0);
}

void TDrel_MainWugon::PaintJoint(int32_t frame) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  const TPoint origin{x0, y0};
  // The creator's half on the left, the partner's on the right.
  c.DrawPicture(c.FindPicture("cwugon25"), x0 + 40, y0 + 90, true);
  c.DrawPicture(c.FindPicture("cwugon16"), x0 + 284, y0 + 90, true);
  c.DrawPicture(frame, x0 + 38, y0 + 158, true);
  c.DrawPicture(frame, x0 + 282, y0 + 158, true);
  c.DrawPicture(frame, x0 + 38, y0 + 231, true);
  MainWugonText(c, origin, 2, 150, 40, Title, 0x001F);
  // Centres a name in a field 128 wide: a name 48 wide at x 72 starts at 72 + 40 = 112. A name
  // wider than the field starts at its left edge.
  const auto centred = [&](int32_t x, const std::string& name) {
    const int32_t w = c.TextWidth(0, name, 0);
    MainWugonText(c, origin, 0, x + std::max(0, (128 - w) / 2), 102, name, 0x0841);
  };
  centred(72, CreatorName);
  centred(316, PartnerName);
  const bool creator = Side == 1;
  // Blue marks the labels of the half this player fills in, grey those of the other maker's half.
  MainWugonText(c, origin, 0, 86, 138, SecondLabel, creator ? 0x001F : 0x8410);
  MainWugonText(c, origin, 0, 86, 210, ThirdLabel, creator ? 0x001F : 0x8410);
  MainWugonText(c, origin, 0, 330, 138, SecondLabel, creator ? 0x8410 : 0x001F);
  // This side's choice, the other side's, and the art's name.
  const std::string& own = ChosenText;
  const std::string& other = PartnerReferenceName;
  // ChosenText is this player's own pick on either side, so the two places swap: the creator's own
  // text stands at 48 and the partner's own at 292.
  MainWugonText(c, origin, 0, creator ? 48 : 292, 167, own, 0xFFE0);
  MainWugonText(c, origin, 0, creator ? 292 : 48, 167, other, 0xFFE0);
  // The creator types the name in its editor; the partner sees it.
  if (!creator) MainWugonText(c, origin, 0, 48, 240, ArtName, 0xFFE0);
}

void TDrel_MainWugon::Draw(Tqm_MenuHandler& handler) {
  // A closed window stays registered until it is freed, and this test keeps it from being drawn
  // meanwhile.
  if (SkillsState::Of(SkillsModule::Get()).MainWugon.get() != this || !Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The payload holds two 32-bit ids, the creator's at offset 0 and the partner's at 4. A maker who
// is not on the map gets an empty name, but the id is kept because the confirmation is addressed
// with it.
void TDrel_MainWugon::Open(std::string_view makers) {
  if (Mode == 4 && !makers.empty()) {
    const FieldReader r(makers, "joint makers");
    CreatorId = r.I32(0, "creator id");
    PartnerId = r.I32(4, "partner id");
    CreatorName = MakerNameOnMap(CreatorId);
    PartnerName = MakerNameOnMap(PartnerId);
  }
  Visible = true;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TDrel_MainWugon::Close() {
  // Gives up the art when mode 3 or the creator's mode 4 window closes before NextClick has set
  // Done. Modes 1 and 2 and the partner's window close silently, so their callers send 0x0A
  // themselves where it is needed.
  if (Done == 0 && (Mode == 3 || (Mode == 4 && Side == 1))) SendSelfArt(0x0A);
  if (SkillsState::Of(SkillsModule::Get()).MainWugon.get() != this) return;
  // Released rather than reset, because this method is still running in the object.
  SkillsState::Of(SkillsModule::Get()).MainWugon.release();
  if (Pop) Pop->SetVisible(false);
  SetVisible(false);
  if (!qm_MenuHandler) {
    delete this;
    return;
  }
  // The modal state is lifted before the window is handed over, so that input is not held by a
  // window about to be freed.
  qm_MenuHandler->SetModal(false, this);
  // Freed at the next tick with its list: its own buttons close it.
  qm_MenuHandler->AddOwnedForm(this);
}

void TDrel_MainWugon::CancelClick() {
  // Close sends the cancel for the creator's windows; the partner's own
  // leaving (by Esc) cancels the joint art as well.
  if (Mode == 4 && Side == 2 && Done == 0) SendSelfArt(0x0A);
  Close();
}

void TDrel_MainWugon::DropDownClick() {
  // Once a joint choice is confirmed and sent, the list stays shut, so the shown choice cannot
  // drift from the one the server has.
  if (!Pop || (Mode == 4 && Confirmed != 0)) return;
  int32_t x = 44, y = 105;
  if (Mode == 3) {
    x = 55;
    y = 145;
  } else if (Mode == 4) {
    x = Side == 1 ? 45 : 289;
    y = 184;
  }
  Pop->Popup(Left + x, Top + y);
}

// Refuses the listed ids, ids above 10000, teach classes 1 and 4, and arts whose attribute flag is
// 1. The last two tests need the art manager and are skipped without it.
bool TDrel_MainWugon::CanBeReference(uint16_t id) {
  if (std::find(kNoReference.begin(), kNoReference.end(), id) != kNoReference.end()) return false;
  if (id > 10000) return false;
  if (KFManager) {
    const uint8_t teach = KFManager->GetTeachClass(id);
    if (teach == 1 || teach == 4 || KFManager->GetAttributeFlag(id) == 1) return false;
  }
  return true;
}

// Serves two purposes. With fill it rebuilds the rows, ids and levels and shows them in the list;
// without fill it changes nothing and only tells whether a fitting art of level 60 or more exists,
// stopping at the first.
bool TDrel_MainWugon::FillReferences(bool fill, uint8_t kind) {
  if (fill) {
    ReferenceIds.clear();
    ReferenceLevels.clear();
    Rows.clear();
  }
  if (!qm_Role1 || !KFManager) {
    if (fill && Pop) Pop->SetRows(Rows);
    return false;
  }
  bool any = false;
  for (const RoleSkillRec& s : qm_Role1->FSkills) {
    // The level counts only for the yes-or-no question. A filled list also shows arts below 60,
    // which SelectItem refuses in mode 3.
    if (s.SkillId == 0 || (!fill && s.Level < 60) || !CanBeReference(s.SkillId)) continue;
    // From id 100 up, an art qualifies only if its curve value at 100 is below 50; exactly 50 is
    // left out.
    if (s.SkillId >= 100 && !(KFManager->AttributeCurve(s.SkillId, 100) < 50.0)) continue;
    const int32_t index = KFManager->IndexOfSkill(s.SkillId);
    if (index < 0) continue;
    bool fits = false;
    if (s.SkillId < 10000) {
      if (static_cast<size_t>(index) < KFManager->Attributes.size()) {
        const gamedata::SkillAttr& a = KFManager->Attributes[static_cast<size_t>(index)];
        // The stored categories are one higher than the kind codes, so kind 2 looks for 3. A match
        // in one of the three places is enough.
        for (int i = 0; i < 3; ++i) fits = fits || a.Category(i) == kind + 1;
      }
    } else {
      fits = index == kind;
    }
    if (!fits) continue;
    if (!fill) return true;
    // Rows, ids and levels grow together, because SelectItem uses one row number for all three.
    Rows.push_back(KFManager->GetSkillName(s.SkillId, 0));
    ReferenceIds.push_back(s.SkillId);
    ReferenceLevels.push_back(s.Level);
    any = true;
  }
  if (fill && Pop) Pop->SetRows(Rows, ReferenceLevels);
  return any;
}

void TDrel_MainWugon::SelectItem(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Rows.size())) return;
  const size_t r = static_cast<size_t>(row);
  if (Mode == 1) {
    Choice = static_cast<uint8_t>(row);
    ChosenText = Rows[r];
    return;
  }
  if (Mode == 2) {
    // Cleared first, so a kind refused below leaves no choice behind, and ConfirmClick does
    // nothing while this text is empty.
    ChosenText.clear();
    const WeaponKindRow& k = kWeaponKinds[r];
    Choice = k.kind;
    // The basic skill must reach 60 for tier 1, 80 for tier 2 and 100 for tier 3.
    uint16_t required = 60;
    if (SkillsState::Of(SkillsModule::Get()).MadeArtTier == 2)
      required = 80;
    else if (SkillsState::Of(SkillsModule::Get()).MadeArtTier == 3)
      required = 100;
    if (!qm_Role1) return;
    const Tqm_Role& role = *qm_Role1;
    if (k.kind >= role.FSpecialSkills.size() || role.FSpecialSkills[k.kind] == 0) {
      AddNote("此类武功尚未装备", 0);
      return;
    }
    const uint16_t weapon = role.Equip[5].ItemId;
    // Kinds 0 to 4 need a held weapon of the row's class. Kind 11 needs empty hands or an item
    // from 18000 to 18999, as 18500 / 1000 gives 18.
    if (k.kind < 5) {
      if (weapon == 0 || gamedata::ItemRecordOfId(weapon).Kind() != k.weaponClass) {
        AddNote("自创武功必须搭配相对应的武器", 0);
        return;
      }
    } else if (weapon != 0 && weapon / 1000 != 18) {
      AddNote("自创武功必须搭配相对应的武器", 0);
      return;
    }
    const uint16_t level = role.FSecondSkills[k.kind].Level;
    if (level < required) {
      AddNote(std::string(kBasicArtNames[k.kind]) + "等级必须" + std::to_string(required) + "级", 0);
      return;
    }
    // Kept in the shared state because this window is gone by the time NextClick passes the level
    // on to the light choice.
    SkillsState::Of(SkillsModule::Get()).MadeArtBasicLevel = level;
    ChosenText = Rows[r];
    return;
  }
  if (r >= ReferenceIds.size()) return;
  // A refused row returns before the fields below change, so an earlier valid choice stays in
  // force.
  if (Mode == 3 && ReferenceLevels[r] < 60) {
    AddNote("参考武学等级必须60级以上", 0);
    return;
  }
  ChosenText = Rows[r];
  ReferenceId = ReferenceIds[r];
  ReferenceLevel = ReferenceLevels[r];
  FocusName();
}

// Each mode confirms differently: 1 opens the weapon-kind window, 2 leads to the fight against
// oneself, and 4 asks before sending this side's choice. Mode 3 has no confirm button and goes on
// through NextClick.
void TDrel_MainWugon::ConfirmClick() {
  if (ChosenText.empty()) return;
  if (Mode == 4) {
    if (Side == 1) {
      const std::string name = RemoveBlankChars(NameText());
      // The name without blanks goes back into the editor because ConfirmJointAnswer reads it from
      // there again. Without this step the checked name and the sent name could differ.
      SetNameText(name);
      if (name.empty()) return;
      if (IsBadName(name)) {
        AddNote("请正确输入武功名称", 0);
        FocusName();
        return;
      }
      if (KFManager && KFManager->SkillNameExists(name)) return;
    }
    // A joint choice can be sent only once; after that the button has no effect.
    if (Confirmed != 0) return;
    AskOkCancel(0, "确定选择参考「" + ChosenText + "」武功？", [](uint8_t answer, int32_t) {
      if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->ConfirmJointAnswer(answer);
    });
    return;
  }
  if (Mode == 1) {
    // Row 0 becomes category 1, an ordinary art, and row 1 becomes category 2, a joint one.
    const uint8_t category = Choice + 1;
    OpenCreationWindow(2, category);
    return;
  }
  if (Mode != 2) return;
  if (FillReferences(false, Choice)) {
    // Hidden but not closed: ChallengeWon later reads the kind and the category from this same
    // window.
    SetVisible(false);
    const uint8_t kind = Choice;
    // The kind travels as the question's key, so the answer does not depend on the window still
    // being there.
    AskOkCancel(kind, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？",
                [](uint8_t answer, int32_t key) { SelfChallengeAnswer(answer, static_cast<uint8_t>(key)); });
  } else {
    AddNote("身上没有符合此种类的武功或等级不足60级", 0);
    Close();
  }
}

// Goes on from the hidden mode 2 window. Category 1 replaces it with the setting window for the
// chosen kind; category 2 keeps it, since the invitation answers are handled by it. The kind is
// copied first because opening a window closes this one.
void TDrel_MainWugon::ChallengeWon() {
  const uint8_t kind = Choice;
  if (Category == 1) {
    OpenCreationWindow(3, kind);
    return;
  }
  if (Category != 2) return;
  // A joint technique: the window stays hidden while a partner is invited.
  SetVisible(false);
  SkillsState::Of(SkillsModule::Get()).MadeArtJointKind = kind;
  AskJointInvite();
}

void TDrel_MainWugon::InviteAnswer(uint8_t answer) {
  if (answer == 1) {
    Tqm_Cursor::LoadNumbered(50, "cursor\\cur24_02.ani");
    if (!qm_Cursor) return;
    qm_Cursor->ChangeCursor(50);
    // The pick handler holds no pointer to this window; a window closed while the player is
    // picking is simply not found.
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
      if (SkillsState::Of(SkillsModule::Get()).MainWugon) SkillsState::Of(SkillsModule::Get()).MainWugon->PickPartner();
    });
    return;
  }
  SkillsState::Of(SkillsModule::Get()).MadeArtJointKind = 0;
  // Sent here because Close sends no cancel for mode 2.
  SendSelfArt(0x0A);
  Close();
}

void TDrel_MainWugon::PickPartner() {
  // Comes first, so that the picking cursor is gone whichever way the method ends.
  if (qm_Cursor) qm_Cursor->Reset();
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  // Whatever lies under the mouse must be a character the manager still knows; otherwise the
  // question is asked again.
  if (!man || !ManManager || ManManager->IndexOfId(static_cast<uint32_t>(man->Id)) < 0) {
    AskJointInvite();
    return;
  }
  if (man->Id == OwnCharacterId()) return;
  if (man->Group != 0) {
    AddNote("组队状态不能邀请", 0);
    AskJointInvite();
    return;
  }
  // The other character must show a weapon of the kind the creator has just won with. A weapon
  // without a kind gives -1 and is refused too.
  const int32_t kind = JointKindOfWeapon(man->Worn[5].ItemId);
  if (kind < 0 || kind != SkillsState::Of(SkillsModule::Get()).MadeArtJointKind) {
    AddNote("对方装备武器不符", 0);
    AskJointInvite();
    return;
  }
  SendSelfArt(0x05, PackLong(static_cast<uint32_t>(man->Id)) + ByteText(static_cast<uint8_t>(kind)));
  AddNote("讯息已送出，等待对方回应", 0);
  // Lets JointFailure tell a refusal of this invitation from other failures and ask again.
  SkillsState::Of(SkillsModule::Get()).MadeArtInviteSent = 1;
}

// Each side addresses the other: the creator sends the partner's id, the reference id and the
// name, the partner sends the creator's id and the reference id only. An answer other than 1 sends
// nothing and leaves the choice open.
void TDrel_MainWugon::ConfirmJointAnswer(uint8_t answer) {
  if (answer == 1) {
    if (Side == 1) {
      SendSelfArt(0x07, PackLong(static_cast<uint32_t>(PartnerId)) + PackWord(ReferenceId) + NameText());
      ArtName = NameText();
    } else {
      SendSelfArt(0x07, PackLong(static_cast<uint32_t>(CreatorId)) + PackWord(ReferenceId));
    }
    Confirmed = 1;
  }
  // Makes the window modal again after the question, whatever the answer was.
  if (qm_MenuHandler && SkillsState::Of(SkillsModule::Get()).MainWugon.get() == this) qm_MenuHandler->SetModal(true, this);
}

// The first two bytes are the other side's reference id, low byte first, so 0x34, 0x12 gives
// 0x1234; the rest, if there is any, is the art's name. A payload under two bytes is ignored.
// NextClick takes a non-empty reference name as the sign that the partner has confirmed.
void TDrel_MainWugon::SetPartnerChoice(std::string_view payload) {
  if (payload.size() < 2) return;
  PartnerReferenceId = static_cast<uint16_t>(static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8);
  PartnerReferenceName = KFManager ? KFManager->GetSkillName(PartnerReferenceId, 0) : std::string();
  if (payload.size() > 2) ArtName = std::string(payload.substr(2));
}

// Steps through the name by character, not by byte: a byte above 0x7F takes the next one with it,
// so a second byte is never judged on its own. An empty name passes the character checks, which is
// why the callers test for it separately.
bool TDrel_MainWugon::IsBadName(std::string_view name) {
  if (HasBannedWord(name)) return true;
  for (size_t i = 0; i < name.size();) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (b > 0x7F) {
      // A lead byte without its second byte is a bad name.
      if (i + 1 >= name.size()) return true;
      if (IsBlankChar(2, b, static_cast<uint8_t>(name[i + 1]))) return true;
      i += 2;
    } else {
      if (b == 0 || b == ' ') return true;
      ++i;
    }
  }
  return false;
}

std::string TDrel_MainWugon::NameForServer(std::string_view name) { return GbToBig5(name, IsSimplifiedMode(false)); }

void TDrel_MainWugon::NextClick() {
  if (Mode == 4) {
    // Only the creator goes on to the lights, and only after confirming the own choice.
    if (Side != 1 || Confirmed != 1) return;
    if (PartnerReferenceName.empty()) {
      AddNote("对方尚未确认", 0);
      return;
    }
    OpenLightChoice(ReferenceId, ReferenceLevel, SkillsState::Of(SkillsModule::Get()).MadeArtBasicLevel, NameText(),
                    static_cast<uint8_t>(SkillsState::Of(SkillsModule::Get()).MadeArtJointKind), 2, PartnerReferenceId);
    // Set before Close, which would otherwise send 0x0A and give up the art just passed on.
    Done = 1;
    Close();
    return;
  }
  if (Mode != 3) return;
  // The banned words are looked for twice: here in the name as the server will get it, and in
  // IsBadName in the text as typed, without its blanks.
  if (HasBannedWord(NameForServer(NameText()))) {
    ShowMessage("请输入正确名称");
    return;
  }
  const std::string name = RemoveBlankChars(NameText());
  SetNameText(name);
  if (ReferenceId == 0) return;
  if (name.empty() || IsBadName(name)) {
    AddNote("请正确输入武功名称", 0);
    FocusName();
    return;
  }
  if (KFManager && KFManager->SkillNameExists(name)) {
    AddNote("武功名称已经有人命名", 0);
    // A name already in use is cleared for a new try, while a malformed one stays in the editor to
    // be corrected.
    SetNameText("");
    FocusName();
    return;
  }
  // The reference art's id and level go in as the art's own, with creation kind 1 and no partner
  // reference. The call comes before Close, while the window's fields are certain to exist.
  OpenLightChoice(ReferenceId, ReferenceLevel, SkillsState::Of(SkillsModule::Get()).MadeArtBasicLevel, name, Kind, 1, 0);
  Done = 1;
  Close();
}
