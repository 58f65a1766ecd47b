/*
 * Shows the walking pet's state and turns clicks into requests to the server. OpenPetForm checks
 * that a pet is at hand, makes the window if needed, asks for new data and shows it; each later
 * frame copies the role's pet fields into the window's snapshot, so answers appear without a call
 * back into the window. The click handlers judge by that snapshot and by the role, then send.
 * Message box and text input answers find the window again through PetsState, because it may be
 * gone by then. Opening the skill or bank window or sending the pet to work gives this window up
 * through HandOver.
 */
#include "features/pets/rf_petform.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/pets_module.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_petpicture.h"
#include "features/pets/rf_petpointform.h"
#include "features/pets/zor_petbankform.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pet.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"
#include "world/social_hooks.h"


namespace {

// The page thumb travels from x 293 to 293 + 155 = 448; placing the thumb and reading it back both
// rest on these two values.
constexpr int32_t kPageThumbLeft = 293;
constexpr int32_t kPageThumbRange = 155;
// Counted from one: Slot takes this number as it is, while UsedSlots is indexed with it minus one.
constexpr int kPetItemContainer = 3;

// The picture button of the pet window; the "s" picture in simplified mode.
Tqm_Button* PetFormButton(Tqm_GrBasic* owner, const std::string& picture, int32_t left, int32_t top) {
  // In simplified mode "pad006" becomes "pad006s", so a picture passed here needs both variants.
  return NewPictureButton(owner, IsSimplifiedMode(false) ? picture + "s" : picture, left, top, 48, 20);
}

// The text cut to at most n bytes without splitting a two-byte character.
std::string CutPetText(const std::string& text, size_t n) {
  // A byte below 0x80 is one character, any other byte starts a pair. With n = 10 and nine ASCII
  // bytes before a pair, 9 + 2 exceeds 10 and the result keeps nine bytes.
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) < 0x80 ? 1 : 2;
    if (i + step > n) break;
    i += step;
  }
  // A lone high byte at the end of the text counts as two and carries i one past the size; the
  // minimum brings it back.
  return text.substr(0, std::min(i, text.size()));
}

// The kinds a pet food suits; an empty list suits every kind. False for
// ids that are not foods of the table (54009 and 54010 have requests of
// their own).
bool FoodSuits(uint16_t food, uint32_t kind) {
  // 54001 has an empty list and suits every pet, while 54003 suits kind 52003 alone. A new food
  // needs a row here and an id that IsPetItemId accepts, or it never reaches the feed list.
  struct FoodRow {
    uint16_t food;
    std::initializer_list<uint32_t> kinds;
  };
  static const FoodRow kFoods[] = {
      {54001, {}},
      {54011, {}},
      {54013, {}},
      {54002, {52002, 52009}},
      {54003, {52003}},
      {54004, {52004}},
      {54005, {52005, 52013}},
      {54006, {52006, 52010, 52012}},
      {54007, {52007}},
      {54008, {52001}},
      {54012, {52011}},
      {54014, {52015}},
      {54015, {52008, 52017, 52018}},
      {54016, {52016, 52019}},
      {54017, {52014}},
  };
  for (const FoodRow& row : kFoods)
    if (row.food == food)
      return row.kinds.size() == 0 || std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
  return false;
}

}  // namespace

// The range includes 54009 and 54010, which are listed like foods but sent differently by UseItem.
bool IsPetItemId(uint16_t id) { return id >= 54001 && id <= 54017; }

// The colour is set before the switch, so the caller gets white even for a code without a text.
// Code 1 has no case and gives the empty text, which DrawInfo leaves undrawn.
const char* PetEmotionText(uint8_t emotion, uint16_t& colour) {
  colour = 0xFFFF;
  switch (emotion) {
    case 0: return "正常";
    case 2: return "高兴";
    case 3: colour = 0xF800; return "愤怒";
    case 4: colour = 0xFFE0; return "伤心";
    default: return "";
  }
}

namespace {

// The feed list: 4 columns of 3 rows, the thumb from 250 down 58 pixels; a
// list that does not scroll leaves the thumb where it is.
constexpr TPetItemGridLayout kFeedGrid{Trf_PetItemImage::kFeedView, Trf_PetForm::kColumns, Trf_PetForm::kVisibleRows,
                                       58, 225, "pad002", "pad003", 222, 226, 323, 16, 20, 218, 250, 58, false};

}  // namespace

