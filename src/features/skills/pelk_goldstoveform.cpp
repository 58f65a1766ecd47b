/*
 * Runs the alchemy furnace, from choosing a grade to refining portion after portion, and shows the
 * page that explains it. RefineClick opens a grade menu, LevelChosen checks level, money and
 * materials, CountEntered fixes the number of runs, and StartRefining sends the first request.
 * After that Tick asks for the next portion whenever a period has passed and a product has
 * arrived. The run lives in two places: the window keeps WorkStartTime, Portions and
 * ProductArrived, while HighLevelSkill keeps CraftRunCount and RefineProductId. Stopping a run
 * clears both WorkStartTime and CraftRunCount.
 */
#include "features/skills/pelk_goldstoveform.h"

#include <algorithm>
#include <array>

#include "base/qm_frameclock.h"
#include "features/crafting/crafting_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "gamedata/compos_table.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/services.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kStoveGradeLines[TPelk_GoldStoveForm::kGrades] = {
    "第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物", "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"};
// The lowest alchemy level for each grade, indexed by grade - 1 like the lines above. At level 30
// grades 1 to 3 are open, and grade 4 waits for 51.
constexpr uint8_t kStoveGradeLevels[TPelk_GoldStoveForm::kGrades] = {1, 6, 26, 51, 76, 100};
// An item worn that refines without the material test, like the aid.
constexpr uint16_t kStoveAidEquipment = 23062;

bool StoveServantHired() {
  return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->ServantCrafting != 0;
}

// The main window's server kind: low levels refine without the material test.
bool StoveServerKind() { return SceneHooks.FirstServerKind && SceneHooks.FirstServerKind(); }

bool StoveAidActive() {
  if (!qm_Role1) return false;
  // Any item in use counts as an aid; the worn equipment is searched when there is none.
  if (qm_Role1->ItemInUse != 0) return true;
  for (const RoleEquipRec& e : qm_Role1->Equip)
    if (e.ItemId == kStoveAidEquipment) return true;
  return false;
}

std::string StoveTitle() {
  const uint8_t kind = qm_Role1 ? qm_Role1->AlchemyKind : 0;
  if (kind == 1) return "<<炼工具>> ";
  if (kind == 2) return "<<炼丹>> ";
  return "";
}

// Turns the busy cursor off again at the end of a run.
void StovePlainCursor() {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(0);
  qm_Cursor->SetCustomActive(false);
}

}  // namespace

// ---- the rules -----------------------------------------------------------------

uint16_t TPelk_GoldStoveForm::ProductOf(uint8_t kind, int grade) {
  if (grade < 1 || grade > kGrades) return 0;
  // Each kind has six consecutive product ids: kind 1 has 61538..61543 and kind 2 has
  // 61532..61537, so kind 2 at grade 3 gives 61534. Callers treat 0 as no product.
  if (kind == 1) return static_cast<uint16_t>(61537 + grade);
  if (kind == 2) return static_cast<uint16_t>(61531 + grade);
  return 0;
}

bool TPelk_GoldStoveForm::LevelSuffices(int grade, uint8_t level) {
  if (grade < 1 || grade > kGrades) return false;
  return level >= kStoveGradeLevels[grade - 1];
}

uint32_t TPelk_GoldStoveForm::ServantMoney(int grade, uint8_t kind) {
  static constexpr uint32_t kMoney[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
  // Grades 5 and 6 have no price because LevelChosen refuses them while a servant is hired. Grade
  // 3 of kind 2 costs 420.
  if (grade < 1 || grade > 4 || kind < 1 || kind > 2) return 0;
  return kMoney[grade - 1][kind - 1];
}

// ---- the furnace window ------------------------------------------------------------

TPelk_GoldStoveForm::TPelk_GoldStoveForm() {
  SetBounds(280, 120, 236, 312);
  SetBorder(8);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("lote02");
  auto* refine = new Tqm_Button(this);
  refine->SetBounds(82, 292, 90, 40);
  refine->Picture = canvas.FindPicture(IsSimplifiedMode(false) ? "gstove4s" : "gstove4");
  refine->OnMouseDown = [this] { RefineClick(); };
  auto* close = new Tqm_Button(this);
  close->SetBounds(232, 0, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  close->Tag = 9;  // the close buttons' tag: Esc closes too
  Title = StoveTitle();
  CraftingModule::Get().RecipeTable();
}

TPelk_GoldStoveForm::~TPelk_GoldStoveForm() {
  // If the slot still names this window during destruction, it lets go of the pointer, so the slot
  // does not delete it a second time.
  if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm.get() == this) SkillsState::Of(SkillsModule::Get()).GoldStoveForm.release();
}

void TPelk_GoldStoveForm::Open() { RaiseServiceWindow(this, this); }

void TPelk_GoldStoveForm::Close() {
  // The window held in the slot is closed through the slot, so the slot does not keep a dead
  // pointer; any other instance is released directly.
  if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).GoldStoveForm);
  else ReleaseServiceWindow(this);
}

