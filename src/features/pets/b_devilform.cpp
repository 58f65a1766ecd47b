/*
 * Keeps and draws the state of a pet ghost, and turns the user's actions into requests. The
 * setters store incoming values as ready-made texts and widths, which Paint only has to draw.
 * Stage links the parts: SetGhostAge derives it, and FillGhostFood uses it to choose which bag
 * items go into the grid. Unnamed decides whether a name prompt means a first name or a rename,
 * and whether giving up closes the window. Since the window can be freed while a prompt is open,
 * prompt callbacks compare the instance in PetsState with their own before using it.
 */
#include "features/pets/b_devilform.h"

#include <cmath>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/pets/pets_state.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/mainrole.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

namespace {

constexpr const char* kGhostNamePrompt = "请输入小鬼的名称(最大五个中文字或十个英文字)";
constexpr uint8_t kGhostAbandon = 0x29, kGhostFirstName = 0x28, kGhostRename = 0x2A, kGhostFeed = 0x2B;
constexpr int kGhostFoodContainer = 3;  // item kinds 18..39

// One row for each stage; SetGhostAge uses the stage as the index.
struct GhostStageRow {
  const char* Text;
  uint16_t Picture;
  const char* Attack;
  const char* Skill;  // null: unchanged
};
constexpr GhostStageRow kGhostStages[3] = {
    {"魂胎期", 10550, "特殊攻击:无", "特殊技能:无"},
    {"成长期", 10551, "特殊攻击:小鬼噬人", "特殊技能:无"},
    {"成熟期", 10552, "特殊攻击:小鬼噬人", nullptr},
};
constexpr const char* kGhostSkills[3] = {"特殊技能:万毒燎原", "特殊技能:恶鬼噬人", "特殊技能:疯鬼缠身"};

void GhostSend(uint8_t sub) {
  if (qm_MsgSender) SendLittleGhostRequest(*qm_MsgSender, sub);
}

}  // namespace

// Stages 0 and 1 have their own food; every other value gives 46010.
uint16_t GhostFoodOf(uint8_t stage) { return stage == 0 ? 46012 : stage == 1 ? 46011 : 46010; }

