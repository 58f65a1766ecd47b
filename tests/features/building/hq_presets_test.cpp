// The headquarters building window: its buttons on the halls and yards, the
// list's choice, and the saved arrangements of the yards (saving a slot
// writes the file and commits, loading a slot checks the stock first).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/qo_fight.h"
#include "features/building/mib_altarfile.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/shape_pack.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/scratch_folder.h"
#include "support/views/building_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace hq_presets_test {

using building_packs::ShapePack;
using building_packs::ShapeRecipe;

// Every kind 1 x 1 of class 1.
std::string PresetShapes() {
  std::vector<ShapeRecipe> kinds(163);
  for (int k = 1; k <= 162; ++k) kinds[static_cast<size_t>(k)].parts = {{static_cast<uint16_t>(500 + k), 0, 0, 0}};
  return ShapePack(kinds);
}

enum : size_t { kClose, kUp, kDown, kConfirm, kUndo, kRemove, kMove, kGrid };

class HqPresets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::MakeScratchFolder("hq_presets_test");
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(ManManager, &men);
    globals.Set(KDraw, &draw);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Keep(QoFight, ChooseForm, qm_MenuHandler);
    QoFight = nullptr;
    ChooseForm = nullptr;
    qm_MenuHandler = nullptr;
    men.CreateOwnMan(7, 10, 10)->MapNo = 9607;
    draw.Packs.LoadShapes(PresetShapes());
    scene.SceneKind = 7;
  }
  void TearDown() override {
    CloseChooseForm();
    FreeZoneWorkForm();
    globals.Restore();
    std::filesystem::remove_all(dir_);
  }
  std::string AltarPath() const { return (dir_ / "prlfile" / "Altar.dat").string(); }
  TMib_ZoneWorkForm& Open(uint16_t map) {
    OwnMan()->MapNo = map;
    BuildingView().PlaceZoneWorkForm(std::make_unique<TMib_ZoneWorkForm>(AltarPath()));
    return *BuildingView().ZoneWorkForm();
  }
  // A row of the choice window's list picked with the mouse.
  void PickRow(int32_t row) {
    ASSERT_NE(ChooseForm, nullptr);
    TB_SelectForm& list = *ChooseForm->Combo->List;
    list.TopIndex = row;
    list.SelectIndex(row);
  }
  std::string FileBytes() const {
    return test_support::FileText(AltarPath());
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  std::filesystem::path dir_;
  Tqm_NoteForm notes;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager men;
  Tqm_SceneCtrl scene;
  // Held by the test's module, which frees it.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  test_support::SavedGlobals globals;
};

TEST_F(HqPresets, TheYardsSaveAndLoadInPlaceOfUndoAndMoveWithoutScrolling) {
  const struct {
    uint16_t map;
    bool yard;
  } cases[] = {{9607, true}, {9613, true}, {9603, false}, {9705, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    TMib_ZoneWorkForm& form = Open(c.map);
    EXPECT_EQ(form.Left, 660);
    EXPECT_EQ(form.Top, 70);
    EXPECT_EQ(form.Buttons[kUp]->Visible, !c.yard);
    EXPECT_EQ(form.Buttons[kDown]->Visible, !c.yard);
    // The undo button: the save on a yard, else the layout goes back.
    store.AddWorkEntry(12, 40, 60, 1, 1, 1);
    SaveZoneLayoutCopy();
    store.AddWorkEntry(13, 41, 60, 1, 1, 1);
    form.Buttons[kUndo]->OnMouseDown();
    EXPECT_EQ(form.Mode, c.yard ? 4 : 0);
    EXPECT_EQ(ChooseForm != nullptr, c.yard);
    EXPECT_EQ(store.Working[1].Kind, c.yard ? 13 : 0);
    CloseChooseForm();
    form.Buttons[kMove]->OnMouseDown();
    EXPECT_EQ(form.Mode, c.yard ? 5 : 2);
    CloseChooseForm();
    FreeZoneWorkForm();
    std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
    store.Saved = store.Working;
  }
}

TEST_F(HqPresets, AChosenGroupKeepsItsTurnedVariantAndAGroupWithoutStockClearsTheKind) {
  TMib_ZoneWorkForm& form = Open(9701);
  draw.SetKindStock(4, 2);  // "万岳字画": kinds 4 and 5
  ASSERT_EQ(form.EntryKinds[0], 4);
  EXPECT_NE(form.List->Items[0].find("2"), std::string::npos);
  form.ChooseEntry(0);
  EXPECT_EQ(draw.PlaceKind, 4);
  EXPECT_EQ(draw.Placing, 1);
  draw.RotateKind();
  EXPECT_EQ(draw.PlaceKind, 5);
  form.ChooseEntry(0);  // the next frame's choice of the same row
  EXPECT_EQ(draw.PlaceKind, 5);
  ASSERT_EQ(form.EntryKinds[1], 29);  // "苍松字画", no stock
  form.ChooseEntry(1);
  EXPECT_EQ(draw.PlaceKind, 0);
}

TEST_F(HqPresets, SavingAChosenSlotWritesItsPiecesAndNameThenCommits) {
  TMib_ZoneWorkForm& form = Open(9607);
  // A banner, the fixed building, the beast: left out as a commit leaves
  // them out; two arrow towers and a stone wall are kept in slot order.
  const std::array<uint16_t, 3> work[] = {{42, 152, 96}, {127, 82, 101}, {100, 120, 100}, {94, 83, 101},
                                          {98, 121, 101}, {100, 122, 104}};
  for (const auto& w : work) store.AddWorkEntry(w[0], w[1], w[2], 1, 1, 1);
  ZoneWorkSavePreset();
  ASSERT_NE(ChooseForm, nullptr);
  EXPECT_EQ(form.Mode, 4);
  EXPECT_EQ(ChooseForm->Combo->List->Items.size(), 10u);
  // Every slot bears the default name: the answer names the first such
  // row, the slot clicked stays the chosen one.
  PickRow(3);
  EXPECT_EQ(form.PresetSlot, 3);
  ChooseForm->NameEditor->SetText("east gate");
  ChooseForm->Confirm();
  EXPECT_EQ(BuildingView().ZoneWorkForm(), nullptr);
  EXPECT_EQ(scene.SceneKind, 6);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "93 05 87 25 64 78 64 62 79 65 64 7A 68");

  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), TMib_AltarFile::kFileBytes);
  EXPECT_EQ(TMib_AltarFile::NameOffset(9607, 3), 429u);
  EXPECT_EQ(bytes.substr(429, 10), std::string("\x09") + "east gate");
  const size_t at = TMib_AltarFile::RecordsOffset(9607, 3);
  EXPECT_EQ(at, 2970u + 90000u + 27000u);
  EXPECT_EQ(test_support::Hex(bytes.substr(at, 20)), "64 00 78 00 64 00 62 00 79 00 65 00 64 00 7A 00 68 00 00 00");
  TMib_AltarFile file;
  ASSERT_TRUE(file.Read(AltarPath()));
  EXPECT_EQ(file.Name(9607, 0), file.Name(9608, 3));  // the other slots keep the default
}