void TPelk_GoldStoveForm::RefineClick() {
  TDrel_Form& menu = NpcTalkModule::Get().TextWindow();
  menu.Close();
  menu.SetBackPicture("add005");
  menu.SetBounds(280, 120, 238, 210);
  menu.SetTitle("炼金术" + Title, 0x0841);
  menu.SetTitleTop(14);
  menu.SetTextColor(0x001F);
  // Both callbacks look the furnace up again, because the menu can outlive it. The selected row
  // counts from 1 and equals the grade, while the hovered line counts from 0.
  menu.SetOnSelect([](int32_t row) {
    if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->LevelChosen(row);
  });
  menu.SetOnHover([](int32_t line) {
    if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->DrawRecipeBox(line);
  });
  for (const char* line : kStoveGradeLines) menu.AddLine(line);
  menu.ShowMode(1);
  menu.SetRowHeight(28);
  menu.SetTextTop(40);
}

void TPelk_GoldStoveForm::DrawRecipeBox(int32_t row) {
  static constexpr int32_t kBoxTops[kGrades] = {38, 69, 100, 130, 161, 192};
  if (row < 0 || row >= kGrades) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = Left + 175;
  const int32_t y = Top + kBoxTops[row];
  const int32_t box = canvas.FindPicture("add004");
  if (box != -1) canvas.DrawPicture(box, x, y, true);
  // The hovered line counts from 0, so the grade is row + 1.
  const uint16_t product = ProductOf(qm_Role1 ? qm_Role1->AlchemyKind : 0, row + 1);
  if (product == 0) return;
  const ComPosRecipe* recipe = CraftingModule::Get().RecipeTable().RecipeOfProduct(product);
  if (!recipe) return;
  // A material with count 0 ends the recipe; the entries after it are unused.
  for (size_t k = 0; k < recipe->Materials.size() && recipe->Materials[k].Count != 0; ++k) {
    const ComPosRecipe::Material& m = recipe->Materials[k];
    const std::string line = gamedata::ItemRecordOfId(m.ItemId).Name() + "x" + std::to_string(m.Count);
    // The first material stands 30 below the top of the box and each further one 20 lower. The
    // width allows 10 pixels for each byte of the text.
    canvas.DrawText(0, x + 10, y + 10 + 20 * static_cast<int32_t>(k + 1), 0, 0x001F, 0,
                    10 * static_cast<int32_t>(line.size()), 16, line, true);
  }
}