TB_DevilForm::TB_DevilForm() {
  SetBounds(150, 50, 500, 379);
  FrameTime = qm_NowTime;
  Picture = WidgetCanvas().FindPicture("sghost01");
  const bool simplified = IsSimplifiedMode(false);
  AbandonButton = NewPictureButton(this, simplified ? "pad008s" : "pad008", 70, 315, 48, 20);
  AbandonButton->OnMouseDown = [this] {
    AskOkCancel(0, "确定要丢弃小鬼？", [this](uint8_t yes, int32_t kind) {
      // The window may be gone by the time the answer comes, so the pointer is compared before
      // anything of the form is used.
      if (PetsState::Of(PetsModule::Get()).B_DevilForm.get() == this) AbandonGhostConfirmed(yes, kind);
    });
  };
  RenameButton = NewPictureButton(this, simplified ? "pad022s" : "pad022", 195, 315, 48, 20);
  RenameButton->OnMouseDown = [this] { AskRenameGhost(); };
  FoodGrid = new TB_ItemGrid(this);
  FoodGrid->SetLayout(5, 4);
  // Cells are 32 pixels wide on a 40 pixel pitch: row 3, column 4 starts at 50 + 160 = 210 and 110
  // + 120 = 230.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) FoodGrid->Cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = {50 + 40 * c, 110 + 40 * r, 32, 32};
  FoodGrid->OnClick = [this](int32_t index) { FeedGhost(index); };
  FoodBar = new TDrel_ScrollBar(this);
  FoodBar->SetBounds(251, 105, 28, 168);
  FoodBar->SetUpPicture("Scr001");
  FoodBar->SetUpButtonBounds(254, 109, 18, 20);
  FoodBar->SetDownPicture("Scr002");
  FoodBar->SetDownButtonBounds(254, 248, 18, 20);
  FoodBar->SetThumbPicture("Scr003");
  FoodBar->SetThumbBounds(251, 133, 24, 20);
  FoodBar->Thumb->SetMaxPos(225);
  FoodBar->Page = 4;
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(474, 10, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [] {
    // Only the modal state is dropped; the instance stays in PetsState with its name and values,
    // and ActivateDevilForm can show it again.
    if (qm_MenuHandler && PetsState::Of(PetsModule::Get()).B_DevilForm) qm_MenuHandler->SetModal(false, PetsState::Of(PetsModule::Get()).B_DevilForm.get());
  };
}

void TB_DevilForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t frame = c.FindPicture("sghost03");
  c.DrawPictureRect(frame, Left + 106, Top + 36, TRect{0, 37, 175, 67}, true);
  c.DrawPictureRect(frame, Left + 303, Top + 200, TRect{0, 0, 172, 36}, true);
  c.DrawPicture(c.FindPicture("sghost02"), Left + 325, Top + 40, true);
  // The bar is cut from the left of its picture to the computed width; at width 0 it is left out.
  if (HungerBarWidth > 0) c.DrawPictureRect(c.FindPicture("sghost04"), Left + 110, Top + 40, TRect{0, 0, HungerBarWidth, 22}, true);
  c.DrawPicture(c.FindPicture("market03"), Left + 45, Top + 105, true);
  const auto text = [&c, this](int32_t x, int32_t y, const std::string& t) {
    c.DrawText(0, Left + x, Top + y, 0, 0x0841, 0, 100, 20, t, true);
  };
  text(45, 40, "饥饿度:");
  c.DrawText(0, Left + NameLeft, Top + 210, 0, 0x0841, 0, 80, 20, NameLabel, true);
  text(365, 173, StageText);
  text(325, 260, AttackText);
  text(325, 285, SkillText);
  text(325, 310, HPText);
  text(325, 335, ExpText);
}

void TB_DevilForm::SetGhostAge(uint16_t age) {
  Frame = 0;
  FrameTime = qm_NowTime;
  // Six units of age make one period, rounded down: age 143 gives 23 and stage 0, 144 gives 24 and
  // stage 1, 432 gives 72 and stage 2. From 606 on the period is 101 or more and the old stage and
  // texts stay, with only the animation restarted.
  const int period = age / 6;
  uint8_t stage = 0;
  if (period < 24) stage = 0;
  else if (period < 72) stage = 1;
  else if (period < 101) stage = 2;
  else return;
  Stage = stage;
  const GhostStageRow& row = kGhostStages[stage];
  GhostFigure = row.Picture;
  StageText = row.Text;
  AttackText = row.Attack;
  // The last stage has no skill text of its own, so one set by SetGhostSkill survives.
  if (row.Skill) SkillText = row.Skill;
}

void TB_DevilForm::SetGhostHP(uint32_t hp) {
  HP = hp;
  HPText = "HP:" + std::to_string(HP) + "/" + std::to_string(MaxHP);
  // Must stay last, because closing frees this form.
  if (hp < 1) CloseDevilForm();
}

void TB_DevilForm::SetGhostMaxHP(uint32_t hp) {
  MaxHP = hp;
  HPText = "HP:" + std::to_string(HP) + "/" + std::to_string(MaxHP);
}

void TB_DevilForm::SetGhostExp(uint32_t exp) { ExpText = "经验值:" + std::to_string(exp); }

void TB_DevilForm::SetGhostSkill(uint8_t skill) {
  // Values outside 1 to 3 leave the text unchanged; 1 picks the first table entry.
  if (skill >= 1 && skill <= 3) SkillText = kGhostSkills[skill - 1];
}

