// The command panel's answers to prompts: the auction look-up with its list
// file in a data folder of its own, the hunt, the wish and the record of a
// martial art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "gamedata/item_table.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "support/views/org_view.h"

namespace commandform_prompts_test {

// Each test gets a scratch folder with the list file's subfolder, and three item records appended
// to the global item table, so a look-up runs against a real file and real records. Item notes
// where the added records begin, PutList and ListFile write and read the list, and TearDown blanks
// only the added records.
class PromptAnswersTest : public commandform_test::CommandTableTest {
 protected:
  void SetUp() override {
    CommandTableTest::SetUp();
    folder = test_support::MakeScratchFolder("cmdprompts");
    std::filesystem::create_directories(folder + "/prlfile");
    globals.Set(ShareFolder, folder + "/");
    // This has to come before the first Item call, since Item raises the count; kept any later,
    // the count would already include records of this fixture.
    globals.Keep(gamedata::ItemCount);
    Item("Sword", 5001, 0);
    Item("Bound ring", 5002, 9);
    Item("Sword", 5003, 0);  // a later record of the same name is not the one found
  }
  void TearDown() override {
    // Runs before the base TearDown because the loop needs ItemCount still raised: it blanks from
    // the first added record up to the last one, both included.
    for (uint32_t i = first; i <= gamedata::ItemCount; ++i) gamedata::ItemRecords[i] = {};
    CommandTableTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  void Item(const std::string& name, uint16_t id, uint8_t tradeClass) {
    // The count is raised first and then used as the index, so the newest record sits at ItemCount
    // itself and none added here lands on 0. That lets first use 0 for nothing added yet.
    const uint32_t position = ++gamedata::ItemCount;
    if (first == 0) first = position;
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemRecords[position].SetU8(176, tradeClass);
  }
  std::string ListPath() const { return folder + "/prlfile/LookUpItem.txt"; }
  std::string ListFile() const {
    return test_support::FileText(ListPath());
  }
  // Binary mode keeps the line ends exactly as given, also on Windows, where text mode would alter
  // them. The temporary stream closes at the end of the statement, so the bytes are in the file
  // before the form reads it.
  void PutList(const std::string& bytes) { std::ofstream(ListPath(), std::ios::binary) << bytes; }

  std::string folder;
  uint32_t first = 0;
};

TEST_F(PromptAnswersTest, AuctionLookUpAnswers) {
  const std::string longName(40, 'x');
  struct Case {
    const char* name;
    std::string before;  // the list file ("" none)
    bool ok;
    std::string text;
    std::string note;
    std::vector<std::string> bytes;
    std::string after;  // the list file afterwards
  };
  // The request carries the item id low byte first: 5001 is 0x1389, hence 89 13, and a cancel
  // gives 00 00. Saving the list cuts names to 30 bytes and gives a bare line feed its carriage
  // return, as the 40-byte name shows. A name already listed is matched without regard to case,
  // and the file stays as it was.
  const Case cases[] = {
      {"a new name goes on top", "Shield\r\n" + longName + "\n", true, "Sword", "", {"94 11 89 13"},
       "Sword\r\nShield\r\n" + std::string(30, 'x') + "\r\n"},
      {"the first list", "", true, "Sword", "", {"94 11 89 13"}, "Sword\r\n"},
      {"a name there in another case", "SWORD\r\nShield\r\n", true, "Sword", "", {"94 11 89 13"},
       "SWORD\r\nShield\r\n"},
      {"zero cancels the last look-up", "Shield\r\n", true, " 0 ", "", {"94 11 00 00"}, "Shield\r\n"},
      {"a trailing blank is no item", "Shield\r\n", true, "Sword ", "无此物品", {}, "Shield\r\n"},
      {"an item never auctioned", "", true, "Bound ring", "所查询的物品是不可拍卖的", {}, ""},
      {"nothing typed", "", true, "", "", {}, ""},
      {"cancelled", "", false, "Sword", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    // The file outlives a row, so it is removed first; a row with an empty before then really
    // starts without a list.
    std::filesystem::remove(ListPath());
    if (!c.before.empty()) PutList(c.before);
    form->AuctionLookUpAnswer(c.ok, c.text);
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
    EXPECT_EQ(ListFile(), c.after);
  }
}

TEST_F(PromptAnswersTest, AListThatCannotBeWrittenKeepsTheRequestAndSaysSo) {
  ResetTable();
  std::filesystem::remove_all(folder + "/prlfile");
  form->AuctionLookUpAnswer(true, "Sword");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"94 11 89 13"});
  EXPECT_EQ(WindowOpened(), "missing");  // the warning line
}

TEST_F(PromptAnswersTest, TheAuctionSearchCommandAsksWithTheListOfNames) {
  PutList("Shield\r\n");
  ResetTable();
  role.FMoney = 10000;
  Run(8011);
  ASSERT_NE(DrelTextInputForm, nullptr);
  EXPECT_EQ(DrelTextInputForm->Suggestions, std::vector<std::string>{"Shield"});
  DrelTextInputForm->Editor->SetText("Sword");
  DrelTextInputForm->Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"94 11 89 13"});
  EXPECT_EQ(form->LookUpText, "Sword");
}

