/*
 * Turns a martial art's levels into a grade and the grade into a number of light rows, and lets
 * the mouse carry lights from a two-row page into the four slots. FirstLight anchors the page:
 * cell c shows light FirstLight + c - 1, and the row steps, the drag and the drop all count from
 * it. The drag state is DraggedCell on the shared LightForm, set by MouseDown and cleared by
 * MouseUp, while the picture and position are held here. ComputeChoices must run before NextRow
 * can move, because RowsOffered starts at 0. Tick advances a single frame number that Render
 * applies to all the lights.
 */
#include "features/skills/drel_buildlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/skills_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/game_pictures.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_kfmanager.h"
#include "platform/input.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kLightArchive = "pic\\DrelGame4.mrg";
constexpr int32_t kGridLeft = 66, kGridStep = 84, kGridTop = 204, kGridSecondRow = 288;
constexpr int32_t kSlotLeft = 120, kSlotStep = 160, kSlotTop = 98;

// The rectangle of frame f (1..6; 0 before the first tick shows the first)
// of a light strip.
TRect LightFrameRect(uint8_t frame) {
  // Frames lie one below the other in the strip: frames 0 and 1 both give y 0 to 80, frame 6 gives
  // y 400 to 480.
  const int32_t f = frame == 0 ? 0 : frame - 1;
  return TRect{0, TDrel_BuildLight::kCellSize * f, TDrel_BuildLight::kCellSize,
               TDrel_BuildLight::kCellSize * (f + 1)};
}

void BuildLightPicture(Tqm_MemSur& screen, std::string_view name, int32_t x, int32_t y, const TRect* rect = nullptr) {
  if (!PicDB) return;
  const int32_t index = PicDB->FindPicture(name);
  if (index < 0) return;
  if (rect) PicDB->DrawRectToMem(index, screen, x, y, *rect, true);
  else PicDB->DrawToMem(index, screen, x, y, true);
}

}  // namespace

TDrel_BuildLight::TDrel_BuildLight() {
  // The archive has to be tried before LoadPage, which reads the first sixteen lights from it.
  try {
    Archive = std::make_unique<Tqm_MrgFile>(kLightArchive);
  } catch (const std::exception&) {
    // Without the archive the lights stay unloaded.
    Archive.reset();
  }
  LoadPage();
}

TDrel_BuildLight::~TDrel_BuildLight() = default;

uint16_t TDrel_BuildLight::ComputeGrade(uint16_t basicLevel, uint16_t internalLevel, uint16_t referenceLevel) {
  // Levels 40, 40 and 100 give 1 + 1 + 45 = 47, so the reference art weighs far more than the
  // other two.
  const double g = basicLevel * 0.025 + internalLevel * 0.025 + referenceLevel * 0.45;
  return static_cast<uint16_t>(std::nearbyint(g));  // the default rounding mode: half to even
}

void TDrel_BuildLight::ComputeChoices() {
  // A light change takes the made art's own level as the grade; the other kinds work it out from
  // three levels.
  if (CreationKind == 3) {
    Grade = qm_Role1 ? qm_Role1->GetMartialLevel(ArtId) : 0;
  } else {
    const uint16_t internal = qm_Role1 ? qm_Role1->FSecondSkills[5].Level : 0;
    Grade = ComputeGrade(BasicLevel, internal, ReferenceLevel);
  }
  // Grade 34 stays at step 0, 35 gives step 1 (9 rows, 40 sounds) and 80 or more gives step 10.
  // That is 18 rows, or lights 1 to 144. The sounds already reach their limit of 120 at step 9,
  // grade 75.
  const int32_t step = Grade < 35 ? 0 : std::min<int32_t>((Grade - 30) / 5, 10);
  RowsOffered = 8 + step;
  SoundsOffered = std::min(30 + 10 * step, 120);
}

void TDrel_BuildLight::InitForLightChange() {
  ArtId = SkillsState::Of(SkillsModule::Get()).MadeArtBasicLevel;
  ArtName = KFManager ? KFManager->GetSkillName(ArtId, 0) : std::string();
  // The kind must be set before ComputeChoices, which would otherwise compute the grade from the
  // levels instead of looking up ArtId.
  CreationKind = 3;
  ComputeChoices();
}

void TDrel_BuildLight::PlaceInSlot(int32_t slot, int32_t cell) {
  if (slot < 1 || slot > kSlots || cell < 1 || cell > kCells) return;
  // The slot keeps the light's number and its own picture, not the cell, so stepping the rows
  // later leaves it unchanged. With FirstLight 9, cell 3 puts light 11 in the slot.
  const int32_t light = FirstLight + cell - 1;
  SlotLights[static_cast<size_t>(slot - 1)] = light;
  auto& picture = SlotPictures[static_cast<size_t>(slot - 1)];
  picture = std::make_unique<Tqm_Mem8bit>();
  LoadLight(*picture, light);
}

bool TDrel_BuildLight::AllSlotsFilled() const {
  for (int32_t l : SlotLights)
    if (l == 0) return false;
  return true;
}

void TDrel_BuildLight::NextRow() {
  if (RowCounter >= RowsOffered) return;
  ++RowCounter;
  // The page shows two rows, so counter 2 is already visible and the page first moves at 3:
  // counter 3 shows lights 9 to 24, counter 18 shows 129 to 144.
  if (RowCounter >= 3) {
    FirstLight += 8;
    LoadPage();
  }
}

