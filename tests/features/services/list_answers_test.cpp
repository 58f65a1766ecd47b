// What a chosen row or an answered question does, from the list as its
// opener leaves it: one table of (list state, the player's answer) ->
// (last message-log line, requests sent, window open afterwards).
#include "base/qm_bytes.h"
#include "features/items/qm_iteminfoform.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/wex_kfmanager.h"
#include "list_answers_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "world/qm_factionmanager.h"

namespace list_answers_test {

namespace {

// A goods record of the exchange list: id, pack size, points, stock.
std::string Goods(uint16_t id, uint8_t pack, uint16_t points, uint16_t stock) {
  // Seven bytes with the low byte of each number first: Goods(11001, 1, 30, 5) is F9 2A 01 1E 00
  // 05 00. The string is built from a list of bytes, so the zeros in it are kept.
  return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(pack),
                     static_cast<char>(points & 0xFF), static_cast<char>(points >> 8), static_cast<char>(stock & 0xFF),
                     static_cast<char>(stock >> 8)};
}

// A memory point record: map, x, y.
std::string Point(uint16_t map, uint16_t x, uint16_t y) {
  // Six bytes, low byte first: Point(1000, 5, 6) is E8 03 05 00 06 00. Appending byte by byte
  // keeps the zero bytes, which a C string would stop at.
  std::string s;
  for (uint16_t v : {map, x, y}) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  }
  return s;
}

// A gang member record: rank, name.
std::string Member(uint8_t rank, const std::string& name) {
  // The length byte counts bytes, not characters: a name of two Chinese characters has length 4,
  // as the four name bytes in the expected expel requests show.
  return std::string{static_cast<char>(rank), static_cast<char>(name.size())} + name;
}

// One good for tab 1, the weapon 11001, and one for tab 4, the ore 34001. Each of the two tabs
// therefore has exactly one row, and row 1 means a different item on each.
const std::string kExchangeGoods = Goods(11001, 1, 30, 5) + Goods(34001, 2, 10, 9);

}  // namespace

// One case of a table. Both steps are closures, run only when the case's turn comes, so they act
// on the state ResetAnswers has just restored and not on the state at the time the table was
// built.
struct AnswerRow {
  const char* name;
  std::function<void()> state;   // the list (or prompt) as its opener leaves it
  std::function<void()> answer;  // what the player does
  std::string note;              // the last message-log line ("" none)
  // One hex string per message in the order sent; an empty list demands that nothing was sent.
  std::vector<std::string> bytes;
  // What WindowOpened must report after the answer, in its prefix form; "" means no window or
  // question is left.
  std::string window;
};

// Runs the case tables. Its helpers build lists by hand where a test needs the row answer without
// the service that normally opens the list.
class AnswerTableTest : public ListAnswersTest {
 protected:
  // The tool-group list as the NPC service opens it.
  void ToolGroups() {
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    for (int i = 0; i < 27; ++i) f.AddLine("group");
    // The handlers keep the address of the shared window. They are stored in that same window, so
    // they go when ResetAnswers frees it before the next case.
    TDrel_Form* window = &f;
    f.SetOnHover([window](int32_t index) { DrawToolGroupItems(*window, index); });
    f.SetOnSelect([window](int32_t row) { ToolGroupRowAnswer(*window, row); });
    f.ShowMode(TDrel_Form::kChoiceList);
  }
  // A list of n rows answered by the entry.
  void RowsAnsweredBy(int32_t n, void (*answer)(TDrel_Form&, int32_t)) {
    // The answer function is captured by value, since the stored handler outlives this call.
    // Nothing but the number of rows and the handler matters to these menus, so all rows have the
    // same text.
    TDrel_Form& f = NpcTalkModule::Get().TextWindow();
    for (int i = 0; i < n; ++i) f.AddLine("row");
    TDrel_Form* window = &f;
    f.SetOnSelect([window, answer](int32_t row) { answer(*window, row); });
    f.ShowMode(TDrel_Form::kChoiceList);
  }
  // Runs each case from a fresh state. This overload hides the inherited Run that takes a command
  // number, so tests of this class cannot call that one unqualified.
  void Run(const std::vector<AnswerRow>& rows) {
    for (const AnswerRow& row : rows) {
      SCOPED_TRACE(row.name);
      ResetAnswers();
      row.state();
      // The log and the sent messages are emptied between the two steps. What opening the list
      // writes or sends is thereby left out, and the expectations cover the player's answer alone.
      log.Notices.clear();
      sent.clear();
      row.answer();
      EXPECT_EQ(LastNote(), row.note);
      EXPECT_EQ(SentHex(), row.bytes);
      EXPECT_EQ(WindowOpened(), row.window);
    }
  }
  void Open(int32_t kind, const std::string& text = std::string()) { ShowChoiceList(0, kind, text); }
};

