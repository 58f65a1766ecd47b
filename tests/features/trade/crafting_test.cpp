// Crafting: the recipe table's loading, the recipe lists of every opener on
// the generated sample data, the craft button's checks in their order, the
// automatic repetitions driven by the work cursor's timed end, the recipe
// information and the equipment category window.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "features/crafting/mib_comchooseform1.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_compos.h"
#include "features/crafting/mib_listboxes.h"
#include "features/items/inventory_fixture.h"
#include "features/lists/crystal_answers.h"
#include "gamedata/data_folder.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/file_bytes.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/views/crafting_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace crafting_test {

using inventorytest::InventoryTest;

// Drives crafting from the recipe file to the requests sent to the server. The loading tests
// encode recipes into a file and read it back; the window tests add a recipe to the table, select
// its row and press the craft or automatic button. The outcome is read from the recorded requests,
// the last notice and the dialog's prompt. Tests with several cases call TearDown and SetUp
// between them, because a successful craft frees both the window and the recipe table and changes
// the role.
ComPosRecipe Recipe(uint16_t product, uint16_t material = 0, uint32_t count = 0) {
  ComPosRecipe c;
  c.ProductId = product;
  c.Materials[0] = {material, count};
  c.CrystalLevel = 3;
  return c;
}

// Encodes the recipes in the order given, so a recipe's place counted from 1 is its record number.
// The stray bytes go at the end, where they form an incomplete record.
std::string Bytes(std::initializer_list<ComPosRecipe> recipes, size_t stray = 0) {
  std::string out;
  for (const ComPosRecipe& c : recipes) out += TMib_ComPos::Encode(c);
  return out + std::string(stray, '\x7F');
}

// A warning log in a folder of its own while a test runs.
class WarningCapture {
 public:
  // The process id in the folder name keeps test processes that run side by side apart. Within one
  // process the folder is the same each time, so two captures must not be alive together.
  WarningCapture() {
    dir_ = std::filesystem::temp_directory_path() / ("falrenne_craftlog_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    log_.SetFileName((dir_ / "warn").string(), false, "log");
    // Clears a log left by an earlier run, whose lines would otherwise count as warnings of this
    // test.
    std::filesystem::remove(log_.FilePath());
    log_.Open();
    // The previous log is remembered and the new one put in its place only after it is open.
    old_ = WarningLog;
    WarningLog = &log_;
  }
  ~WarningCapture() {
    // The global is put back before the log is closed, so no warning can go to a closed log.
    WarningLog = old_;
    log_.Close();
    // With an error code, a folder that cannot be removed is ignored instead of raising an
    // exception in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Text() const {
    return test_support::FileText(log_.FilePath());
  }

 private:
  std::filesystem::path dir_;
  TFileLog log_;
  TFileLog* old_ = nullptr;
};

// ---- the recipe table ----------------------------------------------------------------

struct LoadCase {
  const char* Name;
  std::function<std::string()> File;  // nullptr: no file
  int32_t Count;
  uint16_t Product;       // a product looked up
  // Counted from 1, which leaves 0 free to mean that no recipe was found.
  uint16_t Record;        // its record number (0: no recipe)
  const char* Warning;    // a text of the warning log ("" none)
};

// Count tells how many records were read, not how many can be looked up. A record of product 0
// counts as one but has no recipe, and for products 500, 600, 500 the count is 3 while looking up
// 500 gives record 3, the later one.
TEST(CraftingRecipeTable, LoadsWholeRecordsOnly) {
  const LoadCase cases[] = {
      {"two records and seven stray bytes", [] { return Bytes({Recipe(44314), Recipe(44315)}, 7); }, 2, 44315, 2,
       ""},
      {"an empty file", [] { return std::string(); }, 0, 44314, 0, ""},
      {"a file shorter than one record", [] { return std::string(54, '\x01'); }, 0, 0x0101, 0, ""},
      {"the later of two records of one product", [] { return Bytes({Recipe(500), Recipe(600), Recipe(500)}); }, 3,
       500, 3, ""},
      {"a record of product 0 is no recipe", [] { return Bytes({Recipe(0, 44008, 2)}); }, 1, 0, 0, ""},
      {"more records than the table holds",
       [] {
         std::string s;
         // Product i sits in record i, so kMaxRecords + 1 is the first product past the limit and
         // its lookup must give 0. Two extra records are written, so the file clearly exceeds the
         // limit.
         for (int i = 1; i <= TMib_ComPos::kMaxRecords + 2; ++i) s += TMib_ComPos::Encode(Recipe(uint16_t(i)));
         return s;
       },
       TMib_ComPos::kMaxRecords, TMib_ComPos::kMaxRecords + 1, 0, "only the first 17000 are read"},
      {"no file", nullptr, 0, 44314, 0, ""},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The folder and the log must exist before the table, which reads the file and writes its
    // warnings while it is constructed.
    gamedata_test::DataFolder dir;
    WarningCapture warnings;
    if (c.File) {
      const std::string s = c.File();
      dir.Write("dat\\cmpnent.dat", std::vector<uint8_t>(s.begin(), s.end()));
    }
    // Empties the queue of dialogs, so what is taken after the construction comes from this table
    // alone.
    platform::TakeShownDialogs();
    TMib_ComPos table;
    // A missing file is told in the platform's own message box.
    const std::deque<std::string> shown = platform::TakeShownDialogs();
    // Only a missing file is told to the player; an empty or short file gives an empty table
    // without a message.
    ASSERT_EQ(shown.size(), c.File ? 0u : 1u);
    if (!c.File) {
      EXPECT_EQ(shown.front(), platform::ProgramPath("dat\\cmpnent.dat") + " not found!");
    }
    EXPECT_EQ(table.Count(), c.Count);
    EXPECT_EQ(table.IndexOfProduct(c.Product), c.Record);
    // The two lookups must agree: the pointer is null exactly when the record number is 0.
    EXPECT_EQ(table.RecipeOfProduct(c.Product) != nullptr, c.Record != 0);
    if (*c.Warning) {
      EXPECT_NE(warnings.Text().find(c.Warning), std::string::npos) << warnings.Text();
    } else {
      EXPECT_EQ(warnings.Text(), "");
    }
  }
}

// The module reads the file once and keeps the table until it is deleted. A changed file therefore
// shows only after DeleteComPosTable, when the count goes from 1 to 2.
TEST(CraftingRecipeTable, FreedTableReadsTheFileAgain) {
  gamedata_test::DataFolder dir;
  const std::string first = Bytes({Recipe(44314)});
  dir.Write("dat\\cmpnent.dat", std::vector<uint8_t>(first.begin(), first.end()));
  EXPECT_EQ(EnsureComPosTable().Count(), 1);
  const std::string second = Bytes({Recipe(44314), Recipe(44315)});
  dir.Write("dat\\cmpnent.dat", std::vector<uint8_t>(second.begin(), second.end()));
  EXPECT_EQ(EnsureComPosTable().Count(), 1);  // kept while in use
  DeleteComPosTable();
  EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
  EXPECT_EQ(EnsureComPosTable().Count(), 2);
  // This test has no fixture to clean up after it, so it frees the module's table itself.
  DeleteComPosTable();
}

// ---- the window's fixture ----------------------------------------------------------------

constexpr uint16_t kProduct = 44314, kMaterial = 44008, kTalisman = 58419, kMultiTool = 48033;

// The role, the helpers and the state are public because the case tables hold plain lambdas that
// receive the fixture by reference and change it from outside.
class Crafting : public InventoryTest {
 public:
  using InventoryTest::role;