void TB_DevilForm::SetGhostHunger(uint8_t hunger) {
  // A hunger of 24 fills 167 pixels; 6 gives 41.75, rounded to 42.
  HungerBarWidth = static_cast<int32_t>(std::nearbyint(hunger * 167.0 / 24.0));
  if (hunger == 0) {
    AddNote("饥饿度已达零，小鬼死亡", 0);
    GhostSend(kGhostAbandon);
    CloseDevilForm();
    // The form has been freed by now, so nothing of it may be touched.
    return;
  }
  if (hunger <= 6) AddNote(CutAtCharacter(GhostName, kNameBytes) + "\xBB\xA1\x5F" + "我饿扁了，快给我东西吃", 0);
}

void TB_DevilForm::SetGhostName(const std::string& name) {
  GhostName = CutAtCharacter(name, kNameBytes);
  NameLabel = name;
  // Centres the name in 80 pixels at 8 a byte: 6 bytes give 350 + (80 - 48) / 2 = 366.
  NameLeft = 350 + (80 - 8 * static_cast<int32_t>(name.size())) / 2;
  // From here on UseLittleGhostItem shows the window instead of asking for a name.
  Unnamed = 0;
  if (NameSent == 1) AddNote("设定小鬼名字成功", 0);
}

// Handles both prompts. The limit counts bytes, so 10 pass and 11 are refused. Cancelling or a bad
// text closes the window of an unnamed ghost, while a named one keeps its window and old name.
void TB_DevilForm::GhostNameEntered(bool ok, const std::string& text) {
  NameSent = 0;
  bool valid = true;
  if (ok && text.empty()) {
    AddNote("请输入文字", 0);
    valid = false;
  } else if (ok && text.size() > kNameBytes) {
    AddNote("文字长度超出限制", 0);
    valid = false;
  }
  if (!ok) {
    if (Unnamed) CloseDevilForm();
    return;
  }
  if (!valid) {
    if (Unnamed) CloseDevilForm();
    return;
  }
  if (qm_MsgSender) SendLittleGhostText(*qm_MsgSender, Unnamed ? kGhostFirstName : kGhostRename, text);
  // Remembers that a name is on its way, so SetGhostName can report success when it arrives.
  NameSent = 1;
}

void TB_DevilForm::AskRenameGhost() {
  // The server may end the ghost while the prompt is open: its answer then
  // has no window to go to.
  AskTextPlain(kGhostNamePrompt, [this](bool ok, const std::string& text) {
    if (PetsState::Of(PetsModule::Get()).B_DevilForm.get() == this) GhostNameEntered(ok, text);
  });
}

void TB_DevilForm::AbandonGhostConfirmed(uint8_t yes, int32_t) {
  if (yes != 1) return;
  GhostSend(kGhostAbandon);
  CloseDevilForm();
}

void TB_DevilForm::FillGhostFood() {
  // The grid is rebuilt from nothing, so filling it again does not double entries.
  FoodGrid->Clear();
  if (qm_Role1) {
    const uint16_t food = GhostFoodOf(Stage);
    for (int slot = 0; slot < qm_Role1->UsedOf(kGhostFoodContainer); ++slot) {
      const RoleItemRec& item = qm_Role1->Slot(kGhostFoodContainer, slot);
      if (item.ItemId == food) FoodGrid->AddEntry({item.ItemId, item.Word, item.ItemByte});
    }
  }
  // Rows of five plus one: an empty grid gives 1, 7 entries give 2 and 20 give 5.
  FoodScrollCount = FoodGrid->Count() / 5 + 1;
  FoodBar->SetCount(FoodScrollCount);
  FoodBar->ResetPosition();
}