TEST_F(AnswerTableTest, ExchangeCrystalAndToolGroupLists) {
  // The list opens on tab 1, so row 1 is the weapon unless a case switches tabs. A purchase is 31
  // 3E and the item id, low byte first: 11001 is 0x2AF9 and goes out as F9 2A, 34001 is 0x84D1 and
  // goes out as D1 84.
  Run({
      {"an exchange row asks first",
       [&] { Open(13, kExchangeGoods); },
       [&] { Choose(1); },
       "",
       {},
       "yesno:确定购买「长剑」？"},
      {"OK buys the row's item",
       [&] { Open(13, kExchangeGoods); },
       [&] {
         Choose(1);
         Answer(1);
       },
       "",
       {"31 3E F9 2A"},
       ""},
      {"cancel buys nothing",
       [&] { Open(13, kExchangeGoods); },
       [&] {
         Choose(1);
         Answer(0);
       },
       "",
       {},
       ""},
      {"a second answer to rows already bought sends nothing",
       [&] { Open(13, kExchangeGoods); },
       [&] {
         Choose(1);
         // The key must be read before Answer, which hands it to the callback and drops the
         // question. Replaying the answer with the old key stands for a second click on OK; just
         // one purchase may go out.
         const int32_t key = yesno.IntKey;
         Answer(1);
         ExchangePurchaseAnswer(*NpcTalkView().TextWindow(), true, key);
       },
       "",
       {"31 3E F9 2A"},
       ""},
      {"tab 4 buys the raw material",
       [&] {
         Open(13, kExchangeGoods);
         ShowExchangeTab(*NpcTalkView().TextWindow(), 4);
       },
       [&] {
         Choose(1);
         Answer(1);
       },
       "",
       {"31 3E D1 84"},
       ""},
      {"a load one over the maximum is refused",
       [&] {
         // One armour piece of weight 49 against a maximum of 50. The ore weighs 2, so even a
         // single piece brings the load to 51.
         Carry(0, 49);
         Open(13, kExchangeGoods);
         ShowExchangeTab(*NpcTalkView().TextWindow(), 4);
       },
       [&] { Choose(1); },
       "空间或负重不足",
       {},
       ""},
      {"a load exactly at the maximum is asked",
       [&] {
         // The same load with the weapon of weight 1 comes to exactly 50, which is still allowed:
         // the limit is inclusive.
         Carry(0, 49);
         Open(13, kExchangeGoods);
       },
       [&] { Choose(1); },
       "",
       {},
       "yesno:确定购买「长剑」？"},
      {"300 carried items are refused",
       [&] {
         // The medicine weighs nothing, so only the number of pieces can refuse here, and the line
         // speaks of space alone. 300 is already full; the next case shows that 299 leaves room
         // for one.
         Carry(300);
         Open(13, kExchangeGoods);
       },
       [&] { Choose(1); },
       "空间不足",
       {},
       ""},
      {"299 carried items are asked",
       [&] {
         Carry(299);
         Open(13, kExchangeGoods);
       },
       [&] { Choose(1); },
       "",
       {},
       "yesno:确定购买「长剑」？"},
      {"a carried weapon is crystallised",
       [&] {
         // The request repeats the piece's id, word and byte: 11521 is 0x2D01 and gives 01 2D, the
         // word 5 gives 05 00 and the byte 7 gives 07. The piece must lie within UsedSlots to be
         // listed.
         role.Bags[0][0] = RoleItemRec{11521, 5, 7, 1, 0, 0};
         role.UsedSlots[0] = 1;
         Open(10);
       },
       [&] {
         Choose(1);
         Answer(1);
       },
       "",
       {"9B 3E 01 2D 05 00 07"},
       ""},
      {"the crystallising question names the weapon",
       [&] {
         role.Bags[0][0] = RoleItemRec{11521, 5, 7, 1, 0, 0};
         role.UsedSlots[0] = 1;
         Open(10);
       },
       [&] { Choose(1); },
       "",
       {},
       "yesno:确定选择「晶剑」？"},
      {"tool group 1 names its four items",
       [&] { ToolGroups(); },
       [&] { Choose(1); },
       "",
       {},
       "yesno:确定要兑换鱼竿,鱼网,鱼篓,鱼饵?"},
      {"tool group 1 exchanges kind 3",
       [&] { ToolGroups(); },
       [&] {
         // The kind sent in the last byte is the row plus 2: row 1 gives 03 here, and row 27 gives
         // 29, or 1D, in the last case.
         Choose(1);
         Answer(1);
       },
       "",
       {"A3 12 7F E3 00 00 C8 03"},
       ""},
      {"tool group 2 names three items without a trailing comma",
       [&] { ToolGroups(); },
       [&] { Choose(2); },
       "",
       {},
       "yesno:确定要兑换猎弓,猎刀,猎网?"},
      {"tool group 27 exchanges kind 29",
       [&] { ToolGroups(); },
       [&] {
         Choose(27);
         Answer(1);
       },
       "",
       {"A3 12 7F E3 00 00 C8 1D"},
       ""},
  });
}