 protected:
  void SetUp() override {
    WireGameInput();
    InventoryTest::SetUp();
    // ItemCount is the position of the last record in use, so the loop steps forward before it
    // writes. A test that needs more items appends in the same way from the count stored
    // afterwards.
    uint16_t position = gamedata::ItemCount;
    for (uint16_t id : {kProduct, kMaterial, uint16_t(44315), uint16_t(61262), uint16_t(49501), uint16_t(11201),
                        uint16_t(11210), uint16_t(11525), uint16_t(11205), uint16_t(11220), uint16_t(11561),
                        uint16_t(11551), uint16_t(49100), kTalisman, craft_rules::kPouchPass, kMultiTool}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      // The material gets kind 50, ids from 11000 to 11999 get kind 1 (11205 / 1000 is 11), and
      // the others kind 20.
      r.SetKind(id == kMaterial ? 50 : id / 1000 == 11 ? 1 : 20);
      r.SetName("item" + std::to_string(id));
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
    // The windows free the table as the game does: the module owns it.
    CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
    table = CraftingView().RecipeTable();
    // The globals are pointed at the fixture's own objects, so a test can read the prompt and end
    // the cursor's timed state by hand.
    globals.Set(ManManager, &men);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_OKCancelForm, &dialog);
    globals.Keep(craft_rules::PracticeFlag, CraftHooks);
    // The recorders are cleared here as well as being new per test, since many tests run SetUp
    // again for each case.
    sent.clear();
    notes.Notices.clear();
    ownMan = std::make_unique<Tqm_Man>();
    men.OwnMan = ownMan.get();
    dialog.Prompt.clear();
    dialog.IntAnswer = nullptr;
    scan = false;
    // Enough spirit to pass the craft button's check; the case that wants a refusal lowers it to
    // 10.
    role->FSpirit = 200;
    // Five seconds lie well beyond the 1,500 ms that must pass between crafts, so the spacing does
    // not stop a test by accident.
    CraftingView().SetLastCraftTime(qm_NowTime - 5000);
    // Needs two of the material, so a test that carries exactly two can craft once.
    base = Recipe(kProduct, kMaterial, 2);
  }
  void TearDown() override {
    // The window handler lets go of its forms first, while the windows it points to still exist;
    // they are freed below.
    handler.ResetForms();
    DeleteComPosTable();
    CraftingView().FreeRecipeWindow();
    CraftingView().FreeCategoryWindow();
    NpcTalkView().FreeTextWindow();
    InventoryTest::TearDown();
  }