TEST_F(HqPresets, LoadingASlotChecksTheStockFirst) {
  // Slot 2 of the yard 9606 holds three stone walls and an arrow tower.
  {
    TMib_AltarFile file;
    auto& slot = file.Slot(9606, 2);
    slot[0] = {98, 110, 100};
    slot[1] = {98, 111, 100};
    slot[4] = {98, 112, 100};
    slot[5] = {100, 115, 95};
    file.SetName(9606, 2, "walls");
    ASSERT_TRUE(file.Write(AltarPath()));
  }
  const struct {
    int32_t wallStock;
    bool loads;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallStock);
    sent.clear();
    notes.Notices.clear();
    std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
    TMib_ZoneWorkForm& form = Open(9606);
    draw.SetKindStock(98, c.wallStock);
    draw.SetKindStock(100, 1);
    store.AddWorkEntry(98, 130, 90, 1, 1, 1);  // one wall already stands
    store.AddWorkEntry(42, 148, 87, 1, 1, 1);
    ZoneWorkLoadPreset();
    ASSERT_NE(ChooseForm, nullptr);
    EXPECT_EQ(form.Mode, 5);
    PickRow(2);
    EXPECT_EQ(ChooseForm->NameLabel->Caption, "walls");
    EXPECT_EQ(ChooseForm->NameLabel->Left, 127 - 4 * 5);
    // The stone walls' row: stock + 1 standing - 3 in the slot.
    const std::string walls = form.List->Items[0];
    EXPECT_EQ(walls.substr(walls.find_last_of(' ') + 1), std::to_string(c.wallStock - 2));
    ChooseForm->Confirm();
    if (!c.loads) {
      EXPECT_EQ(LastNote(), "原料不够");
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(BuildingView().ZoneWorkForm(), &form);
      EXPECT_EQ(store.Working[0].A, 130);
      EXPECT_EQ(form.List->Items[0].back(), '1');  // the stock again
      FreeZoneWorkForm();
      continue;
    }
    EXPECT_EQ(BuildingView().ZoneWorkForm(), nullptr);
    EXPECT_EQ(store.Working[0].A, 110);
    EXPECT_EQ(store.Working[4].Kind, 98);
    EXPECT_EQ(store.Working[2].Kind, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(sent[0]), "93 05 86 25 62 6E 64 62 6F 64 62 70 64 64 73 5F");
  }
}

TEST_F(HqPresets, ACancelledLoadShowsTheStockAgainAndNoSlotTouchesNothing) {
  TMib_ZoneWorkForm& form = Open(9606);
  draw.SetKindStock(98, 4);
  store.AddWorkEntry(98, 130, 90, 1, 1, 1);
  ZoneWorkLoadPreset();
  PickRow(1);
  EXPECT_EQ(form.List->Items[0].back(), '5');
  ChooseForm->Cancel();
  EXPECT_EQ(form.List->Items[0].back(), '4');
  // A confirm without a slot (none was ever chosen) changes nothing.
  form.PresetSlot = -1;
  form.Mode = 5;
  form.ApplyPresetChoice();
  EXPECT_EQ(BuildingView().ZoneWorkForm(), &form);
  EXPECT_EQ(store.Working[0].Kind, 98);
  EXPECT_TRUE(sent.empty());
}

}  // namespace hq_presets_test