TEST_F(AnswerTableTest, QuantityPrompts) {
  // Builds a one-row removal list by hand. The row answer reads three parallel lists: the text
  // holds the name, the first value the pieces carried and the second value the item id. They are
  // cleared first so that entry 0 of each belongs to the row.
  auto removal = [&](int32_t count) {
    TDrel_Form& form = NpcTalkModule::Get().TextWindow();
    form.AddLine("金创药");
    form.ClearRowTexts();
    form.AddRowText("金创药");
    form.ClearRowValues();
    form.AddRowValue(count);
    form.ClearRowValues2();
    form.AddRowValue2(1001);
    // The lambda refers to the shared window itself, not to this local name, so it stays valid
    // after the helper returns.
    form.SetOnSelect([&form](int32_t row) { ItemRemovalRowAnswer(form, row); });
    form.ShowMode(TDrel_Form::kTextPage);
  };
  // Feeding has no list row: the answer works from the item in use kept in the form and from the
  // pieces in the bags. ContainerOfItem counts from 1, hence the subtraction for the array index.
  auto feed = [&](int32_t carried) {
    const int c = Tqm_Role::ContainerOfItem(40788) - 1;
    for (int32_t i = 0; i < carried; ++i) role.Bags[c][static_cast<size_t>(i)] = RoleItemRec{40788, 0, 0, 1, 0, 0};
    role.UsedSlots[c] = carried;
    form->UseItemId = 40788;
    form->UseItemWord = 0;
    form->UseItemByte = 0;
  };
  // The upper limits differ. Removal must leave one piece, so 5 carried allow 1..4. Feeding takes
  // all that is carried but no more than 250 at once, so of 300 pieces 250 pass and 251 do not. In
  // the requests id and count are two bytes each, low byte first: 1001 is E9 03 and 250 is FA 00.
  Run({
      {"five pieces offer 1..4", [&] { removal(5); }, [&] { Choose(1); }, "", {},
       "ask:确定选择「金创药」？    请输入数量 1..4"},
      {"four of five are removed", [&] { removal(5); }, [&] { Choose(1); Type(true, 4); }, "",
       {"31 5D E9 03 04 00"}, ""},
      {"all five are refused", [&] { removal(5); }, [&] { Choose(1); Type(true, 5); }, "请输入正确数量", {}, ""},
      {"an empty field is refused", [&] { removal(5); }, [&] { Choose(1); Type(true, -1); }, "请输入正确数量", {},
       ""},
      {"cancel is quiet", [&] { removal(5); }, [&] { Choose(1); Type(false, -1); }, "", {}, ""},
      {"one piece cannot be removed", [&] { removal(1); }, [&] { Choose(1); }, "身上物品数量不可小于1", {}, ""},
      {"feeding what is carried", [&] { feed(5); }, [&] { FeedQuantityAnswer(true, 5); }, "",
       {"9B 40 54 9F 05 00"}, ""},
      {"feeding one more than carried", [&] { feed(5); }, [&] { FeedQuantityAnswer(true, 6); }, "请输入正确数字",
       {}, ""},
      {"feeding 0", [&] { feed(5); }, [&] { FeedQuantityAnswer(true, 0); }, "请输入正确数字", {}, ""},
      {"feeding 250 of 300", [&] { feed(300); }, [&] { FeedQuantityAnswer(true, 250); }, "",
       {"9B 40 54 9F FA 00"}, ""},
      {"feeding 251 of 300", [&] { feed(300); }, [&] { FeedQuantityAnswer(true, 251); }, "请输入正确数字", {}, ""},
      {"the material box's first row lists the carried materials",
       [&] {
         role.Bags[2][0] = RoleItemRec{41060, 0, 0, 1, 0, 0};
         role.UsedSlots[2] = 1;
         Open(22);
       },
       [&] { Choose(1); }, "", {}, "list:请选择要存放的物品"},
      {"the material box's second row opens its contents", [&] { Open(22); }, [&] { Choose(2); }, "", {"31 69"},
       ""},
      {"the deposit asks for 1..the free count",
       [&] {
         // Seven separate pieces in seven slots are counted together into one row. Unlike removal,
         // a deposit may take all of them, so the prompt runs up to 7.
         for (int i = 0; i < 7; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{41060, 0, 0, 1, 0, 0};
         role.UsedSlots[2] = 7;
         Open(21);
       },
       [&] { Choose(1); }, "", {}, "ask:确定选择「铜矿」？  请输入数量 1..7"},
      {"depositing the whole free count",
       [&] {
         // The request carries the id 41060, which is 0xA064, as 64 A0 and then the count as 07
         // 00.
         for (int i = 0; i < 7; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{41060, 0, 0, 1, 0, 0};
         role.UsedSlots[2] = 7;
         Open(21);
       },
       [&] { Choose(1); Type(true, 7); }, "", {"31 6A 00 64 A0 07 00"}, ""},
      {"depositing one more is refused",
       [&] {
         for (int i = 0; i < 7; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{41060, 0, 0, 1, 0, 0};
         role.UsedSlots[2] = 7;
         Open(21);
       },
       [&] { Choose(1); Type(true, 8); }, "请输入正确数字", {}, ""},
      {"cancelling the deposit writes the line too",
       [&] {
         // A cancelled deposit is treated like a wrong number and writes the same line, whereas a
         // cancelled removal stays silent.
         role.Bags[2][0] = RoleItemRec{41060, 0, 0, 1, 0, 0};
         role.UsedSlots[2] = 1;
         Open(21);
       },
       [&] { Choose(1); Type(false, -1); }, "请输入正确数字", {}, ""},
  });
}

TEST_F(AnswerTableTest, PlacesSparringDummiesAndSchools) {
  // Seven records of zeros, 42 bytes. A std::string holds them without stopping at the first zero,
  // and the lambda is called on the spot so that the result can be const.
  const std::string sevenPoints = [] {
    std::string s;
    for (int i = 0; i < 7; ++i) s += Point(0, 0, 0);
    return s;
  }();
  // The own character stands in row 1, the on-line player in row 2 and a member who is off line in
  // row 3, one for each of the three expel cases below.
  const std::string gang = Member(1, "我") + Member(2, "阿青") + Member(3, "远行客");
  // The byte before the points picks the list's purpose: 3 travels at once with 99 20 and the row,
  // 2 asks and then saves with 99 1F and the row. Saving is refused on map 999 and offered on map
  // 1000. In the walking force's menu, travelling is refused on map 2 but not on map 3, while the
  // row for remembering opens its list on map 2 all the same.
  Run({
      {"travel point 7 goes at once", [&] { Open(9, "\x03" + sevenPoints); }, [&] { Choose(7); }, "",
       {"99 20 07"}, ""},
      {"saving a point on map 1000 asks", [&] { scene.MapId = 1000; Open(9, "\x02" + sevenPoints); },
       [&] { Choose(2); }, "", {}, "yesno:您想记忆这个地点吗？"},
      {"saving point 2 on map 1000", [&] { scene.MapId = 1000; Open(9, "\x02" + sevenPoints); },
       [&] { Choose(2); Answer(1); }, "", {"99 1F 02"}, ""},
      {"saving a point on map 999 is refused", [&] { scene.MapId = 999; Open(9, "\x02" + sevenPoints); },
       [&] { Choose(2); }, "无法记忆这个地点", {}, ""},
      {"the walking force's travel row on map 2 is refused", [&] { scene.MapId = 2; Open(8, sevenPoints); },
       [&] { Choose(3); }, "此场景无法使用此物品", {}, ""},
      {"the walking force's remember row on map 2 opens the list", [&] { scene.MapId = 2; Open(8, sevenPoints); },
       [&] { Choose(2); }, "", {}, "list:记忆此地"},
      {"the walking force's travel row on map 3 opens the list", [&] { scene.MapId = 3; Open(8, sevenPoints); },
       [&] { Choose(3); }, "", {}, "list:前往此记忆点"},
      {"another internal force does nothing",
       [&] {
         // Any number other than kWalkingForce will do here: with another internal force in use
         // the menu's rows have no effect.
         role.FSpecialSkills[5] = 1301;
         Open(8, sevenPoints);
       },
       [&] { Choose(3); }, "", {}, ""},
      {"the teleport scroll with a point kept sends nothing", [&] { role.MemoryPoint = 3; },
       [&] { RememberPlaceMenuAnswer(2); }, "", {}, ""},
      {"cancelling the scroll's remember question gives a kept point up",
       [&] { scene.MapId = 1000; Open(9, "\x03" + sevenPoints); Choose(3); },
       [&] { RememberPlaceMenuAnswer(1); Answer(0); RememberPlaceMenuAnswer(2); }, "", {"99 20 00"}, ""},
      {"the teleport scroll's remember row on map 999", [&] { scene.MapId = 999; },
       [&] { RememberPlaceMenuAnswer(1); }, "无法记忆这个地点", {}, ""},
      {"island 3", [&] { Open(17); }, [&] { Choose(3); Answer(1); }, "", {"31 48 03"}, ""},
      {"the third dummy", [&] { Open(2, "12"); }, [&] { Choose(3); }, "", {}, "yesno:确定选择「三级练功木偶」"},
      {"one's own row of the gang list is ignored", [&] { Open(14, gang); }, [&] { Choose(1); }, "", {},
       "list:请选取所要「开除」的帮众"},
      {"a member on the map is expelled by name too", [&] { Open(14, gang); }, [&] { Choose(2); Answer(1); }, "",
       {"50 00 00 00 00 B0 A2 C7 E0"}, "list:请选取所要「开除」的帮众"},
      {"a member off line is expelled by name", [&] { Open(14, gang); }, [&] { Choose(3); Answer(1); }, "",
       {"50 00 00 00 00 D4 B6 D0 D0 BF CD"}, "list:请选取所要「开除」的帮众"},
      {"one's own school cannot be merged with",
       [&] {
         // The row carries the school's number as its object, and the number decides, not the
         // text: both this case and the next show the same name. 120 equals the own school and is
         // refused; 77 differs and is sent as 4D 00 00 00.
         players.Find(7)->Sect = 120;
         TDrel_Form& f = NpcTalkModule::Get().TextWindow();
         f.AddLineObject("自创一派", 120);
         f.SetOnSelect([&f](int32_t row) { MergeSchoolRowAnswer(f, row); });
       },
       [&] { Choose(1); }, "别闹了！", {}, ""},
      {"another school is asked to merge",
       [&] {
         players.Find(7)->Sect = 120;
         TDrel_Form& f = NpcTalkModule::Get().TextWindow();
         f.AddLineObject("自创一派", 77);
         f.SetOnSelect([&f](int32_t row) { MergeSchoolRowAnswer(f, row); });
       },
       [&] { Choose(1); }, "", {"9E 3A 4D 00 00 00"}, ""},
      {"a merge invitation refused", [] {}, [] { MergeInvitationAnswer(false, 0); }, "", {"9E 3B 02"}, ""},
  });
}

TEST_F(AnswerTableTest, TheSeaHeadquarters) {
  // Both hooks are replaced by lambdas that refer to local variables of this test, so the old ones
  // must be back before anything later calls them.
  globals.Keep(OwnOrgHoldsSeaHeadquarters, SceneHooks);
  // Run does not reset this flag or the ship below, so a value set by one case lasts until another
  // case changes it. The feeding case, for instance, still runs with the headquarters not held.
  // Mind this when moving or inserting cases.
  bool holds = true;
  OwnOrgHoldsSeaHeadquarters = [&holds] { return holds; };
  int32_t ship = 0;  // the kind of the own ship at sea
  SceneHooks.OwnShipKind = [&ship] { return ship; };
  // The own character 7 leads organisation 9; member 8 stands in entry 6.
  auto menu = [&] { RowsAnsweredBy(4, SeaHeadquartersMenuAnswer); };
  auto war = [&] { RowsAnsweredBy(3, HeadquartersWarMenuAnswer); };
  // The pointer is taken once for the whole table. ResetAnswers refills the member entries of this
  // organisation before each case, so the changes a case makes to them do not reach the next one.
  Tqm_Organization* org = orgs.FindOrg(9);
  // Rank goes by the position in the member table, counted from 1: entry 7, index 6, may still
  // arrange, and entry 8, index 7, may not. Setting the price asks for the leader but not for
  // holding the headquarters. In the war menu 9E 47 02 joins the attack and 9E 47 01 the defence.
  Run({
      {"an officer arranges", [&] { menu(); }, [&] { Choose(1); }, "", {"A6 02"}, ""},
      {"entry 8 is not an officer",
       [&] {
         // Entry 1 is given to another member first; otherwise the own character would also still
         // be found there as the leader.
         org->Members[0] = {8, 1};
         org->Members[7] = {7, 4};
         menu();
       },
       [&] { Choose(1); }, "组织位阶不够", {}, ""},
      {"entry 7 is", [&] { org->Members[0] = {8, 1}; org->Members[6] = {7, 3}; menu(); }, [&] { Choose(1); }, "",
       {"A6 02"}, ""},
      {"not holding the headquarters, nothing", [&] { holds = false; menu(); }, [&] { Choose(1); }, "", {}, ""},
      {"the feeding", [&] { menu(); }, [&] { Choose(3); }, "", {"A6 04"}, "beast"},
      {"a leader may set the price without the headquarters", [&] { holds = false; menu(); },
       [&] { Choose(4); }, "", {}, "feed price"},
      {"others may not", [&] { org->Members[0] = {8, 1}; menu(); }, [&] { Choose(4); }, "您不是帮主,无法使用此指令",
       {}, ""},
      {"the holders cannot attack", [&] { holds = true; war(); }, [&] { Choose(1); }, "总坛组织人员 无法加入攻方",
       {}, ""},
      {"others attack", [&] { holds = false; war(); }, [&] { Choose(1); }, "", {"9E 47 02"}, ""},
      {"not on a ghost speedboat",
       [&] {
         holds = false;
         // Kind 7 is kept from attacking only: the next case defends with the same ship, and the
         // one after it attacks with kind 8.
         ship = 7;
         war();
       },
       [&] { Choose(1); }, "幽灵快艇不能参战", {}, ""},
      {"a ghost speedboat defends", [&] { ship = 7; war(); }, [&] { Choose(2); }, "", {"9E 47 01"}, ""},
      {"an explosive ship attacks",
       [&] {
         holds = false;
         ship = 8;
         war();
       },
       [&] { Choose(1); }, "", {"9E 47 02"}, ""},
      {"anyone defends", [&] { holds = true; war(); }, [&] { Choose(2); }, "", {"9E 47 01"}, ""},
      {"the third row does nothing", [&] { war(); }, [&] { Choose(3); }, "", {}, ""},
  });
}

TEST_F(AnswerTableTest, Sparring) {
  // Makes the own character the leader of group 7 with the given number of members. The group must
  // be added and named as the own one before OwnGroup can be dereferenced.
  auto lead = [&](int32_t members) {
    Captain();
    groups.AddGroup(7, "队");
    groups.OwnGroupLeader = 7;
    groups.OwnGroup()->MemberCount = members;
  };
  // A single challenge is 9B 14 and a group's 9B 17, each followed by the opponent's number 31 as
  // 1F 00 00 00. The case that withdraws sends the invitation as part of its state, so only the 9B
  // 19 of the withdrawal is counted. Its prompt is not cleared by the press, hence the waiting
  // window is still reported.
  Run({
      {"an empty name", [] {}, [] { SparNameAnswer(true, ""); }, "姓名不可为空白", {}, ""},
      {"cancel", [] {}, [] { SparNameAnswer(false, "阿青"); }, "", {}, ""},
      {"a player not on line", [] {}, [] { SparNameAnswer(true, "无名"); }, "输入名称错误或玩家不在线上", {}, ""},
      {"oneself", [] {}, [] { SparNameAnswer(true, "我"); }, "切磋对象不能是自己", {}, ""},
      {"a merchant's face", [&] { other->Face = 140; }, [] { SparNameAnswer(true, "阿青"); }, "无法与商人进行切磋",
       {}, ""},
      {"face 19 is invited", [] {}, [] { SparNameAnswer(true, "阿青"); }, "", {"9B 14 1F 00 00 00"},
       "wait:等待对方回应中"},
      {"on the life-and-death ground the wait names the card", [&] { scene.MapId = 2807; },
       [] { SparNameAnswer(true, "阿青"); }, "", {"9B 14 1F 00 00 00"}, "wait:等待对方回应中，需扣除一张生死帖"},
      {"a group member who does not lead", [&] { men.OwnMan->Group = 5; }, [] { SparNameAnswer(true, "阿青"); },
       "你不是队长", {}, ""},
      {"a leader of a group of none", [&] { lead(0); }, [] { SparNameAnswer(true, "阿青"); }, "人数不对", {}, ""},
      {"a leader invites as a group", [&] { lead(2); }, [] { SparNameAnswer(true, "阿青"); }, "",
       {"9B 17 1F 00 00 00"}, "wait:等待对方回应中"},
      {"the group wait running out withdraws", [&] { lead(2); SparNameAnswer(true, "阿青"); sent.clear(); },
       [&] { waiting.CancelPressed(); }, "", {"9B 19"}, "wait:等待对方回应中"},
      {"the challenge-card wait withdraws with 2 and 101", [] {}, [] { SparWaitAnswer(0, 2); }, "",
       {"C1 07 02 02 00 00 00 65"}, ""},
      {"the mode list's second row asks for the name", [] {}, [] { SparModeAnswer(2); }, "", {},
       "name:请输入对方姓名"},
  });
}

TEST_F(AnswerTableTest, TreasuresPrizesAndTheThirdRebirth) {
  // Uses left / uses allowed; the fifth treasure is spent.
  const std::string counts("\x00\x03\x00\x03\x00\x03\x00\x03\x03\x03", 10);
  // Two records of four bytes, each starting with an item id: F9 2A is 11001 and D1 84 is 34001.
  // Choosing prize 2 must send the second id.
  const std::string prizes = std::string("\xF9\x2A\x05\x00\xD1\x84\x06\x00", 8);
  // The two treasure lists share one request and one numbering. The first list sends its row as it
  // is, so row 6 gives 06; the third-rebirth list adds 6, so row 1 gives 07 and row 3 gives 09.
  // Its three refusals are found only after the question was answered with OK.
  Run({
      {"treasure row 6", [&] { Open(1, counts); }, [&] { Choose(6); Answer(1); }, "", {"9B 38 06"}, ""},
      {"treasure row 1 asks", [&] { Open(1, counts); }, [&] { Choose(1); }, "", {}, "yesno:确定选择「任督丹」"},
      {"third-rebirth treasure row 3", [&] { Open(15, counts); }, [&] { Choose(3); Answer(1); }, "", {"9B 38 09"},
       ""},
      {"the third rebirth before the meridians", [&] { role.MeridianMark = 0; Open(15, counts); },
       [&] { Choose(1); Answer(1); }, "尚未舒精活脉", {}, ""},
      {"the third rebirth done already", [&] { role.ThirdTransformMark = 1; Open(15, counts); },
       [&] { Choose(1); Answer(1); }, "选项不符,你已完成人物三转", {}, ""},
      {"the third rebirth without the skills",
       [&] {
         // The hook needs no restoring here: ResetAnswers installs the one that returns true
         // before the next case.
         MeetsThirdRebirthSkills = [] { return false; };
         Open(15, counts);
       },
       [&] { Choose(1); Answer(1); }, "条件不足", {}, ""},
      {"the third rebirth", [&] { Open(15, counts); }, [&] { Choose(1); Answer(1); }, "", {"9B 38 07"}, ""},
      {"the poke board's second prize", [&] { Open(16, prizes); }, [&] { Choose(2); }, "", {},
       "yesno:确定选择「铁矿」？"},
      {"the poke board's second prize chosen", [&] { Open(16, prizes); }, [&] { Choose(2); Answer(1); }, "",
       {"31 45 D1 84"}, ""},
  });
  // The third rebirth made the appearance window.
  EXPECT_NE(PetsView().FaceOffForm(), nullptr);
  // A spent treasure is shown but its row cannot be chosen.
  ResetAnswers();
  Open(1, counts);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[4], "5.浴火重生            3/3");
  // A true entry in the mask bars its row. The row stays in the list with its text, so the numbers
  // of the rows after it do not shift.
  EXPECT_TRUE(NpcTalkView().TextWindow()->RowMaskOn());
  EXPECT_EQ(std::vector<bool>(NpcTalkView().TextWindow()->RowMask().begin(),
                              NpcTalkView().TextWindow()->RowMask().begin() + 6),
            (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(AnswerTableTest, StorageBoxes) {
  // Puts one stored weapon into box 2 and shows it. The box number, the id, the word and the byte
  // come back in each withdrawal: 02, F9 2A, 02 01, 03.
  auto box = [&](uint16_t count) {
    ListsView().SetStorageBoxContents({StoredItemRec{11001, 0x0102, 3, count, "长剑"}});
    ShowStorageBoxContents(2);
  };
  // A left click takes one piece and ends its request with the single byte 01, while a right click
  // asks for a number and ends with a two-byte count, 07 00 for seven. The box list stays open
  // after either. Room is checked before the stored count, so the huge number is refused for space
  // and not for exceeding the seven pieces, unlike eight of seven.
  Run({
      {"the extra large box's menu", [&] { Open(25, "37124"); }, [] {}, "", {}, "list:特大型置物箱"},
      {"its first row opens the contents", [&] { Open(25, "37124"); }, [&] { Choose(1); }, "", {"31 7A 02"}, ""},
      {"a left click on an empty entry does nothing", [&] { box(0); }, [&] { Choose(1); }, "", {},
       "list:按右键可输入数量"},
      {"a left click with 300 items carried", [&] { Carry(300); box(7); }, [&] { Choose(1); }, "空间不足", {},
       "list:按右键可输入数量"},
      {"a left click with 299 items carried", [&] { Carry(299); box(7); }, [&] { Choose(1); }, "",
       {"31 78 02 F9 2A 02 01 03 01"}, "list:按右键可输入数量"},
      {"a left click over the load", [&] { Carry(0, 50); box(7); }, [&] { Choose(1); }, "空间或负重不足", {},
       "list:按右键可输入数量"},
      {"a right click asks for 1..7", [&] { box(7); }, [&] { RightClick(1); }, "", {},
       "ask:您将提领长剑  请输入数量 1..7"},
      {"all seven", [&] { box(7); }, [&] { RightClick(1); Type(true, 7); }, "",
       {"31 78 02 F9 2A 02 01 03 07 00"}, "list:按右键可输入数量"},
      {"eight of seven", [&] { box(7); }, [&] { RightClick(1); Type(true, 8); }, "您没有那么多 长剑 请重新输入", {},
       "list:按右键可输入数量"},
      {"cancel with 300 items carried goes back quietly", [&] { Carry(300); box(7); },
       [&] { RightClick(1); Type(false, -1); }, "", {}, "list:按右键可输入数量"},
      {"cancel with more than 300 in the bags", [&] { Carry(301); box(7); }, [&] { RightClick(1); Type(false, -1); },
       "空间或负重不足", {}, "list:按右键可输入数量"},
      // Value times weight in 64 bits: a huge count never wraps into room.
      {"a huge count is refused", [&] { box(7); }, [&] { RightClick(1); Type(true, 2000000000); }, "空间不足", {},
       "list:按右键可输入数量"},
  });
}

TEST_F(ListAnswersTest, ExchangeTabsSortGoodsByKindAndNumberTheirRows) {
  ShowChoiceList(0, 13, kExchangeGoods);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  TDrel_Form& f = *NpcTalkView().TextWindow();
  // The layout is checked as well because this list is drawn with tabs, unlike a plain choice
  // list.
  EXPECT_EQ(f.Title(), "虚拟物品兑换");
  EXPECT_EQ(f.LayoutVariant(), 2);
  const struct {
    int32_t tab;
    std::vector<std::string> lines;
  } tabs[] = {
      // Pack size 1 pads the stock to 13 characters, 2 to 12.
      {1, {"1.长剑                  30点/1个            5"}},
      {2, {}},
      {3, {}},
      {4, {"1.铁矿                  10点/2个           9"}},
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    // Each call rebuilds the rows for one tab, and numbering starts anew: the ore is the second
    // record but row 1 of tab 4. The row values and the scroll bar must shrink and grow with the
    // lines, or a click would reach an item of another tab.
    ShowExchangeTab(f, t.tab);
    EXPECT_EQ(f.Lines(), t.lines);
    EXPECT_EQ(f.RowValues().size(), t.lines.size());
    EXPECT_EQ(f.ScrollBar()->Count, static_cast<int32_t>(t.lines.size()));
  }
  // The tab strip's click rebuilds the rows.
  ASSERT_TRUE(f.OnTab());
  // Goes through the window's own callback, the way a click on the strip does, instead of calling
  // ShowExchangeTab directly.
  f.OnTab()(4);
  EXPECT_EQ(f.RowTexts(), std::vector<std::string>{"铁矿"});
  // A tail shorter than a record is left out.
  f.SetRecordText(kExchangeGoods + "\x01\x02");
  // The text now holds two whole records of seven bytes and two bytes more. Tab 1 must still show
  // its one weapon and nothing made from the remainder.
  ShowExchangeTab(f, 1);
  EXPECT_EQ(f.Lines().size(), 1u);
}

// The mouse on a good describes it as an intact piece: with the byte of
// its item record.
TEST_F(ListAnswersTest, AnExchangeGoodIsDescribedWithItsRecordByte) {
  Tqm_ItemInfoForm& info = ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  // A value unlike the default, so that the popup can have it only from the item's record.
  gamedata::ItemRecords[gamedata::ItemIdIndex[11001]].SetU8(173, 60);
  ShowChoiceList(0, 13, kExchangeGoods);
  TDrel_Form& f = *NpcTalkView().TextWindow();
  const TRect r = f.DrawnRowRect(0);
  // The point is taken from the row's drawn rectangle, a little inside its left edge and halfway
  // down, so it stays on the row if the layout moves. The popup is set while the window draws,
  // which is why Draw must follow the mouse.
  handler.SetMousePos(r.Left + 4, (r.Top + r.Bottom) / 2);
  f.Draw(handler);
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 11001);
  EXPECT_EQ(info.DataByte, 60);
}

TEST_F(ListAnswersTest, TheQuantityEditorTakesThreeDigitsOnlyWhileTheShortPromptsAreOpen) {
  // Starts from the ordinary limit, so that both the shortening and the return to it can be seen.
  input.Editor->SetMaxLength(kPromptBytes);
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.AddLine("金创药");
  f.ClearRowTexts();
  f.AddRowText("金创药");
  f.ClearRowValues();
  f.AddRowValue(5);
  f.ClearRowValues2();
  f.AddRowValue2(1001);
  // The row answer is called directly, without Choose: it opens the prompt and shortens the editor
  // in the same step.
  ItemRemovalRowAnswer(f, 1);
  EXPECT_EQ(input.Editor->MaxLength, kShortPromptBytes);
  // Answering the prompt has to restore the limit; otherwise the next, longer prompt would be cut
  // to the short length.
  Type(true, 2);
  EXPECT_EQ(input.Editor->MaxLength, kPromptBytes);
  // The feeding prompt leaves the editor as it is.
  FeedQuantityAnswer(false, -1);
  EXPECT_EQ(input.Editor->MaxLength, kPromptBytes);
}

// The removal command's list: every carried item once, with the pieces
// carried; its row asks for a number below them and removes that many.
TEST_F(ListAnswersTest, TheRemovalCommandListsEachCarriedItemOnceAndRemovesThePickedOne) {
  ResetAnswers();
  // Five medicines in container 3 and one helmet in container 2: six pieces but only two different
  // items, so two rows are expected.
  Carry(5, 3);
  Run(1014);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  const TDrel_Form& list = *NpcTalkView().TextWindow();
  EXPECT_EQ(list.Title(), "物品消除");
  const auto row = [](uint16_t id, int32_t count) {
    std::string name = gamedata::ItemRecordOfId(id).Name();
    // Pads the name to 16 bytes but never cuts a longer one, which a plain resize to 16 would do.
    name.resize(std::max<size_t>(name.size(), 16), ' ');
    return name + "      5点/1个                " + std::to_string(count);
  };
  // The helmet comes first because container 2 is listed before container 3, which makes the
  // medicine row 2.
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{row(13001, 1), row(1001, 5)}));
  Choose(2);
  EXPECT_EQ(WindowOpened(), "ask:确定选择「" + gamedata::ItemRecordOfId(1001).Name() + "」？    请输入数量 1..4");
  Type(true, 4);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 5D E9 03 04 00"}));
}

// The merge command's list holds the player-founded schools (numbered from
// 99 on) by their numbers; a row asks that school to merge, the own school
// is refused.
TEST_F(ListAnswersTest, TheSchoolMergeListOffersThePlayerFoundedSchools) {
  ResetAnswers();
  Tqm_FactionManager sects;
  // Declared after the manager and therefore destroyed before it, so the global never points at a
  // manager that is gone.
  test_support::ScopedGlobal guard(FactionManager, &sects);
  // Number 12 lies below 99 and must be left out of the list; 120 and 130 are taken. The rows then
  // carry 120 and 130, not their positions.
  sects.AddFaction(12, 31, "华山派");
  sects.AddFaction(120, 7, "天山派");
  sects.AddFaction(130, 31, "逍遥派");
  players.Find(7)->Sect = 120;
  Run(5029);
  ASSERT_EQ(WindowOpened(), "list:自创门派名单");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"天山派", "逍遥派"}));
  Choose(1);
  EXPECT_EQ(LastNote(), "别闹了！");
  EXPECT_TRUE(sent.empty());
  Choose(2);
  // Row 2 sends the school's number 130, which is 82 00 00 00 with the low byte first.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 3A 82 00 00 00"}));
  players.Find(7)->Sect = 0;
}