 public:
  // The recipe window open on the product's row, its recipe added last.
  TMib_ComChooseForm2& Open(const ComPosRecipe& recipe) {
    // A window opened before goes, and the recipe table with it: a new
    // empty one takes its place.
    CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>());
    // Replacing a window takes its table along, and so does a successful craft. The fixture's
    // pointer is then stale and has to be set again before Add uses it.
    if (!CraftingView().RecipeTable())
      table = &CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view()));
    // The record number equals the number of recipes added so far: 1 in a new table, which is why
    // most requests below read 1b 01 00.
    table->Add(recipe);
    handler.AddForm(CraftingView().RecipeWindow());
    // The text is the product name that the automatic crafting question quotes, as in 「row」.
    CraftingView().RecipeWindow()->AddRow("row", recipe.ProductId);
    // The buttons act on the selected row, so one is selected before the recipe is shown.
    CraftingView().RecipeWindow()->RecipeList->ItemIndex = 0;
    CraftingView().RecipeWindow()->ShowRecipe(recipe.ProductId);
    return *CraftingView().RecipeWindow();
  }
  void Carry(uint16_t id, int n) {
    // Pieces are added one by one, and the last argument 0 marks them as free to use. A failed
    // assertion leaves only this helper, and the calling test goes on.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(role->AddItem(id, 0, 50, 0)) << id;
  }

  Tqm_ManManager men;
  std::unique_ptr<Tqm_Man> ownMan = std::make_unique<Tqm_Man>();
  Tqm_Cursor cursor;
  Tqm_OKCancelForm dialog;
  // Not owned: the module frees the table, so the pointer is valid only until the window goes.
  TMib_ComPos* table = nullptr;
  ComPosRecipe base;
  // A case sets this before the window exists; the test copies it to the form's ScanMode once the
  // window is open.
  bool scan = false;  // the list is a plain scan
};

// ---- the craft button's checks, in their order ---------------------------------------------

// Each fault, in the order the button checks them; a case turns on one
// fault and every later one, and only the first may be reported.
struct Fault {
  const char* Note;
  std::function<void(Crafting&, ComPosRecipe&)> Set;
};

TEST_F(Crafting, CraftClickReportsTheFirstFailedCheckInOrder) {
  const Fault faults[] = {
      {"商人,不能使用此指令", [](Crafting& t, ComPosRecipe&) { t.ownMan->Figure = 140; }},
      {"「超过数量上限」", [](Crafting&, ComPosRecipe&) { CraftHooks.SpecialItemEntries = [] { return 20; }; }},
      {"(神不足)脑中一片混乱...", [](Crafting& t, ComPosRecipe&) { t.role->FSpirit = 10; }},
      {"组织位阶不够", [](Crafting&, ComPosRecipe& r) { r.OrgRank = 4; }},
      {"原料不够", [](Crafting&, ComPosRecipe& r) { r.Materials[0].Count = 3; }},
      {"技能不足",
       [](Crafting&, ComPosRecipe& r) {
         r.SeriesCode = 1905;
         r.NeedSkillLevel = 10;
       }},
  };
  // The last round, with first equal to the number of faults, sets none and must craft. Round 2,
  // for example, sets low spirit, rank, materials and skill, and must report the spirit.
  for (size_t first = 0; first <= std::size(faults); ++first) {
    SCOPED_TRACE(first);
    // The framework has already run SetUp, so TearDown goes first to keep the calls paired. It
    // also removes the hook of the round before, which would fail the next rounds at the wrong
    // check.
    TearDown();
    SetUp();
    Carry(kMaterial, 2);
    // A copy, because the faults change the recipe and the next round needs the original.
    ComPosRecipe r = base;
    for (size_t i = first; i < std::size(faults); ++i) faults[i].Set(*this, r);
    TMib_ComChooseForm2& form = Open(r);
    form.CraftClick();
    if (first < std::size(faults)) {
      EXPECT_EQ(LastNote(), faults[first].Note);
      EXPECT_TRUE(sent.empty());
      // A refusal leaves the same window open. After a success the form is already freed, so the
      // other branch asks the module and does not touch the form.
      EXPECT_EQ(CraftingView().RecipeWindow(), &form);
    } else {
      // Every check passed: the request carries the record number, the
      // window and the table are gone.
      EXPECT_EQ(LastNote(), "");
      ASSERT_EQ(sent.size(), 1u);
      // Eight characters cover three bytes: the request code and record number 1, low byte first.
      EXPECT_EQ(Hex(sent[0]).substr(0, 8), "1b 01 00");
      EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
      EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
      EXPECT_EQ(CraftingView().LastCraftTime(), qm_NowTime);
    }
  }
}

// Checks that stand apart from the chain: the spacing, the products with a
// rule of their own, the organisation rule and the pouch.
struct CraftCase {
  const char* Name;
  std::function<void(Crafting&, ComPosRecipe&)> Set;
  const char* Note;      // the line written ("" none)
  // If this and the note are both empty, the click was dropped silently or is waiting for an
  // answer.
  const char* Request;   // the start of the one request sent ("" none)
};

