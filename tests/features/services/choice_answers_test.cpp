// The prize lists' and the pet merchant's rows: the question each row asks,
// and what the answer checks, sends and opens.
#include "features/lists/choice_lists.h"
#include "features/pets/rf_petform.h"
#include "features/trade/mib_store.h"
#include "list_answers_fixture.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "world/rf_pet.h"

namespace choice_answers_test {

using list_answers_test::ListAnswersTest;

// Each case prepares the role, pet, player or link state, opens a local list with ShowChoiceList,
// presses a row and replies to its question. The messages, the last note and the window left open
// are then compared. State is written before the list opens and again in every case, because the
// role, the players and the link outlive a single case.
constexpr uint16_t kScroll = 1001;  // the fixture's medicine stands in for the scroll

class ChoiceAnswersTest : public ListAnswersTest {
 protected:
  // Registers one prize item on top of the base fixture's items. The list finds its name through
  // ItemIdIndex, so the record and the index entry must agree.
  void SetUp() override {
    ListAnswersTest::SetUp();
    const auto at = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemRecords[at].SetItemId(14091);
    gamedata::ItemRecords[at].SetName("玉佩");
    gamedata::ItemIdIndex[14091] = at;
  }
  // Each message's first two bytes; only the code of the use request (the
  // scroll's charge), whose next bytes are the item.
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    // Two characters are one byte in hex and five are two bytes with the blank between: a use
    // request is cut to "0B", a heal request to "97 13".
    for (const std::string& hex : SentHex()) out.push_back(hex.substr(0, hex.rfind("0B", 0) == 0 ? 2 : 5));
    return out;
  }
};

// List 3 sends its row in one message. List 4 first sends the number from its text, then the row:
// text 7 and row 2 give 31 32 07 and 31 34 02. For a marked player, yes on list 3 sends nothing
// and opens the second list, which carries row 2 as its UserValue. Cancelling sends nothing.
TEST_F(ChoiceAnswersTest, PrizeRowsAskThenSendTheirRows) {
  struct Case {
    const char* what;
    uint8_t list;
    std::string text;
    int32_t row;
    uint8_t answer;
    bool marked;
    std::vector<std::string> sent;
    std::string opened;
  };
  const Case cases[] = {
      {"first list", 3, "", 2, 1, false, {"31 32 02"}, ""},
      {"first list, cancelled", 3, "", 2, 0, false, {}, ""},
      {"first list, a marked player", 3, "", 2, 1, true, {}, "list:请选择要兑换的奖品"},
      {"second list", 4, "7", 2, 1, false, {"31 32 07", "31 34 02"}, ""},
      {"second list, cancelled", 4, "7", 2, 0, false, {}, ""},
      {"fixed list", 26, "", 1, 1, false, {"31 32 01", "31 34 01"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    sent.clear();
    players.TitleHolders1 = {};
    if (c.marked) players.TitleHolders1[1] = 7;
    ShowChoiceList(0, c.list, c.text);
    Choose(c.row);
    // Row 2 of list 3 is the one prize here whose item is in the table; the others are asked for
    // with an empty name.
    EXPECT_EQ(yesno.Prompt, c.list == 3 && c.row == 2 ? "确定选择「玉佩」" : "确定选择「」");
    // The question's key is the row plus 30, so row 2 is asked with 32.
    EXPECT_EQ(yesno.IntKey, c.row + 30);
    Answer(c.answer);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(WindowOpened(), c.opened);
    if (c.marked) {
      EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), 2);
    }  // the second list keeps the first list's row
  }
}

