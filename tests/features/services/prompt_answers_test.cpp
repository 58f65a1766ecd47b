// The answers to the late prompts: the prize exchange's bounds, the deity
// lists and their requests, the item and skill choices, the confession wall,
// the tips file and the effect list's rows.
#include <unistd.h>

#include <array>
#include <filesystem>

#include "assistant/effect_manager.h"
#include "base/qm_duration.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/pya_inlay.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/confession_wall.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_module.h"
#include "features/org/qm_maillists.h"
#include "features/services/pya_normalform.h"
#include "gamedata/effect_table.h"
#include "list_answers_fixture.h"
#include "platform/paths.h"
#include "support/generated_tree.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/services_view.h"
#include "ui/valent_notepop.h"

namespace prompt_answers_test {

using list_answers_test::ListAnswersTest;

namespace {

// The five inner pills, at table positions after the fixture's items.
constexpr uint16_t kFirstPill = 37309;
// Entry k is the name of item kFirstPill + k, so 37309 is 金丹 and 37313 is 土丹. Tests number the
// pills 1 to 5, which is why they compute an id as 37308 plus the number.
const char* const kPillNames[5] = {"金丹", "木丹", "水丹", "火丹", "土丹"};

// Writes the low byte first, over bytes already there: 0xBEEF in two bytes becomes EF BE. The
// string is not grown, so it must already reach at + bytes.
void PutLE(std::string& s, size_t at, uint32_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A length-prefixed text at `at` (the length byte may claim more).
void PutText(std::string& s, size_t at, const std::string& text, int claimed = -1) {
  // A negative claim means the true length is stored. A test passes a larger number to build a
  // record whose length byte promises more text than its field holds.
  s[at] = static_cast<char>(claimed >= 0 ? claimed : static_cast<int>(text.size()));
  // Replaces as many bytes as it inserts, so the record keeps its size and the later fields their
  // offsets. That holds only while at + 1 + text.size() stays within the string.
  s.replace(at + 1, text.size(), text);
}

// Builds one rank record. Each text is a length byte followed by its bytes up to the next field: 8
// for the confessor (9..16), 254 for the content (18..271), 8 for the target (273..280) and 250
// for the reply (282..531). Nothing is checked here, so a longer text spills into the next field,
// which is then written over the spill.
std::string RankRecord(int32_t popularity, int32_t id, const std::string& who, const std::string& content,
                       const std::string& target, const std::string& reply, const std::string& title) {
  // Zero filling makes every text that is not written read as length 0, and fixes the record at
  // the size the table loader steps by.
  std::string r(Tqm_MailLists::kMailSize, '\0');
  PutLE(r, 0, static_cast<uint32_t>(popularity), 4);
  PutLE(r, 4, static_cast<uint32_t>(id), 4);
  PutText(r, 8, who);
  PutText(r, 17, content);
  PutText(r, 272, target);
  PutText(r, 281, reply);
  PutText(r, 532, title);
  return r;
}

// Builds one record of the confession list, which is laid out differently from a rank record: the
// id comes first, the confessor has 12 bytes (5..16), the target 8 (18..25), and the cheers are a
// 16-bit number at 26.
std::string ListRecord(int32_t id, const std::string& who, const std::string& target, uint16_t cheers) {
  std::string r(Tqm_MailLists::kNoteSize, '\0');
  PutLE(r, 0, static_cast<uint32_t>(id), 4);
  PutText(r, 4, who);
  PutText(r, 17, target);
  PutLE(r, 26, cheers, 2);
  return r;
}

}  // namespace

// Tests reach an answer in one of two ways: through the window, with Choose followed by
// TypeTagged, AnswerWaiting or Answer, or by calling the answer function directly with values a
// prompt would not let through. Either way the result is read from the last note, the window
// opened and the bytes sent.
class PromptAnswersTest : public ListAnswersTest {
 protected:
  // The base set-up must run first, because the items added here go behind those already in the
  // table.
  void SetUp() override {
    ListAnswersTest::SetUp();
    // Handed over before any test writes to them: the prize tests replace ExchangeList, and the
    // effect test sets the clock and the manager pointer.
    globals.Keep(gamedata::ExchangeList, EffectManager, qm_NowTime);
    // Kind 20: carried in the third container, where the tests put them.
    uint16_t position = gamedata::ItemCount;
    // The position is raised before it is used, so the first new record stands at ItemCount + 1
    // and the final position is itself the new count. With 10 items before, the eight new ones
    // take 11 to 18. The id index is filled along with the record, so that a lookup by id finds
    // the same entry.
    const auto add = [&position](uint16_t id, const char* name) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetKind(20);
      r.SetName(name);
      gamedata::ItemIdIndex[id] = position;
    };
    for (uint16_t k = 0; k < 5; ++k) add(static_cast<uint16_t>(kFirstPill + k), kPillNames[k]);
    add(kConfessionItem, "告白信纸");
    add(kConfessionBarItem, "告白禁令");
    add(kCheerToken, "加油券");
    gamedata::ItemCount = position;
  }
  // Opening the confession letter leaves a mail form behind, and the menu test frees it only
  // before a case, not after the last one. The forms go before the base fixture is taken down.
  void TearDown() override {
    OrgView().FreePersonalMailForm();
    OrgView().FreeLoveLetterMailForm();
    ListAnswersTest::TearDown();
  }
  // Run before each case of a table, since one fixture serves the whole loop. A note left over
  // would win in Outcome, and a callback left over would let TypeTagged or AnswerWaiting answer a
  // prompt that the present case never opened.
  void Reset() {
    ResetAnswers();
    log.Notices.clear();
    sent.clear();
    input.OnNumberTagged = nullptr;
    input.OnTextTagged = nullptr;
    input.Prompt.clear();
    waiting.Prompt.clear();
    waiting.IntAnswer = nullptr;
  }
  // The tagged number prompt answered with OK and the value.
  void TypeTagged(int32_t value) {
    // A failed assertion leaves only this helper, not the test that called it, so it mainly keeps
    // an empty callback from being called.
    ASSERT_TRUE(input.OnNumberTagged) << "no tagged prompt is open";
    // The callback is moved out and the prompt cleared before the call. If the answer opens
    // another prompt, that one then survives; clearing afterwards would wipe it.
    auto callback = std::move(input.OnNumberTagged);
    input.OnNumberTagged = nullptr;
    input.Prompt.clear();
    callback(true, value, input.Tag);
  }
  // The countdown dialog answered.
  void AnswerWaiting(uint8_t yes) {
    ASSERT_TRUE(waiting.IntAnswer) << "no question is open";
    auto callback = std::move(waiting.IntAnswer);
    // The key is copied ahead of the call, since an answer that asks a further question may store
    // a new one.
    const int32_t key = waiting.IntKey;
    waiting.IntAnswer = nullptr;
    waiting.Prompt.clear();
    callback(yes, key);
  }
  // A note hides any window, so a case expecting a window also proves that no note was given. The
  // result is empty when neither appeared, which the confession menu test uses to look for a mail
  // form.
  std::string Outcome() const {
    const std::string note = LastNote();
    return note.empty() ? WindowOpened() : "note:" + note;
  }
};

// ---- prize exchange ---------------------------------------------------------------

TEST_F(PromptAnswersTest, PrizeQuantityIsBoundedByPointsRoomAndLoad) {
  // The limit is the smallest of three. Points: 1000 / 300 gives 3. Room: it ends at 400 carried,
  // so 399 leaves 1 and 400 leaves none. Load: 1000 points would pay for 100 of the second prize,
  // but at weight 2 only 25 can be borne. A price of 0 sets no limit by points, leaving 400 - 390
  // = 10.
  const struct {
    const char* name;
    uint16_t points;
    int32_t row;  // 1: 300 points, weightless; 2: 10 points, weight 2; 3: free, weightless
    int32_t carried;
    std::string outcome;
    int32_t most;
  } cases[] = {
      {"points bind", 1000, 1, 396, "ask:请输入要兑换的数量1..3", 3},
      {"room binds", 1000, 1, 399, "ask:请输入要兑换的数量1..1", 1},
      {"no room", 1000, 1, 400, "note:空间或负重不足", 0},
      {"too few points", 299, 1, 0, "note:兑换点数不足", 0},
      {"load binds", 1000, 2, 0, "ask:请输入要兑换的数量1..25", 25},
      {"a free prize is bound by the room", 0, 3, 390, "ask:请输入要兑换的数量1..10", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    gamedata::ExchangeList = {{1001, 300}, {34001, 10}, {1001, 0}};
    role.ExchangePoints = c.points;
    Carry(c.carried);
    ShowPrizeExchangeList();
    // All three prizes are listed whatever the points, even with 0; a prize out of reach is
    // refused only when its row is chosen.
    ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 3u);
    Choose(c.row);
    EXPECT_EQ(Outcome(), c.outcome);
    // A most of 0 marks the refused cases, where no number prompt exists to look at.
    if (c.most == 0) continue;
    // The row travels in the prompt's tag and comes back with the typed number, which is how the
    // answer knows the prize.
    EXPECT_EQ(input.Tag, c.row);
    EXPECT_EQ(input.Editor->MaxValue, c.most);
    EXPECT_TRUE(SentHex().empty());
  }
}

// Calls the answer directly, past the prompt's own limits. The request ends in the row and the
// quantity, each 16 bits with the low byte first: 01 00 and 03 00. Row 1 costs 300, so 3 come to
// 900 of the 1000 points, while 4 would need 1200 and are refused.
TEST_F(PromptAnswersTest, PrizeQuantityAnswers) {
  const struct {
    const char* name;
    int32_t row, value;
    std::string note;
    std::vector<std::string> bytes;
  } cases[] = {
      {"three of the first", 1, 3, "", {"31 C5 01 00 03 00"}},
      {"nothing typed", 1, -1, "物品信息有误", {}},
      {"zero", 1, 0, "物品信息有误", {}},
      {"a row past the list", 4, 1, "物品信息有误", {}},
      // More than the points pay for (they may have dropped while the prompt
      // was open) sends nothing.
      {"more than the points", 1, 4, "兑换点数不足", {}},
      {"a prize the table does not know", 3, 1, "物品信息有误", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    gamedata::ExchangeList = {{1001, 300}, {34001, 0}, {999, 1}};
    role.ExchangePoints = 1000;
    PrizeQuantityEntered(true, c.value, c.row);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
  // A cancelled prompt stays silent even though row and quantity are both valid: no request and no
  // note.
  Reset();
  gamedata::ExchangeList = {{1001, 300}};
  PrizeQuantityEntered(false, 1, 1);
  EXPECT_TRUE(SentHex().empty());
  EXPECT_EQ(LastNote(), "");
}

// The answer sends the quantity the prompt took: room filled while the
// prompt was open is the server's to judge, not a reason to refuse.
TEST_F(PromptAnswersTest, PrizeQuantityTypedIsSentAsTyped) {
  gamedata::ExchangeList = {{1001, 300}};
  role.ExchangePoints = 1000;
  Carry(396);
  ShowPrizeExchangeList();
  Choose(1);
  ASSERT_EQ(Outcome(), "ask:请输入要兑换的数量1..3");
  // With 400 carried, choosing the row afresh would be refused for lack of room. The open prompt
  // keeps its earlier bound of 3, and the answer does not measure the room again.
  Carry(400);
  TypeTagged(3);
  EXPECT_EQ(LastNote(), "");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 C5 01 00 03 00"}));
}

// The row is filled with spaces to 24 bytes so that the points end in one column: 6 bytes of name,
// 15 spaces and 3 digits. When name and points already exceed that, as with 20 + 5 = 25, they are
// joined without a space and nothing is cut.
TEST_F(PromptAnswersTest, PrizeRowsEndTheirPointsUnderTheHeader) {
  EXPECT_EQ(PrizeRowText("金创药", 300), "金创药" + std::string(15, ' ') + "300");
  EXPECT_EQ(PrizeRowText("金创药", 300).size(), 24u);
  const std::string twenty(20, 'n');
  EXPECT_EQ(PrizeRowText(twenty, 12345), twenty + "12345");
}

// ---- guardian deities -----------------------------------------------------------------

TEST_F(PromptAnswersTest, DeityListsAndTheirRequests) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::vector<std::string> lines;
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  // Filled from within each case, because the loop empties the slots first and the opening case
  // needs them empty. In order the values show up as the deity, its level, its devotion and its
  // flowers; the last is above zero for the one that is away. Index 0 here is slot 1 in the
  // requests.
  const auto homeAndAway = [] {
    ListsView().DeitySlotToFill(0) = {1, 3, 40, 2, 1.5};  // entrusted
    ListsView().DeitySlotToFill(1) = {4, 10, 90, 4, 0};
  };
  const std::vector<Case> cases = {
      {"devotion list without deities", [] { ShowDeityDevotionList(); }, {}, [] {}, "", {}},
      {"devotion",
       [&] {
         homeAndAway();
         ShowDeityDevotionList();
       },
       {"二郎神    40/100", "雷震子    90/100"},
       [&] { Choose(2); },
       "",
       {"31 AC A4 91 02"}},
      {"level at the cap",
       [&] {
         homeAndAway();
         ShowDeityLevelList();
       },
       {"二郎神    3/10", "雷震子    10/10"},
       [&] { Choose(2); },
       "守护神等级已达上限",
       {}},
      {"level",
       [&] {
         homeAndAway();
         ShowDeityLevelList();
       },
       {"二郎神    3/10", "雷震子    10/10"},
       [&] { Choose(1); },
       "",
       {"31 AC DA 91 01"}},
      {"flowers of the current slot",
       [&] {
         homeAndAway();
         // Overrides the slot 1 that the loop sets before opening. The list then shows the 4
         // flowers of slot 2, not the 2 of slot 1, and the request names slot 2.
         ListsView().SetCurrentDeitySlot(2);
         ShowChoiceList(0, 33, "");
       },
       {"供花值:4/9" + std::string(10, ' ')},
       [&] { Choose(1); },
       "",
       {"31 8E 41 91 02"}},
      {"entrust lists the deity at home",
       [&] {
         homeAndAway();
         ShowChoiceList(0, 34, "");
       },
       {"雷震子" + std::string(14, ' ')},
       [&] {
         // Row 1 is slot 2 here, since the entrusted deity is left out of the list. The request
         // must carry the slot, 02, and not the row number. It goes out only after the question is
         // answered with yes.
         Choose(1);
         Answer(1);
       },
       "",
       {"31 94 01 02"}},
      {"recall lists the entrusted one",
       [&] {
         homeAndAway();
         ShowChoiceList(0, 35, "");
       },
       {"二郎神" + std::string(14, ' ')},
       [&] {
         // The reverse of the entrust list: only the deity that is away appears, so row 1 is slot
         // 1.
         Choose(1);
         Answer(1);
       },
       "",
       {"31 94 02 01"}},
      {"send away cancelled",
       [&] {
         homeAndAway();
         ShowChoiceList(0, 36, "");
       },
       {"雷震子" + std::string(14, ' ')},
       [&] {
         // Choosing alone must send nothing; with the question declined the request never goes
         // out.
         Choose(1);
         Answer(0);
       },
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Slots and current slot are set back before open runs, as open may set either of them for its
    // own case.
    ListsView().ClearDeitySlots();
    ListsView().SetCurrentDeitySlot(1);
    c.open();
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), c.lines);
    // An empty list still opens with its title and header. The devotion list is the one case
    // without lines, so the texts below are its own.
    if (c.lines.empty()) {
      EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "请选择守护神");
      EXPECT_EQ(NpcTalkView().TextWindow()->Header(), " 守护神    虔诚度");
    }
    c.answer();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

// ---- item and skill choices ----------------------------------------------------------

TEST_F(PromptAnswersTest, AncientWeaponAttributes) {
  // Row 1 stands for the first attribute of the weapon record and row 2 for the second. Level 9
  // may still be raised, 10 may not, and 0 counts as not set. The request holds the instance word
  // 0x0304 as 04 03 and ends in the attribute's kind, 05 for row 1. Row 0 marks the case where no
  // list opens.
  const struct {
    const char* name;
    uint16_t weapon;
    uint8_t level1, level2;
    int32_t row;
    std::string note;
    std::vector<std::string> bytes;
  } cases[] = {
      {"not an ancient weapon", 11001, 9, 9, 0, "尚未装备上古武器", {}},
      {"level 9 is raised", 11180, 9, 10, 1, "", {"31 72 04 03 41 AC 05"}},
      {"level 10 is the cap", 11180, 9, 10, 2, "该属性等级已达上限", {}},
      {"not set", 18124, 0, 1, 1, "尚未设定武器属性", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ItemsView().ClearWeaponRecords();
    // The record sits at index 3 and shares the word 0x0304 with the weapon worn below, so it has
    // to be found by that word and not by its position.
    ItemsView().SetWeaponRecord(
        3, {.Word = 0x0304, .ItemId = c.weapon, .Kind1 = 5, .Value1 = c.level1, .Kind2 = 6, .Value2 = c.level2});
    role.Equip[5] = {c.weapon, 0x0304, 2, 0};
    ShowAncientWeaponAttrList();
    if (c.row == 0) {
      EXPECT_EQ(WindowOpened(), "");
    } else {
      EXPECT_EQ(WindowOpened(), "list:上古武器属性");
      EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
      Choose(c.row);
    }
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
  // The weapon the handler finds by its instance word has no record: nothing
  // can name the attribute, so nothing goes out.
  Reset();
  ItemsView().ClearWeaponRecords();
  // The item id is the same as that of the weapon worn and only the word differs, which shows that
  // an equal id is not enough for a match.
  ItemsView().SetWeaponRecord(0, {.Word = 0x0999, .ItemId = 11180, .Kind1 = 5, .Value1 = 1, .Kind2 = 6, .Value2 = 1});
  role.Equip[5] = {11180, 0x0304, 2, 0};
  ShowAncientWeaponAttrList();
  Choose(1);
  EXPECT_TRUE(SentHex().empty());
}

TEST_F(PromptAnswersTest, PillConversionSkipsTheCarriedPill) {
  // The list leaves out the pill already carried, so rows from that pill on are one behind the
  // pill numbers. With the third carried the rows are pills 1, 2, 4 and 5: row 2 sends 02, row 3
  // sends 04 and row 4 sends 05. With none carried, row 3 is simply 03.
  const struct {
    const char* name;
    int32_t carried;  // 1..5, 0 none
    int32_t before;   // ListParam left by an earlier list
    int32_t row;
    std::vector<std::string> bytes;
  } cases[] = {
      {"row 3 past the carried third", 3, -1, 3, {"31 AF 07 04"}},
      {"row 2 before it", 3, -1, 2, {"31 AF 07 02"}},
      {"the last row", 3, -1, 4, {"31 AF 07 05"}},
      {"no pill carried, an earlier list's number", 0, 2, 3, {"31 AF 07 03"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    if (c.carried) {
      role.Bags[2][0] = RoleItemRec{static_cast<uint16_t>(37308 + c.carried), 0, 0, 1, 0, 0};
      role.UsedSlots[2] = 1;
      role.ItemCounts[2] = 1;
    }
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    // Seeds a number as an earlier list would leave it. Filling has to overwrite it, with 0 too
    // when no pill is carried; a 2 left standing would turn row 3 into pill 4.
    f.SetListParam(c.before);
    FillInnerPillConvertList(f);
    f.ShowMode(TDrel_Form::kTextPage);
    // The form's ListParam holds the number of the pill left out, and the handler shifts the
    // chosen row by it.
    EXPECT_EQ(f.ListParam(), c.carried);
    EXPECT_EQ(f.Lines().size(), c.carried ? 4u : 5u);
    Choose(c.row);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

// Rows count from 1 while the items behind them are stored from 0, so item 0 belongs to row 1.
// Numbers go out low byte first: 11001 is F9 2A, the ListParam 37159 is 27 91 and the user value
// 40001 is 41 9C.
TEST_F(PromptAnswersTest, ChoiceRequests) {
  struct Case {
    const char* name;
    std::function<void(TDrel_Form&)> answer;
    std::string question;
    std::vector<std::string> bytes;
  };
  const std::vector<Case> cases = {
      {"equipment upgrade",
       [](TDrel_Form& f) {
         f.SetListParam(37159);
         // The three values of the row follow the ListParam in the request: F9 2A for the item, 20
         // 01 for the word 0x0120, then 03.
         f.SetItemRow(0, {11001, 0x0120, 3});
         EquipChoiceChosen(f, 1);
       },
       "确定选择「长剑」？", {"A3 15 27 91 F9 2A 20 01 03"}},
      {"group item", [](TDrel_Form& f) {
         f.SetRowItem(1, {11001, 0x0203, 4});
         GroupItemChosen(f, 2);
       }, "", {"9F 36 F9 2A 03 02 04"}},
      {"group item of word 1000 is ignored", [](TDrel_Form& f) {
         f.SetRowItem(0, {11001, 1000, 4});
         GroupItemChosen(f, 1);
       }, "", {}},
      {"inner pill", [](TDrel_Form& f) { InnerPillChosen(f, 5); }, "", {"31 AF 01 05"}},
      {"token query", [](TDrel_Form& f) { TokenQueryChosen(f, 2); }, "", {"31 BD 02"}},
      {"item exchange", [](TDrel_Form& f) {
         f.SetUserValue(40001);
         ItemExchangeChosen(f, 2);
       }, "", {"A2 33 41 9C 02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    c.answer(f);
    // Only the equipment upgrade asks before it sends; the other choices send at once or not at
    // all.
    if (!c.question.empty()) {
      EXPECT_EQ(WindowOpened(), "yesno:" + c.question);
      Answer(1);
    }
    EXPECT_EQ(SentHex(), c.bytes);
  }
  EXPECT_EQ(TrueMartialText(2), "每10点增加角色爆击率1%");
  EXPECT_EQ(TrueMartialText(7), "");
}

// The true-martial list explains the hovered row below itself.
TEST_F(PromptAnswersTest, TrueMartialHoverDrawsTheRowsExplanation) {
  // Earlier drawing is dropped, so the single text counted below must come from these three
  // hovers. Row 7 has no explanation and -1 is no row; both must draw nothing.
  canvas.calls.clear();
  TrueMartialHover(5);
  TrueMartialHover(7);
  TrueMartialHover(-1);
  const std::vector<widget_test::Call> texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "每10点增加自修所获得的熟练度+1");
  EXPECT_EQ(texts[0].x, 333);
  EXPECT_EQ(texts[0].y, 320);
  EXPECT_EQ(texts[0].textColor, 0x001F);
}

// The weapon work menu: row 1 the recipe choice of item 201 with the arrow
// cursor (kept for the next frame), row 2 a new inlay window of kind 2.
TEST_F(PromptAnswersTest, WeaponWorkMenuOpensTheRecipeChoiceOrTheInlayWindow) {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  // A cursor other than 0 is set first, so that row 3 leaving it alone and row 1 changing it can
  // both be seen. Row 3 comes first, while neither window exists yet.
  cursor.ChangeCursor(5);
  WeaponWorkMenuChosen(f, 3);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  EXPECT_EQ(ItemsView().InlayWindow(), nullptr);
  EXPECT_EQ(cursor.CurrentCursor, 5);
  WeaponWorkMenuChosen(f, 1);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  ASSERT_NE(CraftingView().RecipeWindow(), nullptr);
  EXPECT_EQ(CraftingView().RecipeWindow()->OpenItem, 201);
  EXPECT_GE(handler.RestoreList.IndexOf(CraftingView().RecipeWindow()), 0);
  WeaponWorkMenuChosen(f, 2);
  ASSERT_NE(ItemsView().InlayWindow(), nullptr);
  EXPECT_EQ(ItemsView().InlayWindow()->Kind, 2);
  // Both windows are closed by hand, as this class's TearDown frees only the two mail forms.
  CloseInlayForm();
  CraftingView().FreeRecipeWindow();
}

// ---- confession wall ------------------------------------------------------------------

TEST_F(PromptAnswersTest, ConfessionTextWrapsAt25Bytes) {
  // Lengths are in bytes: the heading takes 6, so 60 letters make 66 = 25 + 25 + 16. In the second
  // case 中 begins on byte 25, and the line grows to 26 so as not to split the character. Text of
  // exactly 25 bytes gives no empty line after it, and a lead byte with nothing behind it must not
  // make the wrap reach past the end.
  const struct {
    const char* name;
    std::string text;
    std::vector<size_t> lengths;
  } cases[] = {
      {"60 single bytes after the heading", "内容：" + std::string(60, 'a'), {25, 25, 16}},
      {"a double-byte character over the 25th byte", "内容：" + std::string(18, 'a') + "中" + "b", {26, 1}},
      {"exactly 25", std::string(25, 'a'), {25}},
      {"empty", "", {}},
      {"a lead byte at the very end", std::string(24, 'a') + "\xD6", {25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<size_t> lengths;
    std::string joined;
    for (const std::string& l : WrapConfessionText(c.text)) {
      lengths.push_back(l.size());
      joined += l;
    }
    EXPECT_EQ(lengths, c.lengths);
    // Joining the lines must give back the text byte for byte, so wrapping neither drops nor adds
    // anything.
    EXPECT_EQ(joined, c.text);
  }
}

TEST_F(PromptAnswersTest, ConfessionRecordsKeepTheirFields) {
  std::string rank = RankRecord(77, 5, "阿青", "hello", "小红", "", "情书");
  rank[8] = static_cast<char>(200);  // a name length past its 8-byte field
  // Fills all 8 bytes of the name field, leaving no zero to stop at. The reader must cut the
  // claimed 200 to the field, or the name would run on into the content.
  rank.replace(9, 8, "ABCDEFGH");
  OrgModule::Get().LoadMailTable(rank);
  const ConfessionRankRec r = ConfessionRankAt(0);
  EXPECT_EQ(r.Popularity, 77);
  EXPECT_EQ(r.Id, 5);
  EXPECT_EQ(r.Confessor, "ABCDEFGH");
  EXPECT_EQ(r.Target, "小红");
  EXPECT_EQ(r.Title, "情书");
  // No reply: no reply heading.
  EXPECT_EQ(ConfessionPopLines(r),
            (std::vector<std::string>{"", "告白者：ABCDEFGH", "对象 ： 小红", "标题：情书", "内容：hello", ""}));
  ConfessionRankRec replied = r;
  replied.Reply = "ok";
  // With a reply, two more lines follow the empty sixth one: the heading with the target's name at
  // index 6, then the reply itself.
  EXPECT_EQ(ConfessionPopLines(replied).back(), "ok");
  EXPECT_EQ(ConfessionPopLines(replied)[6], "小红 的回覆：");
  // An index past the table is answered with an empty record, known by its id 0.
  EXPECT_EQ(ConfessionRankAt(100).Id, 0);
  EXPECT_EQ(ConfessionListAt(1000).Id, 0);
}

TEST_F(PromptAnswersTest, ConfessionMenu) {
  struct Case {
    const char* name;
    std::function<void()> state;
    int32_t row;
    std::string outcome;
    std::vector<std::string> bytes;
    std::vector<std::string> lines;
  };
  // Gives what posting asks for, the confession item and money, so that a refusal in these cases
  // comes from the list and not from the player's means.
  const auto canPost = [this] {
    role.Bags[2][0] = RoleItemRec{kConfessionItem, 0, 0, 1, 0, 0};
    role.UsedSlots[2] = 1;
    role.ItemCounts[2] = 1;
    role.FMoney = 100000;
  };
  // Fills the list with confessors p1, p2 and so on. None of them is 我, the name that makes the
  // menu refuse a second posting, so only the number of entries decides: 998 still opens the
  // letter, 999 is full.
  const auto listed = [](int32_t n) {
    std::string all;
    for (int32_t i = 1; i <= n; ++i) all += ListRecord(1000 + i, JoinText({"p", std::to_string(i)}), "t", 1);
    OrgModule::Get().LoadNoteTable(all);
  };
  const std::vector<Case> cases = {
      {"view without confessions", [] {}, 1, "note:目前没有任何告白", {"31 AA 01"}, {}},
      {"view",
       [] {
         // The target starts at byte 12 and the popularity at byte 23. 阿青 takes 4 bytes and gets 8
         // spaces, while A takes 1 and gets 11.
         OrgModule::Get().LoadMailTable(RankRecord(12, 5, "阿青", "hi", "小红", "", "t") +
                                              RankRecord(3, 6, "A", "x", "B", "", "t"));
       },
       1,
       "list:告白排行榜",
       {"31 AA 01"},
       {"阿青" + std::string(8, ' ') + "小红" + std::string(7, ' ') + "12",
        "A" + std::string(11, ' ') + "B" + std::string(10, ' ') + "3"}},
      {"cheer list shows the last received first",
       [] {
         OrgModule::Get().LoadNoteTable(ListRecord(1, "A", "x", 1) + ListRecord(2, "B", "x", 2) +
                                              ListRecord(3, "C", "x", 3));
       },
       3,
       "list:告白名单",
       {"31 AA 03"},
       {"C" + std::string(11, ' ') + "x" + std::string(10, ' ') + "3",
        "B" + std::string(11, ' ') + "x" + std::string(10, ' ') + "2",
        "A" + std::string(11, ' ') + "x" + std::string(10, ' ') + "1"}},
      {"post with 998 listed",
       [&] {
         canPost();
         listed(998);
       },
       2,
       "mail",
       {},
       {}},
      {"post with 999 listed",
       [&] {
         canPost();
         listed(999);
       },
       2,
       "note:『告白名额已满，请等待有空的名额，再告白。』",
       {},
       {}},
      {"post twice",
       [&] {
         canPost();
         OrgModule::Get().LoadNoteTable(ListRecord(7, "我", "x", 0));
       },
       2,
       "note:您已经告白过了",
       {},
       {}},
      {"post without the item",
       [this] { role.FMoney = 100000; },
       2,
       "note:您的条件不符合，请参考月老的刊登告白教学。",
       {},
       {}},
      {"delete asks", [] {}, 4, "wait:确定要删除告白？ 需要手续费1万两。", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    OrgView().ClearMailLists();
    // A letter left open by an earlier case would otherwise be taken for one opened by this row.
    OrgView().FreeLoveLetterMailForm();
    c.state();
    TDrel_Form& menu = NpcTalkModule::Get().TextWindow();
    for (const char* line : {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}) menu.AddLine(line);
    AttachConfessionMenu(menu);
    menu.ShowMode(TDrel_Form::kTextPage);
    Choose(c.row);
    std::string outcome = Outcome();
    // The mail form does not show in Outcome, so it is looked for only when no note and no window
    // was found. Its title tells the confession letter from another letter.
    if (outcome.empty() && OrgView().LoveLetterMailForm() &&
        OrgView().LoveLetterMailForm()->TitleEditor->Text == kConfessionMailTitle)
      outcome = "mail";
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(SentHex(), c.bytes);
    if (!c.lines.empty()) {
      EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), c.lines);
    }
  }
}

// The fee is 10000, so 10000 is just enough and 9999 is refused. The id 0x01020304 goes out as 04
// 03 02 01. A missing cheer token is reported as having cheered already today.
TEST_F(PromptAnswersTest, CheerAndDeleteAnswers) {
  struct Case {
    const char* name;
    std::function<void()> state;
    std::function<void()> act;
    std::string note;
    std::vector<std::string> bytes;
  };
  const auto token = [this] {
    role.Bags[2][0] = RoleItemRec{kCheerToken, 0, 0, 1, 0, 0};
    role.UsedSlots[2] = 1;
    role.ItemCounts[2] = 1;
  };
  // Shared by the three cheer cases. The question appears even when the token or the fee is
  // lacking; both are judged only after the yes.
  const auto cheerRow = [this] {
    OrgModule::Get().LoadNoteTable(ListRecord(0x01020304, "阿青", "x", 1));
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    ConfessionCheerChosen(f, 1);
    EXPECT_EQ(waiting.Prompt, "确定要为阿青加油？需要手续费1万两");
    AnswerWaiting(1);
  };
  const std::vector<Case> cases = {
      {"cheer", [&] { token(); role.FMoney = 10000; }, cheerRow, "", {"31 AA 05 04 03 02 01"}},
      {"cheer without the token", [this] { role.FMoney = 10000; }, cheerRow, "您今日已经加油过了。", {}},
      {"cheer without the fee", [&] { token(); role.FMoney = 9999; }, cheerRow, "身上金钱不足", {}},
      {"a negative id is not cheered", [&] { token(); role.FMoney = 10000; }, [] { ConfessionCheerConfirmed(true, -3); },
       "", {}},
      {"delete", [this] { role.FMoney = 10000; }, [] { ConfessionDeleteConfirmed(true); }, "", {"31 AA 04"}},
      {"delete without the fee", [this] { role.FMoney = 9999; }, [] { ConfessionDeleteConfirmed(true); },
       "身上金钱不足。", {}},
      {"delete cancelled", [this] { role.FMoney = 10000; }, [] { ConfessionDeleteConfirmed(false); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    OrgView().ClearMailLists();
    c.state();
    c.act();
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

// The hover counts rank entries from 0. The content is wrapped with its heading, so 6 bytes of
// heading leave 19 of the 30 letters on the first content line, at index 4.
TEST_F(PromptAnswersTest, RankHoverShowsTheWholeConfession) {
  OrgModule::Get().LoadMailTable(RankRecord(12, 5, "阿青", std::string(30, 'a'), "小红", "yes", "t"));
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  ASSERT_NE(f.NotePop(), nullptr);
  ConfessionRankHover(f, 0);
  EXPECT_TRUE(f.NotePop()->Visible);
  EXPECT_EQ(f.NotePop()->Left, 460);
  // The pop keeps its line count apart from the lines themselves, and the two have to agree.
  EXPECT_EQ(f.NotePop()->Count, static_cast<int32_t>(f.NotePop()->Lines.size()));
  EXPECT_EQ(f.NotePop()->Lines[4], "内容：" + std::string(19, 'a'));
  ConfessionRankHover(f, 100);
  EXPECT_FALSE(f.NotePop()->Visible);
  ConfessionRankHover(f, 1);  // an empty record: no lines, nothing new shown
  EXPECT_TRUE(f.NotePop()->Lines.empty());
}

// ---- tips --------------------------------------------------------------------------------

namespace {

// The number has 5 bytes (1..5), the title 40 (7..46) and the text starts at 48 behind its length
// byte. titleClaim sets a title length other than the true one.
std::string TipRecord(const std::string& number, const std::string& title, const std::string& text, int titleClaim = -1) {
  std::string r(kTipRecordSize, '\0');
  PutText(r, 0, number);
  PutText(r, 6, title, titleClaim);
  PutText(r, 47, text);
  return r;
}

// The head is 4 bytes, with the number of tips at offset 2. The word before it is filler on which
// no expectation here depends.
std::string TipFile(uint16_t count, const std::string& records) {
  std::string head(4, '\0');
  PutLE(head, 0, 0xBEEF, 2);
  PutLE(head, 2, count, 2);
  return head + records;
}

}  // namespace

TEST_F(PromptAnswersTest, TipFileGivesItsWholeRecords) {
  const std::string a = TipRecord("3", "hello", "page a");
  const std::string b = TipRecord("12", std::string(40, 't'), "", 200);
  // The reader returns the smaller of the claimed count and the whole records present. A count of
  // 3 over two records and a 300-byte remainder gives 2, and a count of 5 over nothing gives 0.
  const struct {
    const char* name;
    std::string file;
    size_t tips;
  } cases[] = {
      {"two whole", TipFile(2, a + b), 2},
      {"count above the records", TipFile(3, a + b + a.substr(0, 300)), 2},
      {"records beyond the count", TipFile(1, a + b), 1},
      {"head only", TipFile(5, ""), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadTipFile(c.file).size(), c.tips);
  }
  const std::vector<TipRec> tips = ReadTipFile(TipFile(2, a + b));
  EXPECT_EQ(tips[0].Number, "3");
  EXPECT_EQ(tips[0].Text, "page a");
  EXPECT_EQ(tips[1].Title, std::string(40, 't'));  // the claimed 200 cut to the field
  // The row is filled up to 37 bytes: 7 for the number, the dot and the title, then 30 spaces.
  EXPECT_EQ(TipRowText(tips[0]), "3.hello" + std::string(30, ' '));
  // Three bytes cannot hold the 4-byte head. That raises an error, unlike a file that merely has
  // too few records.
  EXPECT_THROW(ReadTipFile(std::string(3, '\0')), TFieldError);
}

// The sample tips beside the program: read once, one row each, and a tip
// without text opens no page (but closes the one open).
TEST_F(PromptAnswersTest, SampleTipsAreReadOnceAndOpenTheirPages) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string root =
      (std::filesystem::temp_directory_path() / JoinText({"falrenne_tips_", std::to_string(::getpid())})).string();
  test_support::LinkAllFamilies(root);
  const std::string savedFolder = platform::ProgramFolder();
  platform::SetProgramFolder(root);
  EXPECT_EQ(LoadTips(), 4);
  // With the files gone, the second 4 can only come from the tips already in memory.
  std::filesystem::remove_all(root);
  EXPECT_EQ(LoadTips(), 4) << "kept once read";
  ShowTipList();
  EXPECT_EQ(WindowOpened(), "list:小精灵的游戏小秘诀");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 4u);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[0], TipRowText(ListsView().CommandTips()[0]));
  Choose(1);
  ASSERT_NE(ServicesView().PyaNormalForm(), nullptr);
  EXPECT_EQ(ServicesView().PyaNormalForm()->MainBlock.Text, ListsView().CommandTips()[0].Text);
  // The page stands at (280, 112), 316 wide and 288 high, its close button
  // inside it.
  const TPya_NormalForm* page = ServicesView().PyaNormalForm();
  EXPECT_EQ((std::array<int32_t, 4>{page->Left, page->Top, page->Width, page->Height}),
            (std::array<int32_t, 4>{280, 112, 316, 288}));
  EXPECT_LE(page->CloseButton->Left + page->CloseButton->Width, page->Width);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown()) << "the list stays open";
  // The fourth sample tip has no text: choosing it closes the page that row 1 opened and opens
  // none in its place.
  Choose(4);
  EXPECT_EQ(ServicesView().PyaNormalForm(), nullptr);
  platform::SetProgramFolder(savedFolder);
}

// ---- the effect list ------------------------------------------------------------------

TEST_F(PromptAnswersTest, EffectRowsAndPillDurations) {
  // The name is filled to 16 bytes before the duration, 7 + 9 here. A name of 18 bytes is joined
  // without a space, and one of 21 bytes yields no row at all.
  EXPECT_EQ(EffectRowText("1234567", 1000), "1234567" + std::string(9, ' ') + DurationText(1000, true));
  EXPECT_EQ(EffectRowText(std::string(18, 'x'), 1000), std::string(18, 'x') + DurationText(1000, true));
  EXPECT_EQ(EffectRowText(std::string(21, 'x'), 1000), "");
  // What remains is cut to whole seconds: 3600000 - 100400 = 3499600 ms is shown as 3499000. At
  // exactly 0 left the row disappears.
  const struct {
    const char* name;
    uint32_t elapsedMs;
    int32_t seconds;
    std::vector<std::string> rows;
  } cases[] = {
      {"100 s of 3600", 100000, 3600, {EffectRowText("练功丹", 3500000)}},
      {"part of a second is cut", 100400, 3600, {EffectRowText("练功丹", 3499000)}},
      {"just run out", 3600000, 3600, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Later than the longest elapsed time, so that the start below, at least 5000000 - 3600000 =
    // 1400000, does not wrap below zero.
    qm_NowTime = 5000000;
    role.FTimers = {};
    role.FTimers[0].StartEffect(c.seconds);
    // Set after StartEffect, so that the start wanted for the case is the one that stands.
    role.FTimers[0].EffectStart = qm_NowTime - c.elapsedMs;
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    FillEffectList(f);
    EXPECT_EQ(f.Lines(), c.rows);
  }
  Reset();
  // With the pill timers empty, the rows below can come only from the effect manager.
  role.FTimers = {};
  gamedata::EffectRecord haste;
  haste.SetName("加速");
  TEffectManager effects;
  effects.Add(7, 0, 60000, 0, 0, 0, 0, 0, &haste);
  // Bears the same name as the first effect, so a row kept for the removed one would show up as a
  // second 加速.
  effects.Add(8, 0, 60000, 0, 0, 0, 0, 0, &haste);
  effects.Remove(8);  // an emptied slot shows no row
  EffectManager = &effects;
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  FillEffectList(f);
  EXPECT_EQ(f.Lines(), std::vector<std::string>{EffectRowText("加速", 60000)});
  // The manager is a local of this test, so the global pointer must let go of it before the test
  // returns.
  EffectManager = nullptr;
}

// The request carries the id in 16 bits, low byte first, so 5 is 05 00. Cut to that size, 70000
// would become 4464 and name a different entry, hence nothing is sent. A declined question sends
// nothing either.
TEST_F(PromptAnswersTest, LightShadowIdsAbove16BitsAreNotSent) {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  LightShadowDeleteConfirmed(f, true, 70000);
  EXPECT_TRUE(SentHex().empty());
  LightShadowDeleteConfirmed(f, false, 5);
  EXPECT_TRUE(SentHex().empty());
  LightShadowDeleteConfirmed(f, true, 5);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9F 3A 03 05 00"});
}

}  // namespace prompt_answers_test