TEST_F(Crafting, CraftClickCases) {
  const CraftCase cases[] = {
      {"a craft within 1,500 ms of the last",
       [](Crafting&, ComPosRecipe&) { CraftingView().SetLastCraftTime(qm_NowTime - 1000); }, "", ""},
      {"a practice product at 100 points",
       [](Crafting& t, ComPosRecipe& r) {
         // At 100 points the practice skill counts as complete, and the click is refused although
         // the materials are there.
         r.ProductId = 61262;
         t.role->FAdvancedSkills[0] = {1, 8, 100};
       },
       "技能等级已是最高级，无需再练习", ""},
      {"an overloaded role and a load-checked product",
       [](Crafting&, ComPosRecipe& r) { r.ProductId = 49501; }, "负重超载,无法合成", ""},
      {"a non-member and rank 5", [](Crafting&, ComPosRecipe& r) { r.OrgRank = 5; }, "", "1b 01 00"},
      {"a skill code of the special range is the server's",
       [](Crafting&, ComPosRecipe& r) {
         // The role lacks this skill and yet the request goes out: for such a code the client does
         // not refuse.
         r.SeriesCode = 100081;
         r.NeedSkillLevel = 50;
       },
       "", "1b 01 00"},
      {"a headquarters piece", [](Crafting&, ComPosRecipe& r) { r.ProductId = 49100; }, "", "93 03 01 00"},
      {"materials after a scan list are not counted",
       [](Crafting& t, ComPosRecipe& r) {
         // Nine are wanted and two carried, which would be refused as short of materials without
         // the scan mode.
         r.Materials[0].Count = 9;
         t.scan = true;
       },
       "", "1b 01 00"},
      {"a sun recipe with a talisman carried asks first",
       [](Crafting& t, ComPosRecipe& r) {
         r.SeriesCode = 210010;
         t.Carry(kTalisman, 1);
       },
       "", ""},
      {"a sun recipe without a talisman is sent at once", [](Crafting&, ComPosRecipe& r) { r.SeriesCode = 210010; },
       "", "1b 01 00"},
  };
  for (const CraftCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Carry(kMaterial, 2);
    ComPosRecipe r = base;
    scan = false;
    // The recipe has to be changed before Open, which adds it to the table; a later change would
    // not reach the window.
    c.Set(*this, r);
    TMib_ComChooseForm2& form = Open(r);
    form.ScanMode = scan ? 1 : 0;
    form.CraftClick();
    EXPECT_EQ(LastNote(), c.Note);
    if (*c.Request) {
      ASSERT_EQ(sent.size(), 1u);
      // Compared up to the length of the expected text, since the headquarters request has one
      // byte more before the record number.
      EXPECT_EQ(Hex(sent[0]).substr(0, std::string(c.Request).size()), c.Request);
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

// With the pass (item 58099) carried, the medicine chest stands in for
// materials that are carried but held (a slot state that does not count) on
// the records 1064..1179 and 1185..1195; the craft button and the automatic
// crafting both count the chest.
TEST_F(Crafting, ThePouchPassLetsTheChestServeTheMaterials) {
  struct Case {
    const char* Name;
    // Decides whether the chest may serve: the same stock passes at 1064 and is refused at 1180,
    // between the two ranges.
    uint16_t Record;
    uint16_t InChest;
    bool Pass;
    const char* Request;  // "" refused with 原料不够
  } cases[] = {
      {"record 1064 with two in the chest", 1064, 2, true, "1b 28 04"},
      {"record 1195 with two in the chest", 1195, 2, true, "1b ab 04"},
      {"record 1180 is outside", 1180, 2, true, ""},
      {"one in the chest is short", 1064, 1, true, ""},
      {"without the pass", 1064, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    // State 5 marks the two pieces as held, so they do not count and the recipe's need of two must
    // come wholly from the chest.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(role->AddItem(kMaterial, 0, 50, 5));
    if (c.Pass) Carry(craft_rules::kPouchPass, 1);
    role->ChestAdd(kMaterial, c.InChest);
    // Fills the table with Record - 1 other recipes, so the one opened next gets exactly that
    // number. Record 1064 is 0x0428 and is sent as 28 04; 1195 is 0x04AB and is sent as ab 04.
    for (uint16_t i = 1; i < c.Record; ++i) table->Add(Recipe(uint16_t(30000 + i)));
    TMib_ComChooseForm2& form = Open(base);
    // Pressing the button itself also covers its link to the craft handler.
    form.CraftButton->MouseDown(0, 0, 0);
    if (*c.Request) {
      EXPECT_EQ(LastNote(), "");
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Hex(sent[0]).substr(0, 8), c.Request);
    } else {
      EXPECT_EQ(LastNote(), "原料不够");
      EXPECT_TRUE(sent.empty());
    }
  }
}

TEST_F(Crafting, TalismanAnswerSendsTheTalismanThenTheCraft) {
  Carry(kMaterial, 2);
  Carry(kTalisman, 1);
  ComPosRecipe r = base;
  // The code lies in the talisman range, so the click asks and sends nothing until the question is
  // answered.
  r.SeriesCode = 220010;
  Open(r).CraftClick();
  EXPECT_EQ(dialog.Prompt, "你身上有鬼首明符要使用它吗?");
  ASSERT_TRUE(sent.empty());
  dialog.Confirm();
  // The order counts: the one-byte talisman request has to come before the craft it is meant for.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), "39");
  EXPECT_EQ(Hex(sent[1]).substr(0, 8), "1b 01 00");
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
}

// A recipe whose first skill code lies from 210000 to 240000, both ends
// included, asks about a carried ghost talisman first, at the craft button
// and at the automatic crafting's yes; any other code crafts at once.
TEST_F(Crafting, TheTalismanIsOfferedForTheCodesFrom210000To240000) {
  // The cases sit on both sides of each end, so a bound that is off by one fails.
  const struct {
    int32_t code;
    bool asks;
  } cases[] = {{209999, false}, {210000, true}, {240000, true}, {240001, false}};
  for (const auto& c : cases) {
    for (const bool automatic : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.code << (automatic ? ", automatic crafting" : ", craft button"));
      TearDown();
      SetUp();
      dialog.Prompt.clear();
      Carry(kMaterial, 2);
      Carry(kTalisman, 1);
      ComPosRecipe r = base;
      r.SeriesCode = c.code;
      TMib_ComChooseForm2& form = Open(r);
      if (automatic) {
        form.AutoCraftClick();
        // This answers the automatic crafting question. For a code in the range the talisman
        // question then replaces the prompt and nothing is sent yet; otherwise the first craft
        // goes out at once.
        dialog.Confirm();
      } else {
        form.CraftClick();
      }
      EXPECT_EQ(dialog.Prompt == "你身上有鬼首明符要使用它吗?", c.asks);
      EXPECT_EQ(sent.size(), c.asks ? 0u : 1u);
    }
  }
}

TEST_F(Crafting, UpgradesOfferTheCarriedPieces) {
  // 11205 (first ten of 11201..) upgrades item 11525, 11220 item 11210,
  // the star piece 11561 item 11551 with the piece request.
  struct Row {
    uint16_t Product, Piece;
    // The star piece names the worn-in piece instead of a record number: 11551 is 0x2D1F and
    // appears as 1f 2d, and the closing 32 is the 50 that Carry gave it.
    const char* Request;
  } rows[] = {{11205, 11525, "1b 01 00"}, {11220, 11210, "1b 01 00"}, {11561, 11551, "96 c9 1f 2d 00 00 32"}};
  for (const Row& w : rows) {
    SCOPED_TRACE(w.Product);
    TearDown();
    SetUp();
    // Two pieces of the same item must appear as two choices, because the player picks a piece and
    // not a kind.
    Carry(w.Piece, 2);
    ComPosRecipe r = Recipe(w.Product);
    // This code is in the talisman range too, but no talisman is carried, so the piece list opens
    // without that question.
    if (w.Product == 11561) r.SeriesCode = 230010;
    TMib_ComChooseForm2& form = Open(r);
    form.CraftClick();
    ASSERT_EQ(form.EquipmentChoices.size(), 2u);
    EXPECT_EQ(form.EquipmentChoices[0].ItemId, w.Piece);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "选择装备");
    // The title stands 25 pixels below the window's top, in near black.
    EXPECT_EQ(NpcTalkView().TextWindow()->TitleTop(), 25);
    EXPECT_EQ(NpcTalkView().TextWindow()->TitleColor(), 0x0841);
    EXPECT_TRUE(sent.empty());
    form.EquipmentChosen(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]).substr(0, std::string(w.Request).size()), w.Request);
  }
}