TEST_F(PromptAnswersTest, HuntWishAndRecordAnswers) {
  // The hunt request ends with these three values: 48036 is 0xBBA4 and goes out as A4 BB, the word
  // 0x0102 as 02 01, the byte as 03. Before them stands the hunted player's id, 31, as 1F 00 00
  // 00.
  role.BountyItemId = 48036;
  role.BountyItemWord = 0x0102;
  role.BountyItemByte = 3;
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  const Case cases[] = {
      {"hunt a player on line", [this] { form->HuntNameAnswer(true, "阿青"); }, "",
       {"9E 57 1F 00 00 00 A4 BB 02 01 03"}},
      {"hunt oneself", [this] { form->HuntNameAnswer(true, "我"); }, "", {}},
      {"hunt a player off line", [this] { form->HuntNameAnswer(true, "nobody"); }, "nobody不在线上...", {}},
      {"hunt nobody", [this] { form->HuntNameAnswer(true, ""); }, "不在线上...", {}},
      {"hunt cancelled", [this] { form->HuntNameAnswer(false, "阿青"); }, "", {}},
      {"record the art", [this] { form->RecordArtAnswer(true); }, "", {"98 05"}},
      {"record the art answered no", [this] { form->RecordArtAnswer(false); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    c.answer();
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

TEST_F(PromptAnswersTest, AWishArmsItsCursorAndTheLimitReturnsTo16) {
  struct Case {
    const char* name;
    bool ok;
    std::string text;
    std::string kept;  // the target text afterwards ("-" unchanged)
    int32_t cursor;
  };
  const std::string longWish(40, 'w');
  const Case cases[] = {
      {"a wish", true, "平安", "平安", 58},
      {"a long wish keeps 32 bytes", true, longWish, std::string(32, 'w'), 58},
      {"blanks only", true, " \xA1\xA1 ", "-", 0},
      {"cancelled", false, "平安", "-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    form->TargetText.assign(1, '-');
    // Set to 32 beforehand so that the 16 checked below can only come from the answer itself,
    // which has to put it back even when the wish is blank or cancelled.
    input.Editor->SetMaxLength(32);
    form->WishTextAnswer(c.ok, c.text);
    EXPECT_EQ(form->TargetText, c.kept);
    EXPECT_EQ(cursor.PickMode != 0 ? cursor.CurrentCursor : 0, c.cursor);
    EXPECT_EQ(input.Editor->MaxLength, 16);
    EXPECT_TRUE(sent.empty());
  }
}

}  // namespace commandform_prompts_test