void TPelk_GoldStoveForm::LevelChosen(int row) {
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  // Stored before any check, so a refused choice also leaves its grade here.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->CraftGrade = static_cast<uint8_t>(row);
  // This also turns away rows outside 1..6, so the code below can use row as a grade.
  if (!LevelSuffices(row, role.AlchemyLevel)) return AddNote("等级不足", 0);
  const uint8_t kind = role.AlchemyKind;
  const bool servant = StoveServantHired();
  if (servant) {
    if (row >= 5) return AddNote("请先取消雇用仆人才能练制5级以上虚拟宝物", 0);
    const uint32_t money = ServantMoney(row, kind);
    // This is a test alone; the money is not lowered here.
    if (money != 0 && role.FMoney < money) return AddNote("雇用仆人状态下 金钱不足", 0);
  }
  if (kind != 1 && kind != 2) return;
  PendingItem = ProductOf(kind, row);
  // Kept outside the window as well, and SendRefiningPortion prefers this copy.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->RefineProductId = PendingItem;
  const TMib_ComPos& table = CraftingModule::Get().RecipeTable();
  const ComPosRecipe& recipe = table.Record(table.IndexOfProduct(static_cast<uint16_t>(PendingItem)));
  std::array<int32_t, ComPosRecipe::kMaterials> portions{};
  const bool lowLevelFree = StoveServerKind() && role.AlchemyLevel <= 20;
  for (size_t k = 0; k < recipe.Materials.size(); ++k) {
    const ComPosRecipe::Material& m = recipe.Materials[k];
    if (m.Count == 0) break;
    // Whole portions the bag can supply of this material: 10 pieces at 3 for each portion give 3.
    portions[k] = static_cast<int32_t>(role.CountItem(m.ItemId) / static_cast<int64_t>(m.Count));
    // With a servant or a free low level the amounts do not matter, so the loop ends after the
    // first material and no shortage is reported.
    if (lowLevelFree || servant) break;
    // With an aid the question is skipped: a fixed number of portions is entered as if the player
    // had typed it.
    if (StoveAidActive()) {
      Portions = kAidPortions;
      CountEntered(true, std::to_string(kAidPortions));
      return;
    }
    // Without help, one material that does not reach a single portion refuses the whole choice.
    if (portions[k] == 0) return AddNote("原料不够", 0);
  }
  Portions = portions[0];
  // The scarcest material sets the limit: portions of 3 and 2 give 2. Zeros are skipped because
  // here they mark unused entries, not missing materials.
  for (size_t k = 1; k < portions.size(); ++k)
    if (portions[k] != 0 && portions[k] < Portions) Portions = portions[k];
  std::string question;
  // No number is named in this question, since the bag does not limit the run in these cases.
  if ((StoveServerKind() && Portions == 0) || servant) {
    question = "你要系统自动帮你合成吗？";
  } else {
    question = "目前身上有" + std::to_string(Portions) + "份原料可以合成「" +
               gamedata::ItemRecordOfId(static_cast<uint16_t>(PendingItem)).Name() + "」，你要系统自动帮你合成吗？";
  }
  // The answer may come after the furnace has closed, so the window is looked up again instead of
  // being captured.
  AskTextPlain(question, [](bool ok, const std::string& text) {
    if (SkillsState::Of(SkillsModule::Get()).GoldStoveForm) SkillsState::Of(SkillsModule::Get()).GoldStoveForm->CountEntered(ok, text);
  });
}

void TPelk_GoldStoveForm::CountEntered(bool ok, const std::string& text) {
  // Digits only: a sign, a blank or a letter is no count.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return AddNote("请输入正确数字", 0);
  if (!ok) return;
  if (text.empty()) return AddNote("请输入正确数字", 0);
  if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill || !qm_Role1) return;
  const bool servant = StoveServantHired();
  // Leading zeros and very long answers: the count is capped, never wrapped.
  int64_t typed = 0;
  // The cap is applied at each digit, so the largest value in between is 10000000009, which fits
  // 64 bits, and the result fits the 32-bit count.
  for (char c : text) typed = std::min<int64_t>(typed * 10 + (c - '0'), 1000000000);
  // A hired servant works a fixed number of portions, whatever was typed.
  SkillsState::Of(SkillsModule::Get()).HighLevelSkill->CraftRunCount = servant ? kAidPortions : static_cast<int32_t>(typed);
  // These two cases go ahead without the limit, because LevelChosen did not check all their
  // materials.
  if ((StoveServerKind() && qm_Role1->AlchemyLevel <= 20) || servant) return StartRefining();
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill->CraftRunCount > Portions) return AddNote("超过可合成数量数量", 0);
  StartRefining();
}

void TPelk_GoldStoveForm::StartRefining() { StartRefiningPortion(); }