Trf_PetForm::Trf_PetForm() : Grid(this, kFeedGrid) {
  SetBounds(135, 58, 535, 421);
  Picture = WidgetCanvas().FindPicture("pad001");
  const bool simplified = IsSimplifiedMode(false);
  ScoldButton = PetFormButton(this, "pad006", 72, 364);
  ScoldButton->OnMouseDown = [this] { ScoldClick(); };
  PunishButton = PetFormButton(this, "pad007", 138, 364);
  PunishButton->OnMouseDown = [this] { PunishClick(); };
  AbandonButton = PetFormButton(this, "pad008", 205, 364);
  AbandonButton->OnMouseDown = [this] { AbandonClick(); };
  RenameButton = PetFormButton(this, "pad022", 280, 364);
  RenameButton->OnMouseDown = [this] { RenameClick(); };
  SkillButton = PetFormButton(this, "pad010", 351, simplified ? 362 : 364);
  SkillButton->OnMouseDown = [this] { SkillClick(); };
  PointButton = PetFormButton(this, "pad011", 419, simplified ? 362 : 364);
  PointButton->OnMouseDown = [this] { PointClick(); };
  BankButton = PetFormButton(this, "pet002", 172, 390);
  BankButton->OnMouseDown = [this] { BankClick(); };
  WorkButton = PetFormButton(this, "pet003", 314, 390);
  WorkButton->OnMouseDown = [this] { WorkClick(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(463, 36, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  // The close button hides the window; the modal state goes with it.
  CloseButton->OnMouseDown = [] {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  };
  Grid.MakeScrollControls();
  PrevPage = NewPictureButton(this, "pad004", 269, 322, 21, 18);
  PrevPage->OnMouseDown = [this] { PrevPageClick(); };
  NextPage = NewPictureButton(this, "pad005", 465, 322, 21, 18);
  NextPage->OnMouseDown = [this] { NextPageClick(); };
  PageThumb = new Tqm_ScrollButton(this);
  PageThumb->SetBounds(kPageThumbLeft, 320, 10, 10);
  PageThumb->Picture = WidgetCanvas().FindPicture("scr003");
  PageThumb->Orientation = 0;
  PageThumb->SetMinPos(kPageThumbLeft);
  PageThumb->SetMaxPos(kPageThumbLeft + kPageThumbRange);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  Grid.MakeCells();
  // The animation is timed from the creation of the window and not from zero.
  StepTime = qm_NowTime;
  SetVisible(true);
}

// The window can be deleted by an owner other than PetsState. If PetsState still points here,
// release drops that pointer without deleting, which prevents a second delete. The points window
// belongs to this one and goes with it.
Trf_PetForm::~Trf_PetForm() {
  if (PetsState::Of(PetsModule::Get()).PetForm.get() == this) PetsState::Of(PetsModule::Get()).PetForm.release();
  FreeManagedForm(PointForm);
}

void Trf_PetForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Trf_PetForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  DrawPet();
  DrawInfo();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The snapshot is loaded before the first Draw because DrawPet runs ahead of the reload in
// DrawInfo and would otherwise use old values.
void Trf_PetForm::ShowForm() {
  LoadPet();
  RefreshItems();
  SetVisible(true);
  if (qm_MenuHandler) {
    // CloseForm may have left the window on the hide list; it is taken off so that an earlier
    // close does not hide the window just shown.
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // A mood of 49 writes the note, 50 does not.
  if (qm_Role1 && qm_Role1->GetPetMood() < 50) AddNote("Q宝心情不好，无法用心帮你做事", 0);
}

// With a menu handler the hiding goes through its hide list; without one the window can only clear
// its own flag.
void Trf_PetForm::CloseForm() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  qm_MenuHandler->SetModal(false, nullptr);
  qm_MenuHandler->AddHideForm(this);
}

void Trf_PetForm::LoadPet() {
  const Trf_Pet* pet = OwnWalkingPet();
  const Tqm_Role* role = qm_Role1;
  // The whole snapshot stays as it was when the pet or the role is missing, so name and values
  // never come from different moments.
  if (!pet || !role) return;
  PictureId = pet->Picture;
  Name = CutPetText(role->GetPetName(), kNameBytes);
  Learning = role->GetPetLearning();
  Stamina = role->GetPetStamina();
  Strength = role->GetPetStrength();
  Speed = role->GetPetSpeed();
  Tameness = role->GetPetTameness();
  Growth = role->GetPetGrowth();
  Satiety = role->GetPetSatiety();
  Fatigue = role->GetPetFatigue();
  Emotion = role->GetPetEmotion();
  Sick = role->GetPetSick();
  GrowthPoints = role->GetPetGrowthPoints();
  ProfessionExp = role->GetPetProfessionExp();
  // The role numbers the life skills 1 to 6, the array 0 to 5.
  for (int i = 0; i < 6; ++i) LifeSkillExp[static_cast<size_t>(i)] = role->GetPetLifeSkillExp(i + 1);
}

void Trf_PetForm::RefreshItems() {
  FeedCount = 0;
  if (const Tqm_Role* role = qm_Role1) {
    // The count is clamped to the container's size so that the loop cannot ask for a slot outside
    // it.
    const int32_t used = std::clamp(role->UsedSlots[kPetItemContainer - 1], 0, Tqm_Role::kContainerSlots);
    for (int32_t slot = 0; slot < used && FeedCount < kFeedCapacity; ++slot) {
      const RoleItemRec& s = role->Slot(kPetItemContainer, slot);
      if (!IsPetItemId(s.ItemId)) continue;
      // Entries are packed in bag order, so a feed index is not a slot number: foods in slots 2
      // and 5 become entries 0 and 1. Records at or beyond FeedCount are leftovers and must not be
      // read.
      FeedList[static_cast<size_t>(FeedCount++)] = {s.ItemId, s.Word, s.ItemByte, s.Price};
    }
  }
  Grid.SetCount(FeedCount);
}

// The index is a position in FeedList. The requests carry at most the item id, not the slot it
// came from.
void Trf_PetForm::UseItem(int32_t index) {
  if (index < 0 || index >= FeedCount || !qm_Role1) return;
  const uint16_t id = FeedList[static_cast<size_t>(index)].ItemId;
  if (!IsPetItemId(id)) return;
  Tqm_MsgSender* s = qm_MsgSender;
  // 54009 and 54010 must be tested before FoodSuits, which knows neither and would lead to the
  // wrong food note.
  if (id == 54009) {
    if (s) SendPetItemUse(*s, id);
  } else if (id == 54010) {
    if (s) SendPetSpecialItemUse(*s);
  } else if (FoodSuits(id, qm_Role1->GetPetKind())) {
    if (s) SendPetFeed(*s, id);
  } else {
    AddNote("你喂错饲料啦....", 0);
  }
}

void Trf_PetForm::ScoldClick() {
  // A sick pet is refused here with a note and nothing is sent; the test uses the snapshot of the
  // last LoadPet.
  if (Sick == 1) return AddNote("生病的Q宝,对你的责骂毫无反应", 0);
  if (qm_MsgSender) SendPetScold(*qm_MsgSender);
}

void Trf_PetForm::PunishClick() {
  if (Sick == 1) return AddNote("生病的Q宝,对你的处罚毫无反应", 0);
  if (qm_MsgSender) SendPetPunish(*qm_MsgSender);
}

void Trf_PetForm::AbandonClick() {
  const bool money = qm_Role1 && qm_Role1->GetPetMoney() != 0;
  const bool items = PetsModule::Get().PetBagHoldsItems();
  if (money || items) return AddNote("目前Q宝还有金钱或物品,无法抛弃", 0);
  // The question takes ten bytes in a two-byte encoding and Name at most ten, so the limit of 20
  // holds both in full.
  AskOkCancel(0, CutPetText("确定要抛弃" + Name, 20), [](uint8_t answer, int32_t) {
    if (PetsState::Of(PetsModule::Get()).PetForm) PetsState::Of(PetsModule::Get()).PetForm->AbandonAnswer(answer);
  });
}

void Trf_PetForm::AbandonAnswer(uint8_t answer) {
  if (answer != 1) return;
  // The pet index is read when the answer arrives, not when the question was asked. The window
  // closes after a yes even if there was no sender.
  if (qm_MsgSender && qm_Role1) SendPetAbandon(*qm_MsgSender, qm_Role1->FPetIndex);
  CloseForm();
}

void Trf_PetForm::RenameClick() {
  AskTextPlain("请输入新的名字", [](bool ok, const std::string& text) {
    if (PetsState::Of(PetsModule::Get()).PetForm) PetsState::Of(PetsModule::Get()).PetForm->RenameAnswer(ok, text);
  });
}

// A banned word ends the renaming with a message, while an empty or overlong name asks again and
// comes back here, so each new answer passes all the checks. Ten bytes pass, eleven do not.
void Trf_PetForm::RenameAnswer(bool ok, const std::string& text) {
  if (!ok) return;
  if (SocialHooks.HasBannedWord && SocialHooks.HasBannedWord(text)) return ShowMessage("请输入正确名称");
  const auto again = [](bool yes, const std::string& answer) {
    if (PetsState::Of(PetsModule::Get()).PetForm) PetsState::Of(PetsModule::Get()).PetForm->RenameAnswer(yes, answer);
  };
  if (text.empty()) return AskTextPlain("名字不可为空白!请输入新的名字", again);
  if (text.size() > static_cast<size_t>(kNameBytes))
    return AskTextPlain("名称最长五个中文字(十个英文字)!请输入新的名字", again);
  if (qm_MsgSender) SendPetRename(*qm_MsgSender, text);
}

void Trf_PetForm::SkillClick() {
  const bool learned =
      ProfessionExp > 0 || std::any_of(LifeSkillExp.begin(), LifeSkillExp.end(), [](uint32_t e) { return e > 0; });
  // Fourteen bytes of message after a name of up to ten give the limit of 24.
  if (!learned) return ShowMessage(CutPetText(Name + "未学会任何技能", 24));
  // HandOver comes first because its CloseForm clears the modal state, which would otherwise undo
  // what the next window sets for itself.
  HandOver();
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetSkillForm).ShowForm();
}

// Unlike the skill button, this one keeps the pet window: it owns the points window, and handing
// over would free both.
void Trf_PetForm::PointClick() {
  // A points window kept from an earlier window manager joins the current one.
  EnsureManagedForm(PointForm).ShowForm();
}

void Trf_PetForm::BankClick() {
  if (PetsState::Of(PetsModule::Get()).PetBankForm || !OwnWalkingPet()) return;
  // When the bank window cannot be opened, this window stays as it is; it is handed over only
  // after success.
  if (!OpenPetBankForm(PetsState::Of(PetsModule::Get()).PetBag)) return;
  HandOver();
  // Closing this window leaves none modal; the pet bag window, whose moves
  // wait for its OK, keeps the modal state while it is open.
  if (Tzor_PetBankForm* bank = PetsState::Of(PetsModule::Get()).PetBankForm.get(); bank && qm_MenuHandler) {
    qm_MenuHandler->SetActive(bank);
    qm_MenuHandler->SetModal(true, bank);
  }
}

void Trf_PetForm::WorkClick() {
  if (qm_SceneCtrl) qm_SceneCtrl->PetTripStart = qm_NowTime;
  if (Trf_Pet* pet = OwnWalkingPet()) {
    // The pet is marked away at once, without waiting for the server, so OpenPetForm refuses from
    // now on while the mark stands.
    pet->Away = 1;
    pet->TripTimeSpent = 0;
  }
  if (qm_MsgSender) SendPetWork(*qm_MsgSender);
  HandOver();
}

// The window hands over: it leaves the modal state, is forgotten, and is
// freed at the next tick, so that the next pet command makes a new one.
void Trf_PetForm::HandOver() {
  // The order matters. CloseForm still works on a live window, release gives up ownership without
  // deleting, and AddOwnedForm passes it to the handler. As the window is not freed on the spot,
  // the click handler that called this can still return through it.
  CloseForm();
  if (PetsState::Of(PetsModule::Get()).PetForm.get() == this) PetsState::Of(PetsModule::Get()).PetForm.release();
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
}

void Trf_PetForm::PrevPageClick() {
  if (Page > 1) --Page;
  PlacePageThumb();
}

void Trf_PetForm::NextPageClick() {
  if (Page < PageCount) ++Page;
  PlacePageThumb();
}

void Trf_PetForm::PlacePageThumb() {
  if (!PageThumb) return;
  // A single page is handled apart because PageCount - 1 would divide by zero. With three pages,
  // page 2 puts the thumb at 293 + 155 * 1 / 2 = 370 and page 3 at 448.
  PageThumb->Left = PageCount <= 1 ? kPageThumbLeft : kPageThumbLeft + kPageThumbRange * (Page - 1) / (PageCount - 1);
}

void Trf_PetForm::PageThumbMoved() {
  // The inverse of PlacePageThumb, rounded down: with three pages the far end gives 155 * 2 / 155
  // + 1 = 3, and a single page always gives 1. PageCount must be at least 1, since clamp needs its
  // upper bound no lower than its lower one.
  const int32_t page = (PageThumb->Left - kPageThumbLeft) * (PageCount - 1) / kPageThumbRange + 1;
  Page = static_cast<uint8_t>(std::clamp<int32_t>(page, 1, PageCount));
}

uint16_t Trf_PetForm::AnimationDelay() const { return PetAnimationDelay(Sick, Emotion); }

TPoint Trf_PetForm::PetOffset(int32_t picture) {
  static constexpr TPoint kOffsets[] = {{0, -13}, {0, -24}, {2, -8},  {8, -10}, {7, 0},   {-3, -12}, {4, -10},
                                        {5, -20}, {1, -40}, {5, -3},  {2, 0},   {2, 18},  {3, -32},  {-3, -35},
                                        {4, -10}, {2, 12},  {2, -37}, {5, -16}, {2, 5}};
  // The table has one entry for each picture from 20500 to 20518, so 20502 gives {2, -8}; other
  // pictures are drawn without a shift. Widening the range needs new entries in the same order.
  if (picture < 20500 || picture > 20518) return {};
  return kOffsets[picture - 20500];
}

void Trf_PetForm::DrawPet() {
  if (PictureId <= 0) return;
  FrameDelay = AnimationDelay();
  const TPoint d = PetOffset(PictureId);
  DrawPetInWindow(PictureId, Left + 145 + d.X, Top + 145 + d.Y, Direction, FrameDelay, Frame, StepTime);
}

void Trf_PetForm::DrawInfo() {
  LoadPet();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 124, Top + 22, 0, 0xA815, 0, 420, 15, "欲喂食Q宝请在饲料图形上按下滑鼠右键", true);
  const int32_t n = static_cast<int32_t>(Name.size());
  // The name is centred in 168 pixels at 14 pixels a byte: four bytes take 56 and start 56 further
  // right, ten bytes take 140 and start 14 further right.
  c.DrawText(2, Left + 62 + (168 - 14 * n) / 2, Top + 189, 0, 0x07FF, 0, 800, 24, Name, true);
  if (Page != 1) return;
  const auto label = [&](int32_t y, const char* text) { c.DrawText(0, Left + 280, Top + y, 0, 0xFFE0, 0, 800, 15, text, true); };
  const auto value = [&](int32_t y, const std::string& text, uint16_t colour, int32_t x = 340) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 800, 15, text, true);
  };
  const uint16_t tameColour = Tameness < 41 ? 0xF800 : Tameness <= 50 ? 0xFFE0 : 0xFFFF;
  const uint16_t satietyColour = Satiety < 31 ? 0xF800 : Satiety <= 50 ? 0xFFE0 : 0xFFFF;
  // The colour goes by fatigue as a percentage of 200, while the number drawn is the raw value:
  // 121 gives 60 and stays white, 122 gives 61 and turns yellow, 182 gives 91 and turns red.
  const int32_t tired = (qm_Role1 ? qm_Role1->GetPetFatigue() : Fatigue) * 100 / 200;
  const uint16_t fatigueColour = tired < 61 ? 0xFFFF : tired <= 90 ? 0xFFE0 : 0xF800;
  label(65, "驯服度");
  value(65, std::to_string(Tameness), tameColour);
  label(85, "成长值");
  value(85, std::to_string(Growth), 0xFFFF);
  label(105, "饱食度");
  value(105, std::to_string(Satiety), satietyColour);
  label(125, "疲劳值");
  value(125, std::to_string(Fatigue), fatigueColour);
  label(145, "学习力");
  value(145, std::to_string(Learning), 0xFFFF);
  label(165, "力量");
  value(165, std::to_string(Strength), 0xFFFF);
  label(185, "体能");
  value(185, std::to_string(Stamina), 0xFFFF);
  label(205, "速度");
  value(205, std::to_string(Speed), 0xFFFF);
  label(225, "情绪");
  uint16_t emotionColour = 0xFFFF;
  const std::string emotion = PetEmotionText(Emotion, emotionColour);
  if (!emotion.empty()) value(225, emotion, emotionColour);
  label(245, "状态");
  value(245, Sick == 1 ? "生病" : "正常", Sick == 1 ? 0xF800 : 0xFFFF);
  label(265, "成长点数");
  value(265, std::to_string(GrowthPoints), 0xFFFF, 360);
}

void OpenPetForm() {
  const Trf_Pet* pet = OwnWalkingPet();
  // Tested first so that a pet that is out gets its own note; a null pet falls through to the next
  // line.
  if (pet && (pet->Away != 0 || pet->Gone != 0)) return AddNote("Q宝外出或修行去,无法使用此指令", 0);
  if (!pet || !qm_Role1 || qm_Role1->FPetIndex == 0) return AddNote("目前无Q宝跟随,无法使用此指令", 0);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).PetForm);
  // The window does not wait for the answer: it opens with what the role holds now, and the reload
  // on each frame picks up the new values.
  if (qm_MsgSender) SendPetInfoRequest(*qm_MsgSender);
  PetsState::Of(PetsModule::Get()).PetForm->ShowForm();
}

// Null also when there is no own character. Callers fetch the pointer anew for each use and do not
// keep it.
Trf_Pet* OwnWalkingPet() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Pet : nullptr;
}