TEST_F(ListAnswersTest, TheDummyIsUsedOnceAndFightsOnItsField) {
  ResetAnswers();
  // The only carried piece sits at index 12 of container 3, with empty places before it. UsedSlots
  // has to be 13 for that index to count as used.
  role.Bags[2][12] = RoleItemRec{1001, 0, 0, 1, 0, 0};
  role.UsedSlots[2] = 13;
  ShowChoiceList(0, 2, "12");
  Choose(3);
  // Read before Answer drops the question, for the repeated answer at the end.
  const int32_t key = yesno.IntKey;
  Answer(1);
  ASSERT_EQ(sent.size(), 2u);  // the dummy's use, then the fight
  const std::string& fight = sent[1];
  ASSERT_GE(fight.size(), 15u);
  // Target 0, kind 1, record bytes 1 0 3 0 0, field 12023.
  EXPECT_EQ(Hex(fight.substr(0, 15)), "30 00 00 00 00 01 01 00 03 00 00 F7 2E 00 00");
  // The list's parameter is set to -1 once the dummy is used. The answer repeated below with the
  // same key then sends neither of the two messages.
  EXPECT_EQ(NpcTalkView().TextWindow()->ListParam(), -1);
  sent.clear();
  DummyFightAnswer(*NpcTalkView().TextWindow(), true, key);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ListAnswersTest, TheGangListShrinksByTheExpelledRowAndStaysModal) {
  ResetAnswers();
  std::string gang;
  for (const char* name : {"甲", "乙", "丙", "丁", "戊"}) gang += Member(4, name);
  ShowChoiceList(0, 14, gang);
  Choose(3);
  Answer(1);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 4u);
  // The row's text must go together with its line. If only the line were removed, every row after
  // it would expel the wrong member.
  EXPECT_EQ(NpcTalkView().TextWindow()->RowTexts(), (std::vector<std::string>{"甲", "乙", "丁", "戊"}));
  EXPECT_EQ(NpcTalkView().TextWindow()->ScrollBar()->Count, 4);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  // Choosing may close the window before the answer runs, so being shown is not enough: it must
  // also hold the input again.
  EXPECT_EQ(handler.ModalRoot, NpcTalkView().TextWindow());
}