namespace {

// The load test before a portion: a role carrying its full load gets
// "负重超载,无法合成" and the run ends (false).
bool StoveLoadAllowsPortion() {
  // The load must be below the maximum: 500 of 500 is refused. A missing role ends the run too.
  if (qm_Role1 && qm_Role1->GetMaxLoad() > qm_Role1->FLoad) return true;
  AddNote("负重超载,无法合成", 0);
  SkillsState& state = SkillsState::Of(SkillsModule::Get());
  // Tick returns when either this time or the run count is 0; both are cleared so that the state
  // stays consistent.
  if (state.GoldStoveForm) state.GoldStoveForm->WorkStartTime = 0;
  if (state.HighLevelSkill) state.HighLevelSkill->CraftRunCount = 0;
  StovePlainCursor();
  return false;
}

void ShowStoveBusyCursor() {
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 89, "cursor\\Cur64_02.ani");
}

}  // namespace

void TPelk_GoldStoveForm::ContinueCraft() {
  // Nothing is sent here. The request for a further portion comes from Tick, and this tests the
  // load and shows the busy cursor.
  if (StoveLoadAllowsPortion()) ShowStoveBusyCursor();
}

void StartRefiningPortion() {
  if (StoveLoadAllowsPortion()) SendRefiningPortion();
}

void SendRefiningPortion() {
  uint32_t product = SkillsState::Of(SkillsModule::Get()).GoldStoveForm ? SkillsState::Of(SkillsModule::Get()).GoldStoveForm->PendingItem : 0;
  // The product kept in HighLevelSkill goes before the window's PendingItem, so a portion can
  // still be named when the furnace window is gone.
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->RefineProductId != 0)
    product = SkillsState::Of(SkillsModule::Get()).HighLevelSkill->RefineProductId;
  // The request carries the recipe's index in the table, not the product id.
  const uint16_t recipe = CraftingModule::Get().RecipeTable().IndexOfProduct(static_cast<uint16_t>(product));
  if (qm_MsgSender) SendRefineStart(*qm_MsgSender, recipe);
  ShowStoveBusyCursor();
}

void TPelk_GoldStoveForm::StopRun() {
  WorkStartTime = 0;
  if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->CraftRunCount = 0;
  StovePlainCursor();
}

void TPelk_GoldStoveForm::Tick() {
  // A start time of 0 means that no portion is running; a count of 0 means that none is left.
  if (WorkStartTime == 0 || !SkillsState::Of(SkillsModule::Get()).HighLevelSkill ||
      SkillsState::Of(SkillsModule::Get()).HighLevelSkill->CraftRunCount == 0)
    return;
  if (MsSince(WorkStartTime) < (TestIdFlag ? kTestContinuePeriodMs : kContinuePeriodMs)) return;
  // One arrival allows one request. If the product has not come when the period ends, nothing is
  // sent and a whole further period is waited.
  if (ProductArrived == 1) {
    if (qm_MsgSender) SendRefineContinue(*qm_MsgSender);
    ProductArrived = 0;
  }
  // Restarts the period in both cases, which also sets the progress bar in Paint back to its
  // start.
  WorkStartTime = qm_NowTime;
}

void TPelk_GoldStoveForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) {
    // The frame is drawn taller than the window.
    canvas.DrawPicture(Background, Left, Top, true);
    canvas.DrawPictureRect(Background, Left, Top + 288, TRect{0, 10, 262, 60}, true);
    canvas.DrawPictureRect(Background, Left, Top + 333, TRect{0, 292, 262, 312}, true);
  }
  const int32_t frame = canvas.FindPicture("gstove");
  if (frame != -1) canvas.DrawPicture(frame, Left + 11, Top + 12, true);
  const int32_t progress = canvas.FindPicture("life05");
  if (progress != -1) {
    canvas.DrawPictureRect(progress, Left + 11, Top + 260, TRect{0, 0, 230, 26}, true);
    canvas.DrawPictureRect(progress, Left + 240, Top + 260, TRect{292, 0, 302, 26}, true);
  }
  if (WorkStartTime != 0) {
    const int32_t bar = canvas.FindPicture("life06");
    // The bar grows 110 pixels in 150 seconds: after 15000 ms the steps are 10 and the width is 10
    // * 110 / 100 = 11. Whole 1500 ms steps are counted, so it moves in small jumps.
    const int32_t w = static_cast<int32_t>(MsSince(WorkStartTime) / 1500) * 110 / 100;
    if (bar != -1) canvas.DrawPictureRect(bar, Left + 22, Top + 266, TRect{0, 0, w, 26}, true);
  }
}