// ---- automatic crafting, driven by the work cursor's timed end ------------------------------

TEST_F(Crafting, AutomaticCraftingRepeatsUntilTheMaterialsRunOut) {
  // Six pieces at two a time make the three shares named in the question.
  Carry(kMaterial, 6);
  ComPosRecipe r = base;  // 2 a time: three repetitions
  TMib_ComChooseForm2& form = Open(r);
  form.CursorFile = "cursor\\cur04_02.ani";
  form.AutoCraftClick();
  EXPECT_EQ(dialog.Prompt, "目前身上有3份原料可以合成「row」，你是否要系统自动帮你逐一合成？");
  dialog.Confirm();
  int repetitions = 0;
  // The limit of ten ticks ends the test if the repetition fails to stop by itself.
  for (int tick = 0; tick < 10 && form.AutoMode; ++tick) {
    // The number of requests sent so far says how much to take: after the first, the stock falls
    // from 6 to 4, then to 2 and to 0. The next timed end finds nothing left and stops the
    // repetition.
    repetitions = static_cast<int>(sent.size());
    // The server takes the materials of each request.
    while (role->CountItem(kMaterial) > 6 - 2 * repetitions) role->RemoveTakenItem(kMaterial, 0, 50);
    // The work cursor belonging to the form's cursor file has to be showing during each
    // repetition.
    EXPECT_EQ(cursor.CurrentCursor, 48);
    cursor.TimedActionDone();  // the work cursor's timed state ends
  }
  EXPECT_EQ(sent.size(), 3u);
  for (const std::string& m : sent) EXPECT_EQ(Hex(m).substr(0, 8), "1b 01 00");
  EXPECT_EQ(LastNote(), "原料不够");
  EXPECT_EQ(form.AutoMode, 0);
  cursor.TimedActionDone();  // a stopped loop stays stopped
  EXPECT_EQ(sent.size(), 3u);
}