void TDrel_BuildLight::PreviousRow() {
  if (RowCounter < 2) return;
  --RowCounter;
  // Mirrors NextRow: going from 3 to 2 moves the page back to light 1, going from 2 to 1 moves
  // only the counter. The two conditions must stay paired or FirstLight drifts away from the
  // counter.
  if (RowCounter >= 2) {
    FirstLight -= 8;
    LoadPage();
  }
}

int32_t TDrel_BuildLight::CellAt(int32_t x, int32_t y) {
  for (int32_t i = 1; i <= kCells; ++i) {
    // Cells are 80 wide at a step of 84, so the 4 pixels between them hit nothing: cell 1 covers x
    // 66 to 145, cell 2 starts at 150.
    const int32_t left = kGridLeft + kGridStep * ((i - 1) % 8);
    const int32_t top = i <= 8 ? kGridTop : kGridSecondRow;
    if (x >= left && x < left + kCellSize && y >= top && y < top + kCellSize) return i;
  }
  return 0;
}

int32_t TDrel_BuildLight::SlotAt(int32_t x, int32_t y) {
  for (int32_t k = 1; k <= kSlots; ++k) {
    const int32_t left = kSlotLeft + kSlotStep * (k - 1);
    if (x >= left && x < left + kCellSize && y >= kSlotTop && y < kSlotTop + kCellSize) return k;
  }
  return 0;
}

std::string TDrel_BuildLight::LightEntry(int32_t light) {
  char name[16];
  std::snprintf(name, sizeof name, "L%02d", light);
  return name;
}

void TDrel_BuildLight::LoadLight(Tqm_Mem8bit& picture, int32_t light) {
  // Without an archive the picture stays as constructed; Render tests Pixels before drawing one.
  if (Archive) TDrel_ItemNpcManager::LoadPicture(*Archive, picture, LightEntry(light));
}

void TDrel_BuildLight::LoadPage() {
  for (int32_t i = 0; i < kCells; ++i) {
    auto& picture = CellPictures[static_cast<size_t>(i)];
    picture = std::make_unique<Tqm_Mem8bit>();
    LoadLight(*picture, FirstLight + i);
  }
}

void TDrel_BuildLight::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != platform::mbLeft || !SkillsState::Of(SkillsModule::Get()).LightForm) return;
  const int32_t cell = CellAt(x, y);
  if (cell == 0) return;
  DragPicture = std::make_unique<Tqm_Mem8bit>();
  LoadLight(*DragPicture, FirstLight + cell - 1);
  // DraggedCell is what marks a drag as running; MouseMove, MouseUp and Render all test it, with 0
  // meaning none.
  SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell = cell;
}

void TDrel_BuildLight::MouseMove(uint32_t, int32_t x, int32_t y) {
  if (!SkillsState::Of(SkillsModule::Get()).LightForm || SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell == 0) return;
  DragX = x;
  DragY = y;
}

void TDrel_BuildLight::MouseUp(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button != platform::mbLeft || !SkillsState::Of(SkillsModule::Get()).LightForm || SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell == 0)
    return;
  if (const int32_t slot = SlotAt(x, y); slot != 0) PlaceInSlot(slot, SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell);
  // The drag ends whether or not a slot was hit, and the position returns to (0, 0) so that the
  // next drag draws nothing until the mouse moves.
  SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell = 0;
  DragX = 0;
  DragY = 0;
}

void TDrel_BuildLight::Tick(uint32_t now) {
  // The unsigned difference stays right when the millisecond counter wraps. Exactly 200 ms is
  // still too early, as the test is strict.
  if (now - FrameChanged <= kFrameMs) return;
  Frame = Frame >= kFrames ? 1 : Frame + 1;
  FrameChanged = now;
}

void TDrel_BuildLight::Render(Tqm_MemSur& screen) {
  BuildLightPicture(screen, "cwugon", 0, 0);
  DrelText(screen, 750, 263, std::to_string(RowCounter), 0x0841, 0);
  DrelText(screen, 750, 278, "/", 0x0841, 0);
  DrelText(screen, 750, 293, std::to_string(RowsOffered), 0x0841, 0);
  const TRect rect = LightFrameRect(Frame);
  // The title picture holds two 294 by 60 halves: traditional, simplified.
  const TRect half = IsSimplifiedMode(false) ? TRect{0, 60, 294, 120} : TRect{0, 0, 294, 60};
  BuildLightPicture(screen, "cwtitle", 255, 27, &half);
  for (int32_t k = 0; k < kSlots; ++k) {
    const auto& picture = SlotPictures[static_cast<size_t>(k)];
    if (SlotLights[static_cast<size_t>(k)] != 0 && picture && picture->Pixels)
      screen.DrawRect(kSlotLeft + kSlotStep * k, kSlotTop, *picture, rect, true);
  }
  for (int32_t i = 0; i < kCells; ++i) {
    const auto& picture = CellPictures[static_cast<size_t>(i)];
    if (picture && picture->Pixels)
      screen.DrawRect(kGridLeft + kGridStep * (i % 8), i < 8 ? kGridTop : kGridSecondRow, *picture, rect, true);
  }
  // Drawn last so the dragged light lies above slots and grid, centred on the mouse by half a
  // cell.
  if (SkillsState::Of(SkillsModule::Get()).LightForm && SkillsState::Of(SkillsModule::Get()).LightForm->DraggedCell != 0 && (DragX != 0 || DragY != 0) &&
      DragPicture && DragPicture->Pixels)
    screen.DrawAdditiveRect(DragX - kCellSize / 2, DragY - kCellSize / 2, *DragPicture, rect, true);
}