void TPelk_GoldStoveForm::Draw(Tqm_MenuHandler& handler) {
  Paint();
  const uint8_t level = qm_Role1 ? qm_Role1->AlchemyLevel : 0;
  const TRect levelBar{Left + 17, Top + 196, Left + 247, Top + 222};
  if (PointInRect(levelBar, handler.MouseX, handler.MouseY)) {
    // The hint slides down by 3 at each draw and rests at 27, the first value not below 25.
    // Leaving the bar resets it, so the next visit slides again.
    if (HintRise < 25) HintRise = static_cast<uint8_t>(HintRise + 3);
    // Read again here because the role's alchemy kind may have changed since the window was made.
    Title = StoveTitle();
    const std::string hint = Title + "Lv:" + std::to_string(level) + " Exp:" +
                             std::to_string(qm_Role1 ? qm_Role1->AlchemyExp : 0);
    // Moving left by 4 pixels for each byte centres the text around Left + 132. It is drawn before
    // the bar's pictures, so they cover it at the start of the slide.
    WidgetCanvas().DrawText(0, Left + 132 - 4 * static_cast<int32_t>(hint.size()), Top + 210 + HintRise, 0, 0x001F,
                            0, 210, 20, hint, true);
  } else {
    HintRise = 0;
  }
  const int32_t barFrame = WidgetCanvas().FindPicture("gstove1");
  if (barFrame != -1) WidgetCanvas().DrawPicture(barFrame, Left + 11, Top + 190, true);
  const int32_t bar = WidgetCanvas().FindPicture("gstove2");
  // The full width of 230 belongs to level 100; level 50 shows 50 * 230 / 100 = 115.
  if (bar != -1) WidgetCanvas().DrawPictureRect(bar, Left + 17, Top + 196, TRect{0, 0, level * 230 / 100, 26}, true);
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void OpenGoldStoveForm() { EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).GoldStoveForm).Open(); }

// ---- the explanation window ------------------------------------------------------------

TPelk_ExplainForm::TPelk_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  SetBorder(8);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("lote04");
  auto* button = new Tqm_Button(this);
  button->SetBounds(126, 392, 48, 20);
  button->Picture = canvas.FindPicture(IsSimplifiedMode(false) ? "flw002s" : "flw002");
  button->OnMouseDown = [this] { ContinueClick(); };
}

TPelk_ExplainForm::~TPelk_ExplainForm() {
  if (SkillsState::Of(SkillsModule::Get()).ExplainForm.get() == this) SkillsState::Of(SkillsModule::Get()).ExplainForm.release();
}

void TPelk_ExplainForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  canvas.DrawText(2, Left + 69, Top + 25, 0, 0x001F, 0, 300, 20, "炼金炉使用说明", true);
  static const char* const kParagraphs[3] = {
      "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。",
      "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。",
      "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有所增加。"};
  // Each paragraph gets a block 95 high, starting 80, 175 and 270 below the top; a longer text
  // would run into the next one.
  for (int i = 0; i < 3; ++i) canvas.DrawText(0, Left + 34, Top + 80 + 95 * i, 0, 0x001F, 0, 240, 25, kParagraphs[i], true);
}

void TPelk_ExplainForm::Open() { RaiseServiceWindow(this, this); }

void TPelk_ExplainForm::ContinueClick() {
  // A role without an alchemy kind gets the note instead of the furnace. This page closes in
  // either case.
  if (!qm_Role1 || qm_Role1->AlchemyKind == 0) AddNote("无炼金术技能 无法使用此工具", 0);
  else OpenGoldStoveForm();
  Close();
}

void TPelk_ExplainForm::Close() {
  // Follows the same two ways as the furnace's Close: through the slot when it holds this window,
  // directly otherwise.
  if (SkillsState::Of(SkillsModule::Get()).ExplainForm.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).ExplainForm);
  else ReleaseServiceWindow(this);
}

void OpenExplainForm() { EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).ExplainForm).Open(); }