// The list expels by name whether the member is on line or not, and the
// scene keeps the name of the last one expelled for the expel report.
TEST_F(ListAnswersTest, TheGangListExpelsByNameAndKeepsTheName) {
  ResetAnswers();
  // An old name is put in first, so that the check at the end cannot pass on a leftover value.
  scene.MemberName = "旧名";
  ShowChoiceList(0, 14, Member(3, "远行客") + Member(2, "阿青"));
  Choose(1);
  Answer(1);
  // Row 1 again: the first member has left the list, so the second one has moved up.
  Choose(1);
  Answer(1);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"50 00 00 00 00 D4 B6 D0 D0 BF CD", "50 00 00 00 00 B0 A2 C7 E0"}));
  EXPECT_EQ(scene.MemberName, "阿青");
}

// The server's report of an expulsion of a member off line (code 86) names
// the member the leader expelled from the gang list; a cancelled question
// keeps that name.
TEST_F(ListAnswersTest, TheExpelReportNamesTheMemberExpelledFromTheGangList) {
  ResetAnswers();
  scene.MemberName = "旧名";
  ShowChoiceList(0, 14, Member(3, "远行客") + Member(2, "阿青"));
  Choose(1);
  Answer(1);
  // The second question names another member but is cancelled. If the name were stored when the
  // question opens and not on OK, the report below would name the wrong one.
  Choose(1);
  Answer(0);
  Tqm_StageCtrl stage;
  // 0x56 is code 86. It carries two numbers, the leader 7 and the expelled 55; no player 55 is on
  // line, so the name in the line comes from the one the scene kept.
  stage.Dispatch(0x56, PackLong(7) + PackLong(55));
  EXPECT_EQ(LastNote(), "我将远行客逐出组织");
}

// The walking force's menu (185/48) is titled with the force's name as the
// art table gives it.
TEST_F(ListAnswersTest, TheWalkingForceMenuIsTitledWithTheForcesName) {
  ResetAnswers();
  Wex_KFManager kf;
  // The table also holds another force, listed first, so the title is right only if it is looked
  // up by the number of the force in use, which ResetAnswers set.
  kf.Names = {{1301, "九阳神功"}, {kWalkingForce, "踏雪无痕"}};
  test_support::ScopedGlobal guard(KFManager, &kf);
  Tqm_StageCtrl stage;
  // 0xB9 is 185, followed by the byte 48 and a single point record. One point is enough, as the
  // menu's three rows do not depend on the number of points.
  stage.Dispatch(0xB9, std::string(1, static_cast<char>(48)) + Point(1000, 5, 6));
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "踏雪无痕");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{"加速行走", "记忆此地", "选择欲前往的记忆点"}));
}

}  // namespace list_answers_test