void TB_DevilForm::FeedGhost(int32_t index) {
  // The grid's hovered entry may have gone since the last frame.
  if (index < 0 || index >= FoodGrid->Count() || !qm_Role1) return;
  // Copied out, since the values are still needed for the request and the entry is deleted
  // afterwards.
  const TB_GridEntry f = FoodGrid->GetEntry(index);
  // The second removal is tried only if the first finds nothing, so one click does not succeed
  // twice. If both fail, no request is sent and the grid stays as it is.
  const bool removed = qm_Role1->RemoveItem(f.ItemId, f.ItemWord, f.ItemByte, 0) ||
                       qm_Role1->RemoveItem(f.ItemId, f.ItemWord, f.ItemByte, 20);
  if (!removed) return;
  if (qm_MsgSender) SendLittleGhostItem(*qm_MsgSender, kGhostFeed, f.ItemId, f.ItemWord, f.ItemByte);
  FoodGrid->DeleteEntry(static_cast<uint16_t>(index));
  FoodScrollCount = FoodGrid->Count() / 5 + 1;
  FoodBar->SetCount(FoodScrollCount);
}

void TB_DevilForm::StepGhostFrame(uint32_t now) {
  // The unsigned difference stays right when the clock wraps past zero. Exactly 150 is not yet a
  // step.
  if (now - FrameTime <= 150) return;
  FrameTime = now;
  Frame = static_cast<uint8_t>((Frame + 1) % 8);
}

void TB_DevilForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The bar counts from 0 and the grid's rows from 1; this must be set before the children are
  // drawn.
  FoodGrid->TopRow = static_cast<uint8_t>(FoodBar->Position + 1);
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
  StepGhostFrame(qm_NowTime);
  // Drawn last, over the window's background. GhostFigure is 0 until an age has given a stage, and
  // until then no figure appears.
  if (MainRole && DXDraw && GhostFigure != 0)
    MainRole->DrawRoleInWindow(540, 220, 0, GhostFigure, 1, 4, Frame, *DXDraw, TRect{}, 0);
}

TB_DevilForm& OpenDevilForm() {
  // An existing window is returned with its state; a new one is stored in PetsState before it is
  // registered.
  if (!PetsState::Of(PetsModule::Get()).B_DevilForm) {
    PetsState::Of(PetsModule::Get()).B_DevilForm.reset(new TB_DevilForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).B_DevilForm.get());
  }
  return *PetsState::Of(PetsModule::Get()).B_DevilForm;
}

void ActivateDevilForm() {
  if (!PetsState::Of(PetsModule::Get()).B_DevilForm) return;
  PetsState::Of(PetsModule::Get()).B_DevilForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(PetsState::Of(PetsModule::Get()).B_DevilForm.get());
    qm_MenuHandler->SetModal(true, PetsState::Of(PetsModule::Get()).B_DevilForm.get());
  }
}

void CloseDevilForm() {
  if (!PetsState::Of(PetsModule::Get()).B_DevilForm) return;
  // The modal state is released while the pointer is still valid. Pointers and references to the
  // window are dead after the next step.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, PetsState::Of(PetsModule::Get()).B_DevilForm.get());
  FreeManagedForm(PetsState::Of(PetsModule::Get()).B_DevilForm);
}

void UseLittleGhostItem() {
  // An existing window whose ghost has no name yet takes this path too, so the name is asked
  // again. A poison level of 20 is enough, 19 is not.
  if (!PetsState::Of(PetsModule::Get()).B_DevilForm || PetsState::Of(PetsModule::Get()).B_DevilForm->Unnamed == 1) {
    if (qm_Role1 && BasicPoisonLevel(*qm_Role1) < 20) {
      AddNote("基毒等级未达二十级，不能饲养小鬼", 0);
      return;
    }
    TB_DevilForm& window = OpenDevilForm();
    AskTextPlain(kGhostNamePrompt, [&window](bool ok, const std::string& text) {
      if (PetsState::Of(PetsModule::Get()).B_DevilForm.get() == &window) window.GhostNameEntered(ok, text);
    });
    return;
  }
  ActivateDevilForm();
  // Filled on each use, so the grid reflects what the bag holds now.
  PetsState::Of(PetsModule::Get()).B_DevilForm->FillGhostFood();
}