// A refused row must not cost a charge, so its note comes with no message at all. An accepted row
// sends the use of the scroll first and its own request after it. Prices are met exactly: 500
// heals and 499 does not, 1000 deposits and 999 does not.
TEST_F(ChoiceAnswersTest, PetCallScrollRowsCheckBeforeTheChargeIsUsed) {
  enum Pet : uint8_t { None, Following, Out, InCare, Full };
  struct Case {
    const char* what;
    int32_t row;
    Pet pet;
    uint32_t money;
    bool carries;
    std::string note;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"buy with all slots taken", 1, Full, 0, false, "你目前拥有的Q宝已达最大数量,无法再雇用!", {}},
      {"buy with a pet along", 1, Following, 0, false, "身上已有一只Q宝,无法再购买,请先寄养", {}},
      {"heal without a pet", 2, None, 500, false, "目前无Q宝跟随,无法使用此指令", {}},
      {"heal a pet that is out", 2, Out, 500, false, "目前Q宝外出,无法治疗", {}},
      {"heal for 499", 2, Following, 499, false, "银两不足,无法使用此功能", {}},
      {"heal for 500", 2, Following, 500, false, "", {"0B", "97 13"}},
      {"deposit a pet with goods", 3, Following, 1000, true, "目前Q宝还有金钱或物品,无法寄养", {}},
      {"deposit for 999", 3, Following, 999, false, "银两不足,无法使用此功能", {}},
      {"deposit", 3, Following, 1000, false, "", {"0B", "97 0A"}},
      {"withdraw with none in care", 4, None, 0, false, "目前无Q宝可供领取", {}},
      {"withdraw with a pet along", 4, Full, 0, false, "身上已有一只Q宝,无法再领取,请先寄养", {}},
      {"withdraw", 4, InCare, 0, false, "", {"0B", "97 09"}},
      {"goods", 5, None, 0, false, "", {"0B", "09 91"}},  // the shop of the pet goods
      {"rest a pet that is out", 6, Out, 100, false, "目前Q宝外出,无法休息", {}},
      {"rest", 6, Following, 100, false, "", {"0B", "97 14"}},
  };
  Trf_Pet figure(men.OwnMan);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    sent.clear();
    // The list's text "3@0" points to this piece, the first slot of the third container, so it is
    // put back for each case.
    role.Bags[2][0] = RoleItemRec{kScroll, 0, 0, 1, 0, 0};
    role.UsedSlots[2] = 1;
    role.FMoney = c.money;
    role.FPets = {};
    role.FPetIndex = 0;
    if (c.pet == Full) role.FPets.fill(RolePetRec{});
    for (RolePetRec& p : role.FPets) p.State = c.pet == Full ? 1 : 0;
    if (c.pet == InCare) role.FPets[2].State = 1;
    // A pet along is told by FPetIndex. InCare leaves it at 0 and only marks the third pet, which
    // makes that pet free to withdraw.
    if (c.pet == Following || c.pet == Out || c.pet == Full) role.FPetIndex = 1;
    figure.Away = c.pet == Out ? 1 : 0;
    men.OwnMan->Pet = c.pet == None ? nullptr : &figure;
    PetsView().ArrangePetBag().Clear();
    if (c.carries) PetsView().ArrangePetBag().Add(1001, 0, 0);
    ShowChoiceList(0, 11, "3@0");
    Choose(c.row);
    Answer(1);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Codes(), c.codes);
  }
  // The figure is local to this test, so the man must not keep a pointer to it.
  men.OwnMan->Pet = nullptr;
}

// The typed name follows the request's code as plain bytes: "Ace" gives 41 63 65 after 13, and
// "Bo" gives 42 6F after the four bytes of the paid change. A blank inside a nickname is refused
// with a note. Over the alternate link the paid row does not even ask.
TEST_F(ChoiceAnswersTest, NameChangeRowsAskAndThePanelSendsTheNewName) {
  struct Case {
    const char* what;
    int32_t row;
    bool alternateLink;
    std::string opened, typed;
    std::vector<std::string> sent;
    std::string note;
  };
  const Case cases[] = {
      {"a nickname", 1, false, "ask:请输入新的外号", "Ace", {"13 41 63 65"}, ""},
      {"a nickname with a blank", 1, false, "ask:请输入新的外号", "A ce", {}, "不正确的新外号"},
      {"a paid name", 2, false, "ask:确定选择「更改名称」(确认后,将扣除游戏点数100点)", "Bo", {"31 3B 76 93 42 6F"}, ""},
      {"a paid name over the alternate link", 2, true, "", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnswers();
    link.AlternateServer = c.alternateLink ? 1 : 0;
    ShowChoiceList(0, 12, "");
    Choose(c.row);
    EXPECT_EQ(WindowOpened(), c.opened);
    if (!c.opened.empty()) {
      ASSERT_TRUE(input.OnAnswer);
      // The handler is moved out before it runs, so the call does not depend on the member it came
      // from.
      auto answer = std::move(input.OnAnswer);
      answer(true, c.typed);
    }
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
  }
  link.AlternateServer = 0;
}

}  // namespace choice_answers_test