struct AutoCase {
  const char* Name;
  std::function<void(Crafting&, ComPosRecipe&)> Set;
  // An empty prompt means the click was refused before a question was asked.
  const char* Prompt;  // the question ("" none)
  const char* Note;
};

TEST_F(Crafting, AutomaticCraftingCases) {
  const AutoCase cases[] = {
      {"a weapon upgrade", [](Crafting&, ComPosRecipe& r) { r.ProductId = 11205; }, "", "此装备无法自动合成"},
      {"a practice product",
       [](Crafting& t, ComPosRecipe& r) {
         // The skill stands in the third entry here and in the first or sixth elsewhere; it is
         // found by group and kind, not by position.
         r.ProductId = 61262;
         t.role->FAdvancedSkills[2] = {1, 8, 10};
       },
       "目前身上有1份原料可以练习「row」，你是否要自动逐一练习？", ""},
      {"a scan list", [](Crafting& t, ComPosRecipe&) { t.scan = true; }, "你是否要系统自动帮你逐一合成？", ""},
      {"a missing attribute skill",
       [](Crafting&, ComPosRecipe& r) {
         r.SeriesCode = 190011;
         r.NeedSkillLevel = 5;
       },
       "", "技能不足"},
  };
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Carry(kMaterial, 2);
    ComPosRecipe r = base;
    scan = false;
    c.Set(*this, r);
    TMib_ComChooseForm2& form = Open(r);
    form.ScanMode = scan ? 1 : 0;
    form.AutoCraftClick();
    EXPECT_EQ(dialog.Prompt, c.Prompt);
    EXPECT_EQ(LastNote(), c.Note);
    // The question is left unanswered, so even the accepted cases must not have sent a request.
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(Crafting, PracticeRepetitionsSetTheWorkKind) {
  Carry(kMaterial, 4);
  ComPosRecipe r = base;
  r.ProductId = 61262;  // sword forging, group 1
  role->FAdvancedSkills[5] = {1, 8, 10};
  TMib_ComChooseForm2& form = Open(r);
  form.AutoCraftClick();
  dialog.Confirm();
  // The yes starts the first practice at once, without waiting for the work cursor to end.
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(role->WorkKind, 105);
  EXPECT_EQ(form.AutoMode, 1);
}

// The server refuses a craft of the repetition for level or materials
// (result 41): the repetition stops, the next work cursor's end crafts
// nothing.
TEST_F(Crafting, TheServersRefusalOfACraftStopsTheRepetition) {
  Carry(kMaterial, 4);
  TMib_ComChooseForm2& form = Open(base);
  form.AutoCraftClick();
  dialog.Confirm();
  ASSERT_EQ(form.AutoMode, 1);
  sent.clear();
  Tqm_StageCtrl stage{&sender};
  // The byte 0x29 is 41, the result code of the refusal.
  stage.Dispatch(0x1A, std::string(1, '\x29'));
  EXPECT_EQ(LastNote(), "等级或原料不够,无法合成");
  EXPECT_EQ(form.AutoMode, 0);
  // Moves the last craft back and leaves all four materials in place, so neither the spacing nor a
  // shortage can explain why nothing is sent; only the stopped repetition can.
  CraftingView().SetLastCraftTime(qm_NowTime - 5000);
  RunAutoCraftRepeat();
  EXPECT_TRUE(sent.empty());
}

// ---- the recipe information and paging ---------------------------------------------------------

TEST_F(Crafting, RecipeInformationLines) {
  ComPosRecipe r = Recipe(49200, 36001, 500);
  r.SeriesCode = 190061;
  r.NeedSkillLevel = 7;
  r.SecondCode = 210060;
  r.SecondLevel = 3;
  r.OrgMarker = 1;
  r.OrgRank = 2;
  TMib_ComChooseForm2& form = Open(r);
  const std::vector<std::string> expected = {"3 级", "需要原料: 金钱x500", "需要技能: 炼铁 7",
                                             "          进阶炼铁(日)3", "组织位阶: 2"};
  EXPECT_EQ(form.MaterialList->Items, expected);
  // Opening a second window destroys the first, so the earlier reference must not be used from
  // here on. With no material, skill or rank, the level is the one line left.
  TMib_ComChooseForm2& other = Open(Recipe(44315));
  EXPECT_EQ(other.MaterialList->Items, std::vector<std::string>{"3 级"});
}

// The recipe table goes with the recipe window, however the window goes:
// closed, the window leaves at the window manager's next tick, and a table
// read again in between (by the furnace, the repair) goes with it.
TEST_F(Crafting, TheRecipeTableGoesWithTheWindow) {
  TMib_ComChooseForm2& form = Open(base);
  form.CloseButton->MouseDown(0, 0, 0);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
  // Called for its effect alone: it makes the module read the table again while the closed window
  // is still waiting to leave.
  CraftingModule::Get().RecipeTable();
  ASSERT_NE(CraftingView().RecipeTable(), nullptr);
  // Stands in for the tick at which the closed window is destroyed, and the table read in between
  // must go with it.
  handler.ResetForms();
  EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
}

TEST_F(Crafting, PagingByFourteen) {
  for (int rows : {14, 15, 256, 300}) {
    SCOPED_TRACE(rows);
    TMib_ComChooseForm2 form;
    for (int i = 0; i < rows; ++i) form.AddRow("r", static_cast<uint16_t>(1000 + i));
    EXPECT_EQ(form.RowCount(), std::min(rows, 256));
    // Rounds up: 14 rows give 1 page, 15 give 2, and 256 give 269 / 14 = 19.
    const int pages = (std::min(rows, 256) + 13) / 14;
    // Thirty steps are more than the 18 needed to reach the last page, so the page must stop
    // there.
    for (int i = 0; i < 30; ++i) form.PageDownClick();
    EXPECT_EQ(form.Page, pages - 1);
    form.RecipeList->ItemIndex = 2;
    form.PageUpClick();
    // A real page change clears the selection, which would otherwise point at a different recipe;
    // with a single page nothing moves and row 2 stays selected.
    EXPECT_EQ(form.RecipeList->ItemIndex, pages > 1 ? -1 : 2);
  }
}

// ---- the equipment category window --------------------------------------------------------------

TEST_F(Crafting, CategoryWindowByTool) {
  struct Row {
    uint16_t Tool;
    uint8_t Mode, FirstKind;
    const char* Label;
    int PickRow;
    uint8_t Picked;
    uint8_t WorkKind;
  } rows[] = {
      {45337, 1, 25, "帽", 2, 20, 0}, {45415, 3, 107, "帽", 2, 109, 0}, {41002, 0, 11, "刀", 5, 18, 8},
      {45417, 4, 101, "刀", 1, 102, 8}, {45246, 2, 23, "戒子", 1, 24, 0}, {45440, 5, 112, "戒子", 1, 113, 0},
  };
  for (const Row& w : rows) {
    SCOPED_TRACE(w.Tool);
    // Reset for each tool, so an 8 can only come from opening the window.
    role->WorkKind = 0;
    TMib_ComChooseForm1 form;
    form.OpenForItem(w.Tool);
    EXPECT_EQ(form.Mode, w.Mode);
    EXPECT_EQ(form.Kind, w.FirstKind);
    EXPECT_EQ(role->WorkKind, w.WorkKind);
    form.RowChosen(w.PickRow);
    EXPECT_EQ(form.Kind, w.Picked);
  }
  TMib_ComChooseForm1 unknown;
  unknown.OpenForItem(100);
  EXPECT_TRUE(unknown.KindList->Items.empty());
  // For an unknown item no rows are added and the form keeps its kind of 25.
  EXPECT_EQ(unknown.Kind, 25);
}

TEST_F(Crafting, CategoryOkOpensTheRecipesAndCancelClearsTheWorkKind) {
  OpenCraftCategoryWindow(41002);
  ASSERT_NE(CraftingView().CategoryWindow(), nullptr);
  // No row is picked first, so the window hands over the first kind, 11, as the opener of the
  // recipe window.
  CraftingView().CategoryWindow()->ConfirmClick();
  EXPECT_EQ(CraftingView().CategoryWindow(), nullptr);
  ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
  EXPECT_EQ(CraftingView().RecipeWindow()->OpenItem, 11);
  OpenCraftCategoryWindow(45236);
  EXPECT_EQ(role->WorkKind, 8);
  // Leaving by cancel must undo the work kind set on opening and free the recipe table.
  CraftingView().CategoryWindow()->CancelClick();
  EXPECT_EQ(role->WorkKind, 0);
  EXPECT_EQ(CraftingView().RecipeTable(), nullptr);
}

// ---- the multi-tool's lists ------------------------------------------------------------

TEST_F(Crafting, MultiToolListsLeadToWorkComposeOrACraftingWindow) {
  struct Row {
    int Occupation, Row;
    // Both window outcomes also send the compose request, so they are checked like a compose with
    // a window on top.
    int What;  // 0 nothing, 1 work, 2 compose, 3 category window, 4 recipe window
    uint16_t Tool;
  } rows[] = {
      {1, 1, 1, 45010}, {1, 2, 0, 0},     {2, 1, 4, 45011}, {2, 2, 2, 45012}, {3, 1, 0, 0},
      {3, 2, 2, 45009}, {4, 1, 3, 45006}, {5, 1, 0, 0},     {6, 1, 1, 45007}, {7, 1, 2, 45013},
      {8, 1, 2, 45013}, {9, 1, 1, 45014}, {10, 2, 1, 45002}, {11, 2, 2, 45004},
  };
  for (const Row& w : rows) {
    SCOPED_TRACE(std::to_string(w.Occupation) + "." + std::to_string(w.Row));
    TearDown();
    SetUp();
    Carry(kMultiTool, 1);  // the multi-tool stands in the third container
    // A right press on it in the inventory window uses it.
    Tqm_ItemForm& inventory = ItemsView().PlaceInventory(std::make_unique<Tqm_ItemForm>());
    // Shows the third container, where the multi-tool landed, so that the first slot is the one to
    // press.
    inventory.Value = 3;
    inventory.ItemSlots[0]->RightMouseDown(0, 0, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "职业种类");
    ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 11u);
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[6], "炼铁");
    // Choices count from 1 while Lines() counts from 0: occupation 7 is the text at index 6.
    NpcTalkView().TextWindow()->OnSelect()(w.Occupation);
    ASSERT_EQ(sent.size(), 1u);  // the multi-tool is used
    EXPECT_EQ(Hex(sent[0]).substr(0, 2), "0b");
    // Drops the request for using the multi-tool, so the checks below see only what the second
    // choice sends.
    sent.clear();
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "工具种类");
    NpcTalkView().TextWindow()->OnSelect()(w.Row);
    // The tool id goes low byte first: 45012 is 0xAFD4 and gives 5f d4 af 00 00 3c.
    const std::string tool = Hex(std::string{char(0x5F), char(w.Tool & 0xFF), char(w.Tool >> 8), 0, 0, 60});
    switch (w.What) {
      case 0: EXPECT_TRUE(sent.empty()); break;
      case 1:
        EXPECT_TRUE(sent.empty());
        // Plain work sends nothing yet; the role just remembers the tool.
        EXPECT_EQ(role->FWorkToolId, w.Tool);
        break;
      case 2:
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Hex(sent[0]), tool);
        EXPECT_EQ(role->FComposeItem, w.Tool);
        break;
      default:
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Hex(sent[0]), tool);
        EXPECT_EQ(role->FComposeItem, w.Tool);
        if (w.What == 3) {
          EXPECT_NE(CraftingView().CategoryWindow(), nullptr);
        } else {
          ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
          EXPECT_EQ(CraftingView().RecipeWindow()->OpenItem, w.Tool);
        }
    }
  }
}

// ---- the crystal hammer's lists ------------------------------------------------------------

TEST_F(Crafting, CrystalFusionCarriesTheFirstCrystalAndTheHammersSlot) {
  struct Row {
    int Slot;
    // The digits of the first crystal followed by those of the slot: 44080 and 7 give 440807,
    // 44080 and 12 give 4408012. The number has no fixed length.
    int32_t Number;
  } rows[] = {{7, 440807}, {12, 4408012}};
  for (const Row& w : rows) {
    SCOPED_TRACE(w.Slot);
    TearDown();
    SetUp();
    uint16_t position = gamedata::ItemCount;
    // Registers the eleven crystal kinds from 44076 to 44086, all of which the second list has to
    // show.
    for (uint16_t id = 44076; id <= 44086; ++id) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetKind(34);
      r.SetName("crystal" + std::to_string(id));
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
    Carry(44080, 2);
    Carry(44083, 1);
    ShowCrystalList(28, w.Slot);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    // Three crystals are carried but in two kinds, so the first list groups them into two lines
    // with a count.
    ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[0], "crystal44080         X2");
    NpcTalkView().TextWindow()->OnSelect()(1);
    EXPECT_EQ(dialog.Prompt, "确定选择「crystal44080」？");
    dialog.Confirm();
    EXPECT_EQ(NpcTalkView().TextWindow()->ListParam(), w.Number);
    ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 11u);  // every kind, carried or not
    // Choices count from 1, so row 8 is 44076 + 7.
    NpcTalkView().TextWindow()->OnSelect()(8);                   // 44083
    dialog.Confirm();
    ASSERT_FALSE(sent.empty());
    // Both crystals travel low byte first: 44080 is 0xAC30 and 44083 is 0xAC33.
    EXPECT_EQ(Hex(sent.back()), "31 7e 30 ac 33 ac");
    EXPECT_TRUE(NpcTalkView().TextWindow()->RowValues().empty());
  }
}

TEST_F(Crafting, CrystalStrikeSendsTheChosenCrystalAndCancelSendsNothing) {
  uint16_t position = gamedata::ItemCount;
  gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
  r.SetItemId(44077);
  r.SetKind(34);
  r.SetName("crystal");
  gamedata::ItemIdIndex[44077] = position;
  gamedata::ItemCount = position;
  Carry(44077, 1);
  ShowCrystalList(27, 3);
  NpcTalkView().TextWindow()->OnSelect()(1);
  // A refusal keeps the list usable, so the same row can be chosen again below.
  dialog.Cancel();
  EXPECT_TRUE(sent.empty());
  NpcTalkView().TextWindow()->OnSelect()(1);
  dialog.Confirm();
  ASSERT_FALSE(sent.empty());
  // A strike carries one crystal, 44077, which is 0xAC2D.
  EXPECT_EQ(Hex(sent.back()), "31 7d 2d ac");
}

}  // namespace crafting_test
