// The feature families' routing: every sub-code of codes 50, 169, 184, 188
// and 189 reaches the handler of its row (a row not built yet writes its
// warning line), every other sub-code changes nothing and writes a warning;
// the built handlers, what they skip when an object is missing, and what a
// payload cut short keeps.
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "base/qm_textutil.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/auction/tzor_monthcard.h"
#include "features/bank/drel_superpili.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/bank/zor_playerbook.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_kdraw.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_rankunion.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/crafting/mib_compos.h"
#include "features/items/pya_inlay.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/lists/choice_lists.h"
#include "features/lists/prompt_answers.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/pya_ballform.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_happypoke.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_lotto2.h"
#include "features/lottery/zor_showbmp.h"
#include "features/map/b_weather.h"
#include "features/map/drel_treasure.h"
#include "features/map/pya_gushitem.h"
#include "features/minigames/drel_casino.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/org_module.h"
#include "features/org/qm_maillists.h"
#include "features/pets/b_devilform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/quiz/drel_guesslight.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/zor_stitchqa.h"
#include "features/rewards/drel_bonus.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/services/pelk_importantmes.h"
#include "features/services/pya_normalform.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/wex_teachlists.h"
#include "features/skills/zor_drillwugon.h"
#include "features/trade/stall_forms.h"
#include "gamedata/const_texts.h"
#include "gamedata/suit_stone_table.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_label.h"
#include "handlers/handlers.h"
#include "platform/clock.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "support/players.h"
#include "support/views/auction_view.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/children_view.h"
#include "support/views/competitions_view.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/lottery_view.h"
#include "support/views/map_view.h"
#include "support/views/minigames_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/quiz_view.h"
#include "support/views/rewards_view.h"
#include "support/views/sea_view.h"
#include "support/views/services_view.h"
#include "support/views/skills_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_okcancelform.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_cashgift.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/npc_hooks.h"
#include "world/qm_car.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_airlight.h"
#include "world/rf_pet.h"

namespace {

// One stored-value card listing of 37 bytes: seller 9, no item, card kind 0.
std::string Listing105() {
  // The seven packed fields take 4 + 2 + 2 + 4 + 2 + 2 + 2 = 18 bytes. The kind byte, the length
  // byte, 16 bytes of name and one closing byte bring the listing to 37. The 169/105 case sends
  // this record once and expects one listing, so a field of another width here would change what
  // that case tests.
  std::string p = PackLong(9) + PackWord(10) + PackWord(30) + PackLong(100) + PackWord(0) + PackWord(0) + PackWord(0);
  p.push_back(0);
  // The name is a fixed field: the length byte 3, the text, then blanks up to 16 bytes. A name of
  // another length needs 16 minus its length as the number of blanks, or the last byte moves away
  // from offset 36.
  p.push_back(3);
  p += "abc";
  p += std::string(13, ' ');
  p.push_back(0);
  return p;
}

// A short text of the capacity: length byte, text, zero padding.
std::string LobbyShort(size_t capacity, const std::string& text) {
  // The length goes into a single byte, so a text of more than 255 bytes cannot be described. With
  // capacity 15 and "maker" the result is the byte 5, the five letters and ten zero bytes, 16
  // bytes in all.
  std::string s(1, static_cast<char>(text.size()));
  s += text;
  // The resize pads a short text but also cuts a long one, while the length byte written above
  // keeps the full size. Callers therefore pass texts no longer than the capacity.
  s.resize(capacity + 1, '\0');
  return s;
}

// A 153-byte cross-server game record with the id and seats (seat, id, mark).
struct LobbySeatInit {
  // Seats count from 1 to 16. The record builder subtracts 1 to find the seat's bytes, so seat 0
  // has no place in the record.
  int seat;
  int32_t id;
  // The mark is the last of a seat's seven bytes. The 50/47 case puts 1 here for seat 2 and reads
  // it back as the mark of that seat in the party window.
  uint8_t mark;
};
// The head is 2 + 4 + 16 + 17 + 1 + 1 = 41 bytes and the sixteen seats follow with 16 x 7 = 112,
// which gives the 153 bytes. The id sits right after the two zero bytes; it is what the lobby
// matches with its own games.
std::string LobbyGameRecord(int32_t id, std::initializer_list<LobbySeatInit> seats) {
  std::string rec = std::string(2, '\0') + PackLong(static_cast<uint32_t>(id)) + LobbyShort(15, "maker") +
                    LobbyShort(16, "game") + std::string(1, '\2') + std::string(1, '\x10');
  // The block starts as zeros, so a seat that the caller does not name goes out with id 0 and mark
  // 0. A caller therefore lists only the seats that matter to its check.
  std::string seatBytes(16 * 7, '\0');
  for (const LobbySeatInit& s : seats) {
    // A seat is its id (4 bytes), a byte 1, a byte 0 and the mark, 7 bytes together. That width
    // has to match the step used for the offset below.
    const std::string b = PackLong(static_cast<uint32_t>(s.id)) + std::string(1, '\1') + std::string(1, '\0') +
                          std::string(1, static_cast<char>(s.mark));
    // Seat 2 replaces the seven bytes from offset 7, seat 16 those from offset 105. The replaced
    // and the new length are equal, so the block stays 112 bytes long. A seat named twice keeps
    // the later entry, and a seat below 1 or above 17 makes replace throw std::out_of_range.
    seatBytes.replace(static_cast<size_t>(s.seat - 1) * 7, 7, b);
  }
  return rec + seatBytes;
}

// A case's check: a callable that the case names but does not own (the
// lambdas of a list of cases outlive the run over the list). One small call
// per lambda rather than a std::function's machinery, which made this file
// the slowest of the test build to compile.
class CaseCheck {
 public:
  // The constructor is not explicit, so a lambda can stand directly in a braced Case. It keeps the
  // lambda's address, not a copy. The captureless inner lambda turns into a plain function pointer
  // and holds the one thing the stored address lacks, the lambda's type, which it casts back
  // before the call.
  template <class F>
  CaseCheck(const F& check) : check_(&check), call_([](const void* f) { (*static_cast<const F*>(f))(); }) {}
  // The callable is reached through a const pointer, so a lambda declared mutable would not
  // compile as a check. The lambdas change the test's objects through their reference captures,
  // which const does not forbid.
  void operator()() const { call_(check_); }

 private:
  // This points at a temporary that lives until the end of the full expression holding the case
  // list. Storing a CaseCheck, or a Case with one in it, past that expression would leave the
  // pointer dangling.
  const void* check_;
  // There is one such function for each lambda type. It must stay paired with the address beside
  // it, because calling it with the address of another type of callable is undefined.
  void (*call_)(const void*);
};

// The tests send through stage.Dispatch(code, payload), where the first byte of the payload is the
// sub-code. The effects are read from the notices, the sent messages, the boxes and the warning
// lines that the base fixture collects, and from the globals that a test sets for itself.
class FamilyDispatch : public DispatchTest {
 protected:
  // The observable state the routing must leave alone.
  struct Snapshot {
    size_t notes, sent, boxes;
  };
  Snapshot Take() { return {notes.Notices.size(), sent.size(), Boxes().size()}; }
};

// One row of the table of received codes as plain data, so that the tests can walk the table and
// compare it with what the dispatcher really does.
struct FamilyRowInfo {
  // The range is inclusive at both ends. A row for a single sub-code has first equal to last, so
  // the loops over first to last need no separate path for it.
  int code, first, last;
  std::string name;
  // False marks a row whose handler only writes a warning. The flag splits the work between two
  // tests: one sends such sub-codes and looks for that warning, the other demands a case for the
  // sub-codes of the rows where it is true.
  bool built;
};

// Builds the list from the included table by giving each of its row macros a meaning that appends
// one entry. A row added to the table therefore turns up in these tests without an edit here, and
// a built row without a case makes the coverage check at the end of the big test fail.
std::vector<FamilyRowInfo> FamilyRows() {
  std::vector<FamilyRowInfo> rows;
// The handler's name is turned into text with the # operator, so the handler itself is not called
// or even named as a symbol here. That text is what FamilyHandlerName and the warning lines are
// compared with.
#define RECEIVED_FAMILY(code, sub, handler, family) rows.push_back({code, sub, sub, #handler, true});
#define RECEIVED_FAMILY_TODO(code, sub, handler, family) rows.push_back({code, sub, sub, #handler, false});
// One range row stands for several sub-codes with the same handler, so it becomes one entry here
// but as many dispatches in the tests as the range has numbers.
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) rows.push_back({code, first, last, #handler, true});
#define RECEIVED_FAMILY_RANGE_TODO(code, first, last, handler, family) \
  rows.push_back({code, first, last, #handler, false});
// For the routine forms the name that is kept is the routine's, so the name comparison expects
// FamilyHandlerName to report the routine for such rows.
#define RECEIVED_FAMILY_RANGE_ROUTINE(code, first, last, routine, family) \
  rows.push_back({code, first, last, #routine, true});
#define RECEIVED_FAMILY_RANGE_ROUTINE_TODO(code, first, last, routine, family) \
  rows.push_back({code, first, last, #routine, false});
#define RECEIVED_FAMILY_ROUTINE(code, sub, routine, family) rows.push_back({code, sub, sub, #routine, true});
#define RECEIVED_FAMILY_ROUTINE_TODO(code, sub, routine, family) rows.push_back({code, sub, sub, #routine, false});
#include "handlers/received_codes.inc"
  // The list is built anew on each call, which gives callers their own copy. The order is that of
  // the table.
  return rows;
}

// Checks the table and the dispatcher against each other for rows without a built handler: the
// name, the built flag and the warning text all have to agree. With no such rows in the table the
// loop does nothing and only the checks after it count.
TEST_F(FamilyDispatch, EveryUnbuiltSubCodeReachesItsRowsWarning) {
  TQo_Fight fight;  // code 50 sub-codes 3..9 are battle events only in a battle
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  for (const FamilyRowInfo& row : FamilyRows()) {
    // Built rows are left to EveryBuiltSubCodeReachesItsHandler, which gives them real payloads.
    // The three bytes sent here would be cut short for many of them.
    if (row.built) continue;
    for (int sub = row.first; sub <= row.last; ++sub) {
      SCOPED_TRACE(std::to_string(row.code) + "/" + std::to_string(sub));
      // The name and the flag are asked first, without a dispatch. A failure here points at the
      // table lookup, while a failure after the dispatch points at the routing or at the warning.
      EXPECT_EQ(FamilyHandlerName(row.code, sub), row.name);
      EXPECT_FALSE(FamilyHandlerBuilt(row.code, sub));
      // Of the three bytes the first is the sub-code, so the warning of an unbuilt row speaks of 2
      // bytes. It counts what follows the sub-code, unlike the line for a sub-code without a row,
      // which counts the whole payload.
      stage.Dispatch(row.code, Bytes({sub, 1, 2}));
      const std::string last = LastWarningLine();
      // An assertion rather than an expectation: with no line at all the search below would only
      // report a text mismatch on an empty string.
      ASSERT_FALSE(last.empty());
      EXPECT_NE(last.find("received message " + std::to_string(row.code) + " sub-code " + std::to_string(sub) +
                          " (" + row.name + ", 2 bytes): its handler is not built"),
                std::string::npos)
          << last;
    }
  }
  // Checked once after the loop, because nothing in between clears these lists. A message or
  // notice from a single one of the sub-codes is enough to fail here.
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
}

// The counterpart of the table walk: it goes through the numbers 0 to 255 and keeps those that no
// row claims. A handler that takes a sub-code without a row in the table is noticed here, because
// the expected warning line does not come.
TEST_F(FamilyDispatch, SubCodesWithoutARowChangeNothingAndWriteAWarning) {
  // Ranges are spread into single numbers, so the test for a free sub-code is one set lookup.
  std::map<int, std::set<int>> routed;
  for (const FamilyRowInfo& row : FamilyRows())
    for (int sub = row.first; sub <= row.last; ++sub) routed[row.code].insert(sub);
  // Thirteen codes are the twelve of the list below plus code 50 (0x32), which has its own loop. A
  // family added to the table fails here first, which is the reminder to add its code to the list
  // as well.
  ASSERT_EQ(routed.size(), 13u);
  Tqm_Role role;
  // The role exists so that a stray handler has something to change. Its money lock is looked at
  // after the loops and must still be 0.
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  for (int code : {0xA9, 0xB5, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC2}) {
    for (int sub = 0; sub <= 255; ++sub) {
      // A number that has a row is skipped. The assertion on the thirteen codes does not check
      // which codes they are; for a code without rows this lookup would add an empty set and the
      // loop would then try all 256 numbers.
      if (routed[code].count(sub)) continue;
      SCOPED_TRACE(std::to_string(code) + "/" + std::to_string(sub));
      // The four bytes after the sub-code give a stray handler something to read, so that it would
      // act instead of stopping at a short field. The warning counts all five bytes, the sub-code
      // included.
      stage.Dispatch(code, Bytes({sub, 1, 1, 1, 1}));
      const std::string last = LastWarningLine();
      ASSERT_FALSE(last.empty());
      EXPECT_NE(last.find("code " + std::to_string(code) + " sub-code " + std::to_string(sub) +
                          " without a handler (5 bytes)"),
                std::string::npos)
          << last;
    }
  }
  // Code 50: every first byte from 12 up without a row (131 and up are
  // routed to no row at all), through the event family.
  for (int sub = 12; sub <= 255; ++sub) {
    // The loop starts at 12 because the lower first bytes of code 50 take other ways: 0 to 2 are
    // duel challenges and 3 to 11 depend on the battle events.
    // Code50RoutesByItsFirstByteAndTheBattle covers samples of those.
    if (routed[0x32].count(sub)) continue;
    SCOPED_TRACE(sub);
    // Here the payload is the sub-code alone. The check leaves out the byte count, so it holds
    // whatever count the event family puts into its line.
    stage.Dispatch(0x32, Bytes({sub}));
    EXPECT_NE(WarningLines().back().find("code 50 sub-code " + std::to_string(sub) + " without a handler"),
              std::string::npos);
  }
  // One check after several thousand dispatches. The values of the role, the title records and the
  // link are picked because built sub-codes of these families do change them: 189/71 the lock,
  // 169/208 the titles and 169/195 the link.
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(role.MoneyLock, 0);
  EXPECT_EQ(stage.Records.HiddenTitleCount, 0);
  EXPECT_EQ(link.Jailed, 0);
}

// 189/20: each record goes into one of the fighter's four status entries:
// a first-side fighter takes kinds 1, 2, 3 and 24 into entries 1 to 4, on,
// with the value in both fields; a second-side fighter (id 100,000,000 +
// slot x 100,000 + kind id) takes any kind into entry 1, off, with the kind
// and the value in its first field. The fighter's status words, among them
// the mark and the flags that the character-state message (185/29) gives,
// stay as they were.
TEST_F(FamilyDispatch, FighterStatusesGoToTheirEntriesAndLeaveTheMarkAndFlags) {
  // One row of expectations: a record's kind, the side of the fighter that it names, the entry it
  // should land in and the mark that this entry should show.
  struct Case {
    uint8_t kind;
    bool secondSide;
    // The index counts from 0, so entry 1 of the description is 0 here and kind 24 of the first
    // side expects 3.
    int entry;  // -1: nothing changes
    char mark;
  };
  // The first-side rows cover the four kinds with an entry and two without one (4 and 9). The
  // second-side rows use kinds 1, 3, 9 and 24 and expect index 0 throughout, which shows that the
  // kind does not choose the entry on that side.
  const Case cases[] = {{1, false, 0, '!'},  {2, false, 1, '"'}, {3, false, 2, '#'}, {24, false, 3, ';'},
                        {4, false, -1, 0},   {9, false, -1, 0},  {1, true, 0, '!'},  {3, true, 0, '!'},
                        {9, true, 0, '!'},   {24, true, 0, '!'}};
  // The sum is 100,000,000 + 700,000 + 60,123 = 100,760,123. The slot 7 and the kind 60123 are the
  // same as those set in fight.Npcs[7] below; the id, the slot and the kind have to be changed
  // together.
  constexpr int32_t kSecondSideId = 100000000 + 7 * 100000 + 60123;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.secondSide ? " second side" : " first side"));
    // The characters and the battle are made anew for each case, so an entry filled by one case
    // cannot make the next one pass.
    Tqm_ManManager men;
    test_support::ScopedGlobal menGuard(ManManager, &men);
    men.AddMan(4711);
    TQo_Fight fight;
    test_support::ScopedGlobal fightGuard(QoFight, &fight);
    // Two places are counted and only the one at index 1 is filled. Index 0 stays empty, so the
    // check at the end can show that a record did not go to the first place by mistake.
    fight.PlayerCount = 2;
    fight.Players[1].Present = 1;
    fight.Players[1].CharId = 4711;
    fight.Npcs[7].Present = 1;
    fight.Npcs[7].KindId = 60123;
    fight.Npcs[7].CharId = kSecondSideId;
    // The fighter's mark (flag 3) and its flag 7, which is status word 24.
    stage.Dispatch(0xB9, Bytes({29}) + PackLong(4711) + Bytes({3, 1}) + PackLong(4711) + Bytes({7, 1}));
    // A copy, taken after the flags message and before the status records. The comparison after
    // the second message therefore shows whether the status records touched any of the 28 words.
    const std::array<uint16_t, 28> words = fight.Players[1].Status;
    // These two assertions make sure the flags message worked. Without them two blocks of zeros
    // would compare equal later and the test would prove nothing.
    ASSERT_EQ(words[Human::Paralysed], 1);
    ASSERT_EQ(words[24], 1);
    // The records that follow use the id of the case's own side. For the skipped record the id is
    // moved by one slot on the second side (100,860,123, slot 8) and by one number on the first
    // (4712), so neither belongs to a present fighter.
    const int32_t id = c.secondSide ? kSecondSideId : 4711;
    // A record for a fighter not in the battle is skipped; the one after it applies.
    stage.Dispatch(0xBD, Bytes({20, c.kind}) + PackLong(c.secondSide ? kSecondSideId + 100000 : 4712) +
                             PackLong(7) + Bytes({c.kind}) + PackLong(static_cast<uint32_t>(id)) + PackLong(321));
    const Human& h = c.secondSide ? fight.Npcs[7] : fight.Players[1];
    for (size_t e = 0; e < h.StatusEntries.size(); ++e) {
      SCOPED_TRACE("entry " + std::to_string(e + 1));
      const FighterStatusEntry& got = h.StatusEntries[e];
      // For the cases with entry -1 this is false for all the entries, as e is 0 or more. The
      // expectations below then demand zeros everywhere.
      const bool set = static_cast<int>(e) == c.entry;
      EXPECT_EQ(got.Mark, set ? c.mark : 0);
      // The kind is kept for the second side only, where one entry serves several kinds. On the
      // first side the position already tells the kind and the field stays 0.
      EXPECT_EQ(got.Kind, set && c.secondSide ? c.kind : 0);
      EXPECT_EQ(got.On, set && !c.secondSide ? 1 : 0);
      EXPECT_EQ(got.Value1, set ? 321u : 0u);
      // A first-side record writes 321 into both value fields. A second-side record writes the
      // first one only, so a shared code path that filled both would fail here.
      EXPECT_EQ(got.Value2, set && !c.secondSide ? 321u : 0u);
    }
    // Compares all 28 words with the copy. A status kind written into a word of the same number,
    // for example kind 3 into word 3, would show up at this point.
    EXPECT_EQ(fight.Players[1].Status, words) << "the mark and the flags are kept";
    EXPECT_EQ(fight.Npcs[7].Status, (std::array<uint16_t, 28>{}));
    // The neighbours of the two fighters stay empty. Slot 8 is the one that the skipped
    // second-side record names, so this also proves that a record for an absent fighter is not
    // stored in its slot.
    EXPECT_EQ(fight.Players[0].StatusEntries[0].Value1, 0u);
    EXPECT_EQ(fight.Npcs[8].StatusEntries[0].Value1, 0u);
  }
}

// A value is 32 bits and kept whole, and the records after it still apply.
TEST_F(FamilyDispatch, AFighterStatusValueIsKeptWholeAndTheRestApply) {
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  // The fighter again stands at index 1 with index 0 empty, which makes the search go by the id
  // and not by the first place.
  fight.PlayerCount = 2;
  fight.Players[1].Present = 1;
  fight.Players[1].CharId = 4711;
  stage.Dispatch(0xBD, Bytes({20, 2}) + PackLong(4711) + PackLong(4000000000u) + Bytes({3}) + PackLong(4711) +
                           PackLong(9));
  // 4,000,000,000 is above 2,147,483,647, the largest signed 32-bit number, so a detour through a
  // signed or a 16-bit field could not give this value back. Kind 2 lands at index 1 and kind 3 at
  // index 2.
  EXPECT_EQ(fight.Players[1].StatusEntries[1].Value2, 4000000000u);
  EXPECT_EQ(fight.Players[1].StatusEntries[2].Value1, 9u);
}

// An empty payload has not even a sub-code, so reading it fails with std::out_of_range before any
// routing. The message after it has to work as usual, which shows that the failure leaves no state
// behind in the dispatcher.
TEST_F(FamilyDispatch, AnEmptyFamilyPayloadIsAShortFieldAndTheNextMessageGoesOn) {
  for (int code : {0x32, 0xA9, 0xB5, 0xB8, 0xBC, 0xBD, 0xBF}) {
    SCOPED_TRACE(code);
    EXPECT_THROW(stage.Dispatch(code, ""), std::out_of_range);
  }
  // The exception replaces the warning: there is no sub-code that a line could name.
  EXPECT_TRUE(WarningLines().empty());
  stage.Dispatch(0xA9, Bytes({195}));
  EXPECT_EQ(link.Jailed, 1);
}

// On the alternate server the channel button steps through the three
// table-game channels; once its limits are lifted (169/195) through the
// chat channels again.
TEST_F(FamilyDispatch, LiftedLimitsOfTheAlternateServerOfferTheChatChannelsAgain) {
  // The setting is read when the button changes its choice, so the same button can offer two
  // different lists before and after the 169/195 message.
  link.AlternateServer = 1;
  qm_ControlForm = new Tqm_ControlForm();
  Tqm_DlgButton& button = qm_ControlForm->ChannelButton;
  // Starts at choice 0 and presses eight times, noting the caption after each press. Eight is more
  // than either list holds, so both walks run past their end and show where they wrap.
  const auto captions = [&] {
    std::vector<std::string> seen;
    // Both walks begin at the same choice. Without this the second walk would start wherever the
    // first one ended and the fixed positions checked below would not hold.
    button.SetChoice(0);
    for (int i = 0; i < 8; ++i) {
      button.Pressed = 0;  // the pressed look of the last press has ended
      button.MouseDown(0, 0, 0);
      seen.push_back(button.Caption);
    }
    return seen;
  };
  const std::vector<std::string> table = captions();
  // With three choices and a start at choice 0, the presses show choices 1, 2, 0 and then 1 again.
  // That is why the caption at index 2 is the start channel and the one at index 3 equals the one
  // at index 0.
  EXPECT_EQ(table[0], "桌频交谈");
  EXPECT_EQ(table[2], "千里传音");
  EXPECT_EQ(table[3], "桌频交谈") << "three channels only";
  // No new button and no new form: the message changes only the state of the link, and the next
  // walk over the same button gives the longer list.
  stage.Dispatch(0xA9, Bytes({195}));
  const std::vector<std::string> chat = captions();
  // An empty caption would mean that a press stepped onto a channel that this state does not
  // offer.
  for (size_t i = 0; i < chat.size(); ++i) EXPECT_FALSE(chat[i].empty()) << i;
  EXPECT_EQ(chat[0], "传音入密");
  // Seven choices bring the start channel back on the seventh press, which is index 6. In the
  // table-game list the same channel came back at index 2.
  EXPECT_EQ(chat[6], "千里传音") << "the seventh press wraps to the first";
}

TEST_F(FamilyDispatch, Code50RoutesByItsFirstByteAndTheBattle) {
  // 6 outside a battle: no effect, no line; 10 always reaches the battle
  // events; 12 and up the event family even during a battle.
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  // Sent while there is no battle. The same byte is sent again further down with a battle in
  // place, so the battle is the only thing that differs between the two results.
  stage.Dispatch(0x32, Bytes({6}));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(WarningLines().empty());
  stage.Dispatch(0x32, Bytes({10}));
  // Sub-code 10 works without a battle, which the flag on the role proves, since QoFight is not
  // set yet at this point.
  EXPECT_EQ(role.SceneBattleFlag, 1);
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  // The battle now exists, and the byte that did nothing before writes its notice.
  stage.Dispatch(0x32, Bytes({6}));
  ASSERT_FALSE(notes.Notices.empty());
  EXPECT_EQ(notes.Notices.back().text, "门技自动集气(停止)");
  stage.Dispatch(0x32, Bytes({117}) + PackWord(5));
  // The text ends after the colon, because no skill table is loaded that could give skill 5 a
  // name. What counts is that the line comes from the event family although a battle runs.
  EXPECT_EQ(notes.Notices.back().text, "获得武功:");
  // 0..2: the duel challenge of a known player.
  players.Items(players.AddPlayer(7))->Name = "seven";
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  stage.Dispatch(0x32, Bytes({2}) + PackLong(7));
  // The question form stands in for the dialog of the game, so the prompt can be read without a
  // window being answered.
  EXPECT_EQ(question.Prompt, "seven想向你挑战，接战否？");
  // The choice list's way in: the same family.
  HandleEventMessage(Bytes({118}) + PackWord(5) + PackLong(9));
  // The function is called directly with the same bytes that code 50 would carry, the sub-code
  // first. A list that hands on such a payload therefore ends in the same handler, here 118 with
  // skill 5 and 9 points of experience.
  EXPECT_EQ(notes.Notices.back().text, "得到:  经验值:9");
}

TEST_F(FamilyDispatch, AChoiceRequestOfAKindWithoutAListLeavesTheShownListAsItIs) {
  std::vector<std::string> dealt;
  // The hook through which the choice lists deal out a text is replaced by one that only records
  // it. It is in place before the first dispatch, so the count at the end covers all four messages
  // of this test.
  test_support::ScopedGlobal deal(choice_lists::DealEventMessage,
                                  [&dealt](const std::string& text) { dealt.push_back(text); });
  stage.Dispatch(0xA9, Bytes({154}));
  // The list opened by 169/154 is the one that must survive. It is checked to be there and shown,
  // as the later comparisons would mean nothing for a window that was hidden from the start.
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  const TDrel_Form& list = *NpcTalkView().TextWindow();
  ASSERT_TRUE(list.Shown());
  // "r" asks for kind 30; 169/151 names kind 31 and the treasure-box board
  // (44), which shows no window.
  const std::pair<int, std::string> requests[] = {{0x32, Bytes({114})}, {0xA9, Bytes({151, 31})}, {0xA9, Bytes({151, 44})}};
  for (const auto& [code, payload] : requests) {
    SCOPED_TRACE(code);
    stage.Dispatch(static_cast<uint8_t>(code), payload);
    // Compares the address, not the content: a handler that closed the list and opened a fresh one
    // with the same title would fail here. The reference stays valid only as long as that holds,
    // so this is an assertion that ends the test.
    ASSERT_EQ(NpcTalkView().TextWindow(), &list);
    EXPECT_TRUE(list.Shown());
    EXPECT_EQ(list.Title(), "特殊物品领取纪录");
  }
  // Of the three requests and the message that opened the list, exactly one passes a text on to be
  // dealt out. The others end without reaching the hook.
  EXPECT_EQ(dealt.size(), 1u);
}

// Sends a real payload for each built sub-code and checks one visible effect. The cases share one
// role, one character, one battle and the windows that the handlers open, and run in the order of
// the list; many rely on what an earlier one left behind. At the end the table of codes is
// compared with the cases that ran, so a built row without a case fails. The own character and the
// own role both have the id 21; the fighter in the battle has 77, so a handler can tell the own
// fighter from a stranger.
TEST_F(FamilyDispatch, EveryBuiltSubCodeReachesItsHandler) {
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  // The place and the direction 4 are used later: the snowball case 184/160 expects the character
  // to have turned away from 4.
  men.Items(men.AddMan(21))->PlaceAt(100, 100, 4);
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  // The scene controller and the two panels are globals that the handlers look up by name. They
  // are set before any case, because many of the checks read their fields directly.
  qm_SceneCtrl = new Tqm_SceneCtrl();
  qm_CommandForm = new Tqm_CommandForm();
  qm_ControlForm = new Tqm_ControlForm();
  // The windows, tables and managers handed to the feature states below are
  // heap objects the modules free at the test's end.
  TDrel_Laba& laba = LotteryView().PlaceSlotMachine(std::make_unique<TDrel_Laba>());
  Tzor_DrillWugon& pointWindow = SkillsView().PlaceDrillWugon(std::make_unique<Tzor_DrillWugon>());
  // The repair answer looks its recipe up in the crafting table: an empty
  // one, as no data folder is read here.
  CraftingView().PlaceRecipeTable(std::make_unique<TMib_ComPos>(std::string_view{}));
  // Looks the character up on each use instead of keeping a pointer, so the checks follow whatever
  // the manager holds for id 21 at that moment.
  const auto man = [&men] { return men.FindMan(21); };
  Tqm_GameSet settings;
  // Sets all the options to 1, so no case is cut off by an option that is switched off.
  settings.Options.fill(1);
  test_support::ScopedGlobal settingsGuard(qm_GameSet, &settings);
  // An item waiting for the server's word: item 1003 with word 4, byte 5, count 1 and state 22.
  // The 184/18 case confirms the put-in by naming the same id, word and byte, and the state goes
  // to 0.
  role.BeltBag[6] = RoleItemRec{1003, 4, 5, 1, 22, 0};
  // Puts item 1004 with word 6 and byte 7 into the bag in state 5. The 184/19 case takes the state
  // back to 0, and the barbecue, storage and belt cases later use the same item, so its id, word
  // and byte appear in many payloads.
  role.AddItem(1004, 6, 7, 5);
  // One question form serves the duel, sect, ship, ring and house questions. Each case reads the
  // prompt right after its own message, before another question can replace it.
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  TMib_EventPack events;
  test_support::ScopedGlobal eventsGuard(Mib_Event, &events);
  const auto mapObjects = std::make_unique<TMib_objArray>(nullptr, nullptr);
  test_support::ScopedGlobal objectsGuard(MibObjects, mapObjects.get());
  // A battle with the own character (77) and a second-side fighter of kind
  // 1234 in slot 3; set only while its sub-code is handled.
  TQo_Fight fight;
  fight.PlayerCount = 1;
  // The place is counted, present and has an id, which is what the status and charge cases need to
  // find fighter 77. The own role has the id 21, so the cases for the own fighter (169/29 and
  // 169/41) leave this one as it is.
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = 77;
  fight.Players[0].KindId = 77;
  // The timer is made here because the cases 50/4 and 50/5 read it through the pointer. They
  // expect 9 seconds and a running effect first, then a stopped one.
  fight.Players[0].KeepTimer = std::make_shared<KTime>();
  fight.Npcs[3].Present = 1;
  fight.Npcs[3].KindId = 1234;
  // 100,000,000 + 3 x 100,000 + 1,234 = 100,301,234. Both numbers repeat the slot and the kind set
  // just above, and the record of 189/20 for the second side carries this sum.
  fight.Npcs[3].CharId = 100301234;
  // The sea zone, the advanced skills, a player and what the handlers make.
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  // Ship 31 is the target of most of the sea cases: camp, hiding, moving, shooting, stopping and
  // sinking. It starts at 500, 500.
  boats.AddBoat(31, 3, "Tai", 500, 500, 100, 100);
  SkillsView skills;
  // The advanced skills have to be made before the next line takes a reference to their object,
  // which would otherwise follow a null pointer.
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  TDrel_CartManager& carts = SeaView().PlaceCartManager(std::make_unique<TDrel_CartManager>());
  // Goes from the cart's id to its index and then to the cart. The 185/7 case expects a null
  // result for a cart that has left, so an unknown id comes through as null here.
  const auto cart = [&carts](int32_t id) { return carts.Items(carts.FindCart(id)); };
  test_support::AddPlayers(players, {{7, "seven"}});
  test_support::SavedGlobals made;
  // The socket records are written by 169/209 and belong to the game data and not to this test.
  // They are handed to the saver so that the tables get their old content back.
  made.Keep(gamedata::SocketRecords, gamedata::SocketCount);
  // The own child's windows and registry.
  TDrel_ChildManager children;
  test_support::ScopedGlobal childrenGuard(ChildManager, &children);
  TDrel_KidManager kids;
  test_support::ScopedGlobal kidsGuard(KidManager, &kids);
  // The shipyard reads no picture archive here (none exists).
  SeaView().PlaceBuildShip(std::make_unique<TDrel_BuildShip>(false));
  // A stone-strengthening window holding an equipment at level 2.
  ItemsView().PlaceInlayWindow(std::make_unique<TPya_Inlay>(4));
  // The equipment sits in the cell before any message arrives. The case 169/210 raises it and
  // expects the cell to show 3, one more than the level 2 set here.
  ItemsView().InlayWindow()->EquipCell->PlaceItemAt(61811, 2, 0, 0, 1, 0, 0);
  // The gift object is made by a handler (184/4) and not by this test, so the saver is told to
  // free it.
  made.Free(LetCashGift);
  Tqm_FactionManager sects;
  test_support::ScopedGlobal sectsGuard(FactionManager, &sects);
  ServicesView().PlacePelkImportantMes(std::make_unique<TPelk_ImportantMes>());
  TPelk_ImportantMes& important = *ServicesView().PelkImportantMes();
  // Sect 900 is led by player 7 and sect 901 by player 8. The merge cases run on these two: 188/72
  // announces the move into "Red", 188/70 then removes 901 and leaves 900.
  sects.AddFaction(900, 7, "Blue");
  sects.AddFaction(901, 8, "Red");
  // Filled by the 169/178 case and read by the next one, 169/179. It has to outlive both lambdas,
  // so it stands out here.
  int32_t heldBefore = 0;
  // Gives an empty text when there is no notice at all, so a case that should have written one
  // fails with a readable comparison instead of reading past the end of an empty list.
  const auto lastNote = [this] { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; };
  struct Blast {
    int32_t Picture = 0, X = 0, Y = 0;
  };
  // The high-water number counts the places ever filled, so the newest effect sits at that number
  // minus 1. With no manager, no effect or an emptied place the result is an all-zero record,
  // which fails the comparison and does not crash the test.
  const auto lastBlast = [] {
    if (!SeaView().AmmuManager() || SeaView().AmmuManager()->FireHighWater == 0) return Blast{};
    const TDrel_AmmuFire* f =
        SeaView().AmmuManager()->Fires[static_cast<size_t>(SeaView().AmmuManager()->FireHighWater - 1)].get();
    return f ? Blast{f->Kind, f->X, f->Y} : Blast{};
  };
  // The ships keep their own list of effects, apart from the one that the shots of the sea zone
  // use. Cases of code 186 read this one, cases of code 188 the other.
  const auto lastSeaFire = [&boats] {
    const TDrel_AmmuFire* f = boats.FireHighWater ? boats.Fires[static_cast<size_t>(boats.FireHighWater - 1)].get() : nullptr;
    return f ? Blast{f->Kind, f->X, f->Y} : Blast{};
  };
  // Looked up anew on each call, as the ship's record is changed by several cases in a row.
  const auto ship31 = [&boats] { return boats.BoatById(31); };
  // An item: item id, word, byte.
  const auto itemRec = [](uint16_t id, uint16_t word, uint8_t itemByte) {
    return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte));
  };
  // A stored item record: item id, word, byte, count.
  const auto stored = [](uint16_t id, uint16_t word, uint8_t itemByte, uint16_t count) {
    return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte)) + PackWord(count);
  };
  // A name field: the length byte and 16 bytes of room.
  const auto nameField = [](const std::string& name) {
    std::string field(1, static_cast<char>(name.size()));
    field += name;
    if (field.size() < 17) field.resize(17, '\0');
    return field;
  };
  // The sect command that asked for the members' list.
  qm_CommandForm->PendingSectAction = 111;
  // The estate's home, its drawer and advanced-skill object, and the windows
  // its handlers open.
  BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  TPelk_homeHandle& home = *BuildingView().HomeHandle();
  BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  home.SelectedSalesKey = 1;
  // The stall answers 188/20 and 188/25 name the character 21 and take the branch for the owner of
  // the stall. With another owner they would not write the line that their checks expect.
  home.CurrentHouse.Owner = 21;  // the own role (21) keeps the stall
  // A bookcase is open: code 187's contents go to it.
  BankView().PlacePlayerBookHandle(std::make_unique<ZOR_PlayerBookHandle>());
  // One plot of 30 bytes: the owner 7, a zero long, five bytes that begin with the plot number 9,
  // then a name field of the length 1, the letter and 15 zeros. 188/16 adds it to the list. 188/34
  // sends the same bytes with the first long set to 0, and the list is empty again.
  const std::string plot9 = PackLong(7) + PackLong(0) + Bytes({9, 4, 2, 1, 3, 1, 'a'}) + std::string(15, '\0');
  // The payload is split in two: the sub-code is kept as a number for the coverage set and the
  // trace, and rest holds what follows it. The run puts the two together again.
  struct Case {
    int code, sub;
    std::string rest;
    CaseCheck check;
  };
  test_support::AddPlayers(players, {{31, "Tai"}});
  // The event NPC switches, the lobby's and the famous-schools windows.
  test_support::ScopedGlobal npcSwitchesGuard(NpcSwitches, TNpcSwitches{});
  // Game 3 gets the id 99 before the case 50/47 arrives with a record for 99. The lobby then finds
  // the game by its id and enters it as the own game 3.
  CompetitionsView().ArrangeCrossLobby().Games[3].Id = 99;
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal menuGuard(qm_MenuHandler, &menu);
  TDrel_OKCancelForm childQuestion;
  test_support::ScopedGlobal childGuard(DrelOKCancelForm, &childQuestion);
  // Makes the role and the character with the id 21 one person. Cases that carry 21 are therefore
  // about the own character, the others about strangers.
  role.SetCharacterId(21);
  man()->Casting = 1;  // a teleport effect shows: code 185/33 loads none
  // Returns a check for a fixed text. The pointer is copied into the lambda, which is enough
  // because the callers pass string literals, and these live for the whole run. The returned
  // lambda is itself a temporary of the case list, as CaseCheck needs.
  const auto noteIsNow = [this](const char* text) {
    return [this, text] {
      // An assertion inside a lambda leaves only that lambda, so the remaining cases still run
      // after a failure.
      ASSERT_FALSE(notes.Notices.empty());
      EXPECT_EQ(notes.Notices.back().text, text);
    };
  };
  // The sub-codes of code 169 whose cases run in the battle.
  const std::set<int> heroBattleSubs = {25,  26,  27,  28,  29,  30,  31,  40,  41,  42,  43,  45,  48,  49,  55,  57,
                                        70,  72,  73,  75,  118, 119, 130, 131, 132, 149, 152, 189, 190, 191, 196, 197,
                                        200, 201, 202};
  // A moment with different day, month, hour and minute, so that a swapped field would show in the
  // texts. It is expected back as 2008/5/7 and 20:05:00 by the race cases 169/39, 71 and 80 and by
  // the deletion notice 50/123.
  platform::LocalDateTime opening;
  opening.year = 2008;
  opening.month = 5;
  opening.day = 7;
  opening.hour = 20;
  opening.minute = 5;
  // The message carries the moment as a count of days with the time as the fraction. Day 0 is
  // 1899/12/30: the 191/63 case shows 0.5 as noon of that day and 1.0 as the midnight after it.
  const double openingDay = platform::ToDateTime(opening);
  std::string raceTime(8, '\0');
  // Copies the eight bytes of the number as they lie in memory, so the payload has the byte order
  // of the machine that runs the test.
  std::memcpy(raceTime.data(), &openingDay, 8);
  std::string horses;
  // Seven records of six bytes each: an id from 100,000,001 to 100,000,007, the byte 20 and the
  // running number. The 169/81 message has to hold all the riders at once.
  for (int k = 1; k <= 7; ++k) horses += PackLong(100000000 + k) + Bytes({20, k});
  // A weapon record of the size: its word and owner, the rest zero.
  const auto weaponRecord = [](size_t size, uint16_t word, uint32_t owner) {
    return PackWord(word) + PackLong(owner) + std::string(size - 6, '\0');
  };
  // Collects the pairs that really ran. It is compared with the table of codes after the list,
  // which turns a forgotten case into a failure.
  std::set<std::pair<int, int>> covered;
  // The cases' checks are the lambdas of the list below, which lives until
  // the cases have run.
  const auto runCases = [&](std::initializer_list<Case> cases) {
    // The loop goes strictly in the order of the list. A case that opens a window or stores a
    // record therefore stands before the ones that read or close it.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.sub));
      // The battle is switched on for the cases that need it and stays off for the rest, because
      // some handlers choose another way when a battle runs. Examples are 183/52 to 55, which
      // place things on the battle field, and code 50 from 3 up.
      const bool inBattle = (c.code == 0xBD && c.sub == 20) || (c.code == 0xB7 && c.sub >= 52) ||
                            (c.code == 0x32 && c.sub >= 3) || (c.code == 0xA9 && heroBattleSubs.count(c.sub));
      // The guard lives for one turn of the loop, so a case cannot leave the battle switched on
      // for the next one. Outside the battle cases it sets the global to the value it already has.
      test_support::ScopedGlobal battleGuard(QoFight, inBattle ? &fight : QoFight);
      // Only the sent messages are cleared between cases. Notices stay, so a case whose handler
      // writes nothing can check that the line of an earlier case is still the last one, as 188/28
      // does.
      sent.clear();
      stage.Dispatch(c.code, Bytes({c.sub}) + c.rest);
      // The check runs while the battle is still set, which lets it send further messages under
      // the same conditions.
      c.check();
      // Entered after the check and independent of its result. A case that fails is reported by
      // its own expectation and not a second time as a case that does not exist.
      covered.insert({c.code, c.sub});
    }
  };
  // The order inside this list is part of the test. For example 188/16 fills the land list and
  // 188/34 empties it, 188/82 needs the water gate that 194/1 makes, and the pet named by 183/24
  // gives its name to the lines of 183/17 to 26. A case that is moved may need its neighbours
  // moved too.
  runCases({
      {0xBC, 1, PackWord(0) + Bytes({0, 1}) + PackLong(800), [&] { EXPECT_EQ(role.FMoney, 800u); }},
      {0xBC, 2, PackWord(0) + Bytes({0, 0, 4}), [&] { EXPECT_EQ(lastNote(), "房屋已经存在"); }},
      {0xBC, 3, PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(lastNote(), "你不是屋主 交易失败"); }},
      {0xBC, 4, PackWord(0) + Bytes({1}) + "ab", [&] { EXPECT_EQ(lastNote(), "授权给ab成功"); }},
      {0xBC, 5, PackWord(0) + Bytes({1}) + "ab", [&] { EXPECT_EQ(lastNote(), "取消授权给ab成功"); }},
      {0xBC, 6, PackWord(0), [&] { EXPECT_EQ(lastNote(), "你已经取消授权给所有人"); }},
      {0xBC, 7, PackWord(0) + Bytes({1, 1, 'x'}),
       [&] { EXPECT_EQ(BuildingView().PermitFriListForm()->Names, std::vector<std::string>{"x"}); }},
      {0xBC, 8, PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(lastNote(), "授权给组织成功"); }},
      {0xBC, 9, PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(lastNote(), "招牌放置成功, 目前的招牌是门派招牌"); }},
      {0xBC, 10, PackWord(0) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "你已经把2楼房子的门关闭"); }},
      {0xBC, 11, PackWord(23318) + PackLong(21) + PackLong(5), [&] { EXPECT_EQ(BuildingView().TradeAnsForm()->Price, 5); }},
      {0xBC, 12, PackLong(0) + PackLong(0) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "租贷人已拒绝 此房屋已租贷失败"); }},
      {0xBC, 13, PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(lastNote(), "你不是屋主 无法出租此屋"); }},
      {0xBC, 14, PackWord(0) + Bytes({0, 3}), [&] { EXPECT_EQ(home.CurrentHouse.LoanLeft, 3); }},
      {0xBC, 15, PackWord(0) + Bytes({4}), [&] { EXPECT_EQ(lastNote(), "房贷尚未缴完前 不用缴税"); }},
      {0xBC, 16, PackWord(21003) + plot9, [&] { EXPECT_EQ(home.PlotList.size(), 1u); }},
      {0xBC, 17, Bytes({1}) + PackWord(500) + PackWord(2) + PackLong(3), [&] { EXPECT_EQ(BuildingView().RegraterForm()->SlotCount, 1); }},
      {0xBC, 18, Bytes({2, 1}) + PackWord(0) + PackWord(0) + PackLong(700), [&] { EXPECT_EQ(role.FMoney, 700u); }},
      {0xBC, 19, Bytes({1}) + PackLong(650), [&] { EXPECT_EQ(BuildingView().RegraterForm()->SlotCount, 0); }},
      {0xBC, 20, PackLong(21), [&] { EXPECT_EQ(lastNote(), "正在使用此摊位, 其他人不能使用"); }},
      {0xBC, 21, PackLong(900), [&] { EXPECT_EQ(lastNote(), "被收购成功 收购总额已付款给你"); }},
      {0xBC, 22, Bytes({1}), [&] { EXPECT_EQ(lastNote(), "你的物品数量不足 交易失败"); }},
      {0xBC, 23, PackLong(21) + PackWord(0) + PackWord(2) + PackLong(3),
       [&] { EXPECT_EQ(lastNote(), "你要收购数量2金额3两的已成功向收购"); }},
      {0xBC, 24, PackWord(0) + PackWord(0) + Bytes({0}) + PackLong(5), [&] { EXPECT_EQ(home.SalesCount, 1); }},
      {0xBC, 25, PackLong(21), [&] { EXPECT_EQ(lastNote(), "正在使用此摊位, 其他人不能使用"); }},
      {0xBC, 26, Bytes({2, 0}) + PackWord(0) + PackWord(0) + Bytes({0}) + PackLong(1),
       [&] { EXPECT_EQ(lastNote(), "设置贩卖物品失败"); }},
      {0xBC, 27, Bytes({0}) + PackWord(0) + PackWord(0) + Bytes({0}), [&] { EXPECT_EQ(home.SalesCount, 0); }},
      {0xBC, 28, "", [&] { EXPECT_EQ(lastNote(), "设置贩卖物品失败"); }},  // no buyer's window: nothing
      {0xBC, 29, Bytes({1}), [&] { EXPECT_EQ(lastNote(), "你的金钱不足, 购买失败"); }},
      {0xBC, 30, PackLong(21) + PackLong(40), [&] { EXPECT_EQ(role.FMoney, 40u); }},
      {0xBC, 31, PackWord(21003) + Bytes({9, 4}), [&] { EXPECT_EQ(home.MenuMode, 4); }},
      {0xBC, 32, PackWord(0) + Bytes({0, 2}), [&] { EXPECT_EQ(lastNote(), "你的空地卖给系统失败"); }},
      {0xBC, 34, PackWord(21003) + PackLong(0) + plot9.substr(4), [&] { EXPECT_TRUE(home.PlotList.empty()); }},
      {0xBC, 35, PackWord(22001) + Bytes({4}) + PackLong(21) + PackLong(9), [&] { EXPECT_EQ(BuildingView().TradeAnsForm()->Plot, 4); }},
      {0xBC, 36, PackLong(21) + PackLong(41) + Bytes({1}), [&] { EXPECT_EQ(role.FMoney, 41u); }},
      {0xBC, 37, PackWord(0) + Bytes({0, 0}), [&] { EXPECT_EQ(lastNote(), "你已成功缴纳地税"); }},
      {0xBC, 38, PackLong(5),
       [&] {
         // The price 5 from the message stands inside the prompt. The form is the shared one, so
         // the prompt of an earlier question would be visible here if this message had not asked.
         EXPECT_EQ(question.Prompt, "小游戏,需要要花银两 5 两是否要使用？");
         question.Cancel();  // answered no: nothing is sent
       }},
      {0xBC, 39, PackLong(6),
       [&] {
         EXPECT_EQ(question.Prompt, "休息要花银两 6 两是否要休息？");
         question.Cancel();  // answered no: nothing is sent
       }},
      {0xBC, 40, PackLong(7) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "设定棋盘价格失败"); }},
      {0xBC, 41, PackLong(7) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "设定床的价格失败"); }},
      {0xBC, 42, Bytes({2}) + PackLong(42), [&] { EXPECT_EQ(lastNote(), "钱不够休息失败"); }},
      {0xBC, 43, Bytes({1}) + PackLong(43), [&] { EXPECT_NE(BuildingView().GameBoardForm(), nullptr); }},
      {0xBC, 44, "", [&] { EXPECT_EQ(skill.StrongBoxOwned, 1); }},
      {0xBC, 45, PackWord(28007), [&] { EXPECT_EQ(lastNote(), "脚夫帮你送来5个"); }},
      // Code 187 without the own character (map 0) and without a layout.
      {0xBB, 1, PackWord(0) + Bytes({3}), [&] { EXPECT_EQ(lastNote(), "您并非屋主及租主,无权布置"); }},
      {0xBB, 2, Bytes({2}), [&] { EXPECT_EQ(lastNote(), "布置玩家的家失败"); }},
      {0xBB, 3, Bytes({4, 6}), [&] { EXPECT_EQ(home.CurrentHouse.LoanLeft, 6); }},
      {0xBB, 4, PackWord(0) + Bytes({9}) + PackWord(1), [&] { EXPECT_EQ(BuildingView().HomeStoreForm()->Entries.size(), 1u); }},
      {0xBB, 5, Bytes({7, 3}), [&] { EXPECT_EQ(lastNote(), "您无权使用此柜"); }},
      {0xBB, 6, Bytes({7}) + PackWord(501) + PackWord(0) + Bytes({0}), [&] { EXPECT_EQ(BankView().PlayerBookHandle()->Store.Count, 1); }},
      {0xBB, 7, Bytes({7}) + PackWord(0) + PackWord(0), [&] { EXPECT_EQ(lastNote(), "您已经成功存入"); }},
      {0xBB, 8, Bytes({7}) + PackWord(0) + PackWord(0) + Bytes({0}), [&] { EXPECT_EQ(lastNote(), "您已经成功提出"); }},
      {0xBB, 9, Bytes({1, 0, 1, 'z'}), [&] { EXPECT_EQ(BuildingView().PermitFriListForm()->Names.back(), "z"); }},
      {0xBB, 10, Bytes({1, 1, 'y'}), [&] { EXPECT_EQ(lastNote(), "授权给y成功"); }},
      {0xBB, 11, Bytes({1, 1, 'y'}), [&] { EXPECT_EQ(lastNote(), "取消授权给y成功"); }},
      {0xBB, 12, Bytes({1, 1}), [&] { EXPECT_EQ(lastNote(), "授权给组织使用此家俱成功"); }},
      {0xBB, 13, Bytes({1, 1}), [&] { EXPECT_EQ(lastNote(), "取消授权给组织使用此家俱成功"); }},
      {0xBB, 14, PackWord(21006) + Bytes({3, 5}), [&] { EXPECT_EQ(lastNote(), "梅村3 腹  此地请赶快缴交地税, 还剩5 天到期"); }},
      {0xBB, 15, PackWord(21006) + Bytes({3, 5}), [&] { EXPECT_EQ(lastNote(), "梅村3 腹  此屋请赶快缴交房税, 还剩5 天到期"); }},
      {0xBB, 16, PackWord(21006) + Bytes({3, 5}), [&] { EXPECT_EQ(lastNote(), "梅村3 腹  此屋请赶快缴交房贷, 还剩5 天到期"); }},
      {0xBB, 17, PackWord(21006) + Bytes({3}), [&] { EXPECT_EQ(lastNote(), "梅村3 腹  因为地税没缴,地被没收"); }},
      {0xBB, 18, PackWord(21006) + Bytes({3}), [&] { EXPECT_EQ(lastNote(), "梅村3  因为房税没缴,地和房子被没收"); }},
      {0xBB, 19, PackWord(21006) + Bytes({3}), [&] { EXPECT_EQ(lastNote(), "梅村3  因为房贷没缴,地和房子被没收"); }},
      {0xA9, 1, "account001password01", [] { EXPECT_EQ(CompetitionsView().JoinRaceForm()->PasswordLabel->Caption, "password01"); }},
      {0xA9, 2, "", [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"报名失败！"}); }},
      // Code 185: master and apprentice, the teaching lists, memory points.
      {0xB9, 12, PackWord(1201) + PackWord(3), [] { EXPECT_EQ(SkillsView().TeachLists().Teachable[0].Kept.SkillId, 1201); }},
      {0xB9, 13, Bytes({2}), noteIsNow("对方不愿意收你为徒")},
      {0xB9, 14, Bytes({5}), noteIsNow("你已经达到收徒上限")},
      {0xB9, 15, "rules", [] { EXPECT_EQ(SkillsView().TeachLists().RulesText, "rules"); }},
      {0xB9, 16, PackLong(88), [this] { EXPECT_EQ(SkillsView().TeachPartnerId(), 88); }},
      {0xB9, 17, PackLong(89), [] { EXPECT_EQ(qm_CommandForm->ApprenticeFlag, 1); }},
      {0xB9, 18, Bytes({1}), noteIsNow("开除徒弟成功")},
      {0xB9, 19, "", noteIsNow("你的师父已经把你开除了")},
      {0xB9, 20, Bytes({5}), noteIsNow("对方物品已满 寄发警告函失败")},
      {0xB9, 21, Bytes({2}), noteIsNow("你的师父寄警告函给你  目前你已经收到2封警告函了")},
      {0xB9, 22, "", noteIsNow("取消警告函成功")},
      {0xB9, 23, "", noteIsNow("你的师父寄取消警告函给你")},
      {0xB9, 24, PackWord(1201) + Bytes({25}) + PackLong(9),
       [] { EXPECT_EQ(SkillsView().TeachLists().Conditions[0].Values[25], 9u); }},
      {0xB9, 25, PackLong(5) + "Lao", [&] { EXPECT_EQ(role.MasterName, "Lao"); }},
      {0xB9, 26, PackLong(8) + Bytes({2}) + "Xu", [&] { EXPECT_EQ(role.FDiscipleNames[0], "Xu"); }},
      {0xB9, 27, PackWord(12345) + Bytes({32}), [] { EXPECT_EQ(SkillsView().TeachLists().SpecialLevels[0].Level, 32); }},
      {0xB9, 28, Bytes({70, 100}), [this] { EXPECT_EQ(SkillsView().SchoolTraits()[0], -30); }},
      {0xB9, 29, PackLong(21) + Bytes({2, 1}), [&] { EXPECT_EQ(man()->StatusFlags2, 1); }},
      {0xB9, 30, PackWord(1) + PackWord(2) + PackLong(3) + PackWord(4) + PackWord(5), [] {}},  // no study window
      {0xB9, 31, Bytes({2}), noteIsNow("无法记忆这个地点")},
      {0xB9, 32, std::string(6, '\0'), noteIsNow("无记忆任何点")},
      {0xB9, 33, PackLong(21) + Bytes({1}), [&] { EXPECT_TRUE(menu.Modal); }},
      // The carts and ferries.
      {0xB9, 0, "", [] {}},
      {0xB9, 1, PackWord(101) + Bytes({1, 0}), [&] { EXPECT_NE(cart(101), nullptr); }},
      {0xB9, 2, PackWord(102) + Bytes({3}), [&] { ASSERT_NE(cart(102), nullptr); EXPECT_EQ(cart(102)->AtStation, 1); }},
      {0xB9, 3, PackWord(101) + Bytes({2}), [&] { EXPECT_EQ(cart(101)->Moving, 1); }},
      {0xB9, 4, PackWord(101) + Bytes({0}) + PackLong(7) + Bytes({2}), [&] { EXPECT_EQ(cart(101)->Seats[2], 7); }},
      {0xB9, 5, PackWord(101) + PackLong(7), [&] { EXPECT_EQ(cart(101)->Seats[2], 0); }},
      {0xB9, 6, PackWord(103) + Bytes({2}), [&] { EXPECT_NE(cart(103), nullptr); }},
      {0xB9, 7, PackWord(103), [&] { EXPECT_EQ(cart(103), nullptr); }},
      {0xB9, 8, "", noteIsNow("马车空位不足")},
      {0xB9, 9, "", noteIsNow("上车失败")},
      {0xB9, 10, "", noteIsNow("下车失败")},
      {0xB9, 11, Bytes({1}), noteIsNow("买票成功")},
      {0xB9, 46, PackLong(7) + Bytes({2}) + "ma" + Bytes({0}),
       [] {
         // The message carries the id 7 and the second name "ma". The first name, "seven", comes
         // from the player list that was set up before the cases.
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"seven               ma                  (见习生)"});
         // The number 111 set before the cases is used up by this page. It shows that the list was
         // taken as the answer to the waiting sect command.
         EXPECT_EQ(qm_CommandForm->PendingSectAction, 0);
       }},
      {0xB9, 48, "", [] {}},  // a choice list of a kind without a local list
      {0xB9, 45, Bytes({0, 1}), [] {}},  // no attribute sheet to keep the state in
      // A server-sent NPC object: kind 10073 at cell (10, 12), named "ok", event 7.
      {0xB9, 41, PackWord(0) + PackWord(10073) + PackWord(10) + PackWord(12) + Bytes({4}) + PackWord(0) + Bytes({2, 'o', 'k', 1}) + PackWord(7),
       [&] {
         // The three checks follow the payload to three places: the name to the map object, the
         // kind 10073 to the map's NPC list, and the events to the object. The byte 1 before the
         // last word is the number of events, so the list holds exactly the 7. The cases 185/42 to
         // 44 after it leave this one object in place.
         EXPECT_EQ(mapObjects->Items[0].Name, "ok");
         EXPECT_EQ(events.NpcList[0].Number, 10073);
         EXPECT_EQ(mapObjects->Items[0].Events, std::vector<int32_t>{7});
       }},
      {0xB9, 42, Bytes({1}), [&] { EXPECT_EQ(mapObjects->Count, 1); }},
      {0xB9, 43, "", [&] { EXPECT_EQ(mapObjects->Count, 1); }},
      {0xB9, 44, PackWord(0), [&] { EXPECT_EQ(mapObjects->Count, 1); }},
      // Code 190: the lifelong NPC school, timed boosts, the inlay.
      {0xBE, 20, Bytes({1}), [&] { EXPECT_EQ(role.LifelongNpcSchool, 1); }},
      {0xBE, 1, "", noteIsNow("未记录武功无法开启抄本")},
      // The own kite and gun break; outside battle the gun is left alone.
      {0xBE, 23, Bytes({0}), noteIsNow("风筝已损坏")},
      {0xBE, 22, PackWord(1) + PackWord(0) + Bytes({0}) + PackWord(0) + PackWord(0) + Bytes({0}), [] {}},
      {0xBE, 18, "", [] {}},  // no battle: the marks stay
      {0xBE, 52, "", [&] { EXPECT_EQ(role.LifelongNpcSchool, 0); }},
      {0xBE, 21, "", [&] { EXPECT_EQ(role.LifelongNpcSchool, 1); }},
      {0xBE, 27, "", noteIsNow("法国面包饱食度时效已过")},
      {0xBE, 28, "", noteIsNow("矿泉水饮水度时效已过")},
      {0xBE, 24, "", noteIsNow("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 25, "", noteIsNow("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 26, "", noteIsNow("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 29, "", noteIsNow("你的熟练度加倍加成状态 已经结束了")},
      {0xBE, 50, PackWord(1005) + PackWord(2) + Bytes({3}), noteIsNow("武防镶嵌成功")},
      {0xBE, 13, "", [&] { EXPECT_EQ(childQuestion.Prompt, "是否要小孩？"); }},
      {0xBE, 14, PackLong(21) + Bytes({1}), [] {}},  // a player not in view: nothing
      {0xBE, 11, PackLong(21), [] {}},               // a requester not in view: not asked
      {0xBE, 12, PackLong(22) + Bytes({1}), [&] { EXPECT_FALSE(man()->InCouplePose()); }},  // no own character
      {0xBE, 15, PackLong(21) + PackLong(0) + Bytes({1}), [&] {
         // The pose is ended by hand after the check. The cases behind this one use the same
         // character and must not find it still bound in the pose.
         EXPECT_TRUE(man()->InCouplePose());
         men.EndCouplePose(men.IndexOfId(21));
       }},
      {0xBE, 16, PackWord(58001), [&] { EXPECT_TRUE(laba.Spinning); }},
      {0xBE, 17, PackLong(0), noteIsNow("搜寻不到此人的下落")},
      {0xBE, 51, PackWord(1006) + PackWord(0) + Bytes({1}), [&] { EXPECT_EQ(role.CountItem(1006), 1); }},
      // Code 189: the mail tables, the contested positions, a confession.
      {0xBD, 63, Bytes({2}) + std::string(28, 'a'), [] { EXPECT_EQ(OrgView().MailLists().NoteCount, 1); }},
      {0xBD, 67, std::string(135, '\0'), [this] { EXPECT_EQ(OrgView().RankEntries()[2].Name, "从缺"); }},
      {0xBD, 73, PackLong(21), [this] { EXPECT_EQ(notes.Notices.back().text, "上线时数不足"); }},
      {0xA9, 109, PackLong(21) + Bytes({7}), [&] { EXPECT_EQ(man()->ManEventByte1, 7); }},
      {0xA9, 187, PackLong(21) + Bytes({8}), [&] { EXPECT_EQ(man()->FollowingGuardian, 8); }},
      {0xA9, 188, PackLong(21) + Bytes({9}), [&] { EXPECT_EQ(man()->PossessingGuardian, 9); }},
      {0xA9, 113, "", [] { EXPECT_EQ(qm_SceneCtrl->ActionBusy, 0); }},
      {0xA9, 115, "", [this] { EXPECT_EQ(SentCodes(), std::vector<int>{0x30}); }},
      {0xA9, 116, PackWord(5) + PackWord(6) + PackWord(7),
       [] { EXPECT_EQ(qm_CommandForm->PracticeSkills, (std::array<uint16_t, 3>{5, 6, 7})); }},
      {0xA9, 117, Bytes({4}), [] { EXPECT_EQ(qm_ControlForm->PanelEventByte, 4); }},
      {0xA9, 151, Bytes({53}) + PackWord(8), [this] { EXPECT_TRUE(RewardsView().RewardRecords().GetCardFlag(8)); }},
      {0xA9, 186, std::string(24, '\1') + std::string(24, '\2'),
       [this] {
         // The payload is two groups of 24 bytes, ones and then twos. The last byte of the second
         // group is looked at, which is wrong as soon as a group has another length.
         EXPECT_EQ(ListsView().GuardianGods()[1][23], 2);
         EXPECT_EQ(ListsView().DeitySlots()[1].Kind, 2);
         // From here on the state is put back: this check is the last reader of both tables, and
         // they do not belong to an object that this test owns.
         EXPECT_EQ(ListsView().DeitySlots()[0].Points, 1);
         // Both tables are emptied again, so that the values of this payload are not left for
         // whatever reads them next.
         ListsView().ClearDeitySlots();
         ListsView().ClearGuardianGods();
       }},
      {0xA9, 195, "", [this] { EXPECT_EQ(link.Jailed, 1); }},
      {0xA9, 208, PackLong(70) + PackLong(71), [this] { EXPECT_TRUE(stage.Records.IsIdListed(71)); }},
      // Code 188: work-skill training, owls, masters, timed pills, tokens.
      {0xBC, 54, Bytes({0, 5}) + PackLong(1) + PackWord(100), [&] { EXPECT_EQ(role.FWorkSkills[0].Level, 5); }},
      {0xBC, 55, PackWord(0), [&] { EXPECT_EQ(skill.ToolStartTime, 0u); }},
      {0xBC, 56, PackWord(0) + PackWord(0) + Bytes({0, 4, 0}), noteIsNow("你的枭找到了4个")},
      {0xBC, 57, "", noteIsNow("钱不够 仆人已解雇, 需重设炼炉状态")},
      {0xBC, 59, PackLong(21), [&] { EXPECT_EQ(man()->OwlMark, 1); }},
      {0xBC, 58, PackLong(21), [&] { EXPECT_EQ(man()->OwlMark, 0); }},
      {0xBC, 60, "", noteIsNow("你雇用的枭已经飞走了")},
      {0xBC, 61, Bytes({1, 2}), [] {
         // The window is asserted first because the two checks and the freeing below go through
         // its pointer.
         ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
         EXPECT_EQ(OrgView().DrelNpcTalk()->Kind, 6);
         EXPECT_EQ(OrgView().DrelNpcTalk()->TalkValue, 2);
         // Closes the talk at once. An open one would stand in the way of later talks, such as the
         // ones of 169/46 and 181/10, and of a summons.
         OrgView().FreeDrelNpcTalk();
       }},
      // A battle NPC's talk: group 3's base 19 and variant 2.
      {0xA9, 46, Bytes({2, 3}), [] {
         ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
         // The second byte of the payload chooses the group, the first the variant: 19 + 2 = 21.
         EXPECT_EQ(OrgView().DrelNpcTalk()->Kind, 21);
         OrgView().FreeDrelNpcTalk();
       }},
      {0xBC, 62, PackLong(21) + PackLong(700), [&] {
         // The follower is made by the message itself. The character had none before, so the
         // assertion also shows that it was created and not merely changed.
         ASSERT_NE(man()->FollowerD(), nullptr);
         EXPECT_EQ(man()->FollowerD()->Kind, 700);
       }},
      {0xBC, 91, Bytes({2, 1}), [&] { EXPECT_EQ(skill.ElementValues[3], 200); }},
      {0xBC, 92, PackWord(9), [&] { EXPECT_EQ(role.ExchangePoints, 9); }},
      {0xBC, 93, PackLong(21) + PackWord(3), [] {}},  // no player trade window
      {0xBC, 94, "", [] {}},                          // no cursor
      {0xBC, 95, Bytes({6, 1}), noteIsNow("正露丸药效开始")},
      {0xBC, 98, DoubleToBytes(1.0), [&] { EXPECT_GT(skill.StudyPillExpiry, 1.0); }},
      {0xBC, 99, Bytes({2}) + PackWord(61), noteIsNow("胆识令牌效果剩余约1小时1分")},
      // Code 169: the stored-value card market's results; code 181: the
      // auction look-up (the rank list needs the auction window).
      {0xA9, 105, Listing105(), [] {
         // The market window is opened by the answer. One record of 37 bytes has to give one
         // listing and no second one from left-over bytes.
         ASSERT_NE(AuctionView().MonthCardList(), nullptr);
         EXPECT_EQ(AuctionView().MonthCardList()->Listings.size(), 1u);
       }},
      {0xA9, 106, Bytes({2}), noteIsNow("帐号或密码错误")},
      {0xA9, 107, Bytes({1}), noteIsNow("取消贩卖储值卡成功")},
      {0xA9, 108, Bytes({2}), noteIsNow("购买储值卡失败")},
      {0xB5, 26, Bytes({2}) + "abc", [] {}},
      {0xB5, 27, Bytes({0}), noteIsNow("设定查询拍卖物品失败")},
      {0xB5, 32, "", [] {}},
      // Code 181: the headquarters times (a member who leads no
      // organisation gets the table), the war's start, the booking window,
      // its result and the two rankings.
      {0xB5, 9, Bytes({0}) + DoubleToBytes(0.0), [] {
         ASSERT_NE(OrgView().DrelViewOrgFightDay(), nullptr);
         // A time of 0.0 stands for no date and is shown as an empty text, not as the calendar day
         // that belongs to the number 0.
         EXPECT_EQ(OrgView().DrelViewOrgFightDay()->Times[0], "");
       }},
      {0xB5, 10, "", [] {
         ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
         EXPECT_EQ(OrgView().DrelNpcTalk()->Kind, 2);
         OrgView().FreeDrelNpcTalk();  // an open story talk would keep a summons away
       }},
      {0xB5, 11, PackWord(46000) + Bytes({2, 3}), [] {
         ASSERT_NE(OrgView().DrelSetOrgFightDay(), nullptr);
         EXPECT_EQ(OrgView().DrelSetOrgFightDay()->Bookings[0].Hq, 3);
       }},
      {0xB5, 12, Bytes({7, 1}), noteIsNow("16:00°17:30  预定成功")},
      {0xB5, 34, PackLong(5) + PackLong(900), [] {
         ASSERT_NE(OrgView().DrelIntegrationRankOrg(), nullptr);
         EXPECT_EQ(OrgView().DrelIntegrationRankOrg()->Entries[0].Points, 900);
       }},
      {0xB5, 35, PackLong(0), [] { EXPECT_EQ(CompetitionsView().RankUnion().HolderId, 0); }},
      // Code 181: practising together and resting.
      {0xB5, 1, PackLong(8), [] {}},  // not a known player
      {0xB5, 3, PackLong(7), noteIsNow("seven拒绝与你修练")},
      {0xB5, 2, "", [] {}},  // no cursor
      {0xB5, 4, "", [] {}},  // no practice window
      {0xB5, 5, Bytes({2}), noteIsNow("要隔30分钟")},
      {0xB5, 6, PackWord(50) + PackLong(60) + PackWord(70) + PackWord(20000) + PackWord(0), [&] {
         // The spirit is the third value of the message. The line shows the first three fields in
         // their order, the word 50, the long 60 and the word 70, so mixed-up widths would change
         // the last two numbers.
         EXPECT_EQ(role.FSpirit, 70);
         EXPECT_EQ(lastNote(), "休息结束，目前的精：50  气：60  神：70");
       }},
      {0xB5, 7, Bytes({1}), noteIsNow("过夜休息...")},
      {0xB5, 8, Bytes({1}), [&] { EXPECT_EQ(role.FSatiety, 100); }},
      // No mini game runs: the result is taken all the same, and the end
      // leaves the scene as it is.
      {0xB5, 16, Bytes({1}), [&] {
         // Without a running game the result 1 is still kept and announced. The scene kind 0 shows
         // that the end of a game did not switch the scene.
         EXPECT_EQ(lastNote(), "成功");
         EXPECT_EQ(MiniGamesView().GameResult(), 1);
         EXPECT_EQ(qm_SceneCtrl->SceneKind, 0);
       }},
      {0xB5, 16, Bytes({0}), [] {
         // The same sub-code again with 0. It proves that the stored result follows the message:
         // after the case before it the value was 1, so the 0 cannot be left over from the start.
         EXPECT_EQ(MiniGamesView().GameResult(), 0);
         EXPECT_EQ(qm_SceneCtrl->SceneKind, 0);
       }},
      // Code 191: the child and work-settings results.
      {0xBF, 66, PackLong(0x10000 + 2010) + PackLong(500), [&] {
         // 0x10000 + 2010 = 67,546 does not fit into 16 bits, so this also checks that the fame is
         // kept at its full width. The money comes from the second long.
         EXPECT_EQ(role.FFame, 0x10000u + 2010u);
         EXPECT_EQ(role.FMoney, 500u);
         EXPECT_EQ(role.FGoodEvil, 10);
         EXPECT_EQ(lastNote(), "已成功将小孩送给系统");
       }},
      {0xBF, 81, PackWord(65000), noteIsNow("掉落地上")},  // an item the table does not know
      // The own child (id 21 + 30,000,000): its record, equipment and skills.
      {0xBF, 67, Bytes({0}), [] { EXPECT_EQ(ChildrenView().VisitWindow(), nullptr); }},  // an empty list closes at once
      {0xBF, 68, std::string(11, '\0') + PackLong(30000021) + std::string(1762, '\0'),
       [&] {
         // The own child has the number of its parent plus 30,000,000. The id 30,000,021 therefore
         // belongs to the role 21 and becomes the own child; later cases use 30,000,022 and
         // 30,000,023 as children of others.
         ASSERT_NE(children.OwnChild, nullptr);
         EXPECT_EQ(children.OwnChild->Id, 30000021);
       }},
      {0xBF, 71, PackLong(30000021) + PackWord(1004) + PackWord(2) + Bytes({7, 6}),
       [&] { EXPECT_EQ(children.Equipment[5].ItemId, 1004); }},
      {0xBF, 72, PackLong(30000021) + PackWord(1004) + PackWord(2) + Bytes({7, 6}),
       [&] { EXPECT_EQ(children.Equipment[5].ItemId, 0); }},
      {0xBF, 73, Bytes({1, 9}) + PackLong(5) + std::string(18, '\0'),
       [&] {
         // Skills count from 1 in the message and from 0 in the table, so skill 1 is read at index
         // 0.
         EXPECT_EQ(children.Skills[0].Level, 9);
         ASSERT_NE(ChildrenView().CareWindow(), nullptr);
         EXPECT_EQ(ChildrenView().CareWindow()->Mode, 2);
       }},
      {0xBF, 84, Bytes({0}), [] { EXPECT_EQ(ChildrenView().VisitWindow(), nullptr); }},
      // The children's names, items, states, lists and town walks.
      {0xBF, 65, PackLong(30000021) + "Bao", [&] { EXPECT_EQ(children.OwnChild->GetName(), "Bao"); }},
      {0xBF, 74, Bytes({0}) + PackWord(65000) + PackWord(3), [&] { EXPECT_EQ(children.CountItemAnyByte(65000), 0); }},
      {0xBF, 75, PackLong(777) + Bytes({0}), [&] { EXPECT_EQ(role.FMoney, 777u); }},
      {0xBF, 76, PackLong(30000021) + Bytes({2}), [&] { EXPECT_EQ(children.OwnChild->State, 2); }},
      {0xBF, 77, PackLong(30000021), [&] { EXPECT_EQ(children.OwnChild->State, 0); }},
      {0xBF, 79, PackLong(30000021), [&] {
         // The state is 7 after this message, while 191/76 and 191/77 just before set it to 2 and
         // back to 0. The change is therefore the work of this case.
         EXPECT_EQ(children.OwnChild->State, 7);
         EXPECT_EQ(lastNote(), "工具或种子用完，小孩停止做技能");
       }},
      {0xBF, 80, PackWord(65000), noteIsNow("小孩捡到")},  // an item the table does not know
      {0xBF, 82, PackWord(1) + PackLong(30000022) + std::string(35, '\0'),
       [&] { EXPECT_NE(children.FindChild(30000022), nullptr); }},
      // Walked on to a map of another city: the figure goes.
      {0xBF, 83, PackLong(30000022) + PackWord(731), [&] { EXPECT_EQ(children.FindChild(30000022), nullptr); }},
      {0xBF, 98, PackWord(65000) + PackWord(2) + Bytes({9, 7}), [&] { EXPECT_EQ(children.CountItem(65000, 9), 0); }},
      {0xBF, 101, PackWord(1) + PackLong(30000023) + std::string(31, '\0'),
       [&] { EXPECT_GE(kids.IndexOfId(30000023), 0); }},
      {0xBF, 78, PackLong(30000021), [&] { EXPECT_EQ(children.OwnChild, nullptr); }},
      {0xBF, 86, "", noteIsNow("设定技能要保留的资源 完成")},
      {0xBF, 87, "", noteIsNow("设定战斗时要捡的物品 完成")},
      // Births, pregnancies, items put on the child and back, naming, the
      // work settings and the expecting marks.
      {0xBF, 61, Bytes({1}), [&] {
         EXPECT_EQ(lastNote(), "恭喜你生了一个胖嘟嘟的儿子");
         // A birth ends the pregnancy, and the start time goes back to 0.0, which stands for not
         // pregnant.
         EXPECT_EQ(role.PregnantSince, 0.0);
       }},
      {0xBF, 95, DoubleToBytes(2.0) + DoubleToBytes(1.5), [&] {
         // Two times arrive, first the one from which a new pregnancy is allowed and then the
         // start of the present one. Two different numbers make a swap visible.
         EXPECT_EQ(role.PregnancyAllowedAt, 2.0);
         EXPECT_EQ(role.PregnantSince, 1.5);
       }},
      {0xBF, 62, DoubleToBytes(3.0), [&] {
         EXPECT_EQ(role.PregnancyAllowedAt, 3.0);
         // The start time was 1.5 after the case before. The 0 here shows that this message resets
         // it and does not only store the allowed time.
         EXPECT_EQ(role.PregnantSince, 0.0);
       }},
      {0xBF, 69, PackWord(65000) + PackWord(1) + Bytes({0}), noteIsNow("放置物品成功")},
      {0xBF, 70, PackWord(65000) + PackWord(1) + Bytes({0}), noteIsNow("取出物品成功")},
      {0xBF, 85, PackWord(9), [] { EXPECT_EQ(ChildrenView().ChildBeingNamed(), 9); }},
      {0xBF, 90, Bytes({1}), [&] {
         // The first setting is sent as 1 here and the second, in the next case, as 0. Both flags
         // are read from the children's manager and not from a window.
         EXPECT_EQ(children.KeepAll, 1);
         EXPECT_EQ(lastNote(), "设定技能要保留的资源 完成");
       }},
      {0xBF, 91, Bytes({0}), [&] { EXPECT_EQ(children.PickAll, 0); }},
      {0xBF, 92, PackWord(65000) + PackWord(1) + Bytes({0}), [] {}},
      {0xBF, 93, PackWord(65000) + PackWord(1) + Bytes({0}), [] {}},
      {0xBF, 94, Bytes({3}), [] {}},  // no own child any more
      {0xBF, 99, PackWord(1) + PackLong(31), [&] { EXPECT_EQ(players.Find(31)->Marked, 1); }},
      {0xBF, 100, PackWord(1) + PackLong(31), [&] { EXPECT_EQ(players.Find(31)->Marked, 0); }},
      // Code 191: the sect answers that open the sect windows; a founding.
      {0xBF, 1, PackLong(7) + PackWord(130) + Bytes({1}) + "new", noteIsNow("恭贺seven创立了「new」门派")},
      {0xBF, 6, "", [] {
         // The window is opened by the answer and asserted before its mode is read. The same
         // pattern guards the other sect windows below.
         ASSERT_NE(OrgView().FactionRule(), nullptr);
         EXPECT_EQ(OrgView().FactionRule()->Mode, 2);
       }},
      {0xBF, 7, "", [] {
         ASSERT_NE(OrgView().MyFactionMember(), nullptr);
         EXPECT_EQ(OrgView().MyFactionMember()->Mode, 2);
       }},
      {0xBF, 20, Bytes({3}), [] {
         ASSERT_NE(OrgView().MyFactionFeature(), nullptr);
         EXPECT_EQ(OrgView().MyFactionFeature()->Points, 3);
       }},
      {0xBF, 27, "", [] {
         ASSERT_NE(OrgView().MyFactionRecord(), nullptr);
         EXPECT_EQ(OrgView().MyFactionRecord()->Titles[0], "新记事");
       }},
      {0xBF, 2, PackWord(3), noteIsNow("系统已经处罚3人")},
      {0xBF, 13, PackLong(7), noteIsNow("seven特赦你的门派处罚")},
      {0xBF, 18, Bytes({1}), noteIsNow("设定门派特色值成功")},
      {0xBF, 23, Bytes({1, 9}), noteIsNow("你被门派以违反规定处罚PK 值，尚余9分钟")},
      {0xBF, 25, PackLong(40), noteIsNow("门派尚余金钱：40")},
      {0xBF, 33, Bytes({6}), noteIsNow("目前推举票数：6")},
      {0xBF, 44, PackLong(0) + Bytes({1}), noteIsNow("投同意开除票成功")},
      {0xBF, 3, Bytes({2, 5}), [] {}},  // a line of the sect channel
      {0xBF, 4, PackLong(7) + PackLong(8) + PackWord(0), [] {}},  // not the own sect
      {0xBF, 5, PackLong(7) + Bytes({1, 1}), noteIsNow("seven被授权使用指令「位阶封号_")},
      {0xBF, 10, PackLong(7) + PackWord(0), [] {}},
      {0xBF, 11, PackLong(7) + "elder", [] {}},
      {0xBF, 12, PackLong(7) + "elder", noteIsNow("seven改掉你的门派封号为elder")},
      {0xBF, 14, PackLong(90) + PackWord(2), noteIsNow("门派尚余金钱：90，成功寄发2封")},
      // An item the table does not know goes into the line with no name,
      // whatever the table's first record is called.
      {0xBF, 15, PackWord(65000) + PackWord(0) + Bytes({0}) + PackWord(1) + PackLong(5),
       [&] {
         // The dispatch of the case itself has already run with the table as it was. The record is
         // therefore saved and renamed here, and the message is sent a second time under the new
         // name.
         const gamedata::ItemDataRec first = gamedata::ItemRecords[0];
         gamedata::ItemRecords[0].SetName("first");
         // The lines of the first dispatch are removed, so the line examined below is surely the
         // one written after the renaming.
         notes.Lines.clear();
         stage.Dispatch(0xBF, Bytes({15}) + PackWord(65000) + PackWord(0) + Bytes({0}) + PackWord(1) + PackLong(5));
         // The table is put back before the assertion. A failing assertion leaves the lambda at
         // once and would otherwise leave the name "first" in the game data for the tests after
         // it.
         gamedata::ItemRecords[0] = first;
         ASSERT_FALSE(notes.Lines.empty());
         // Looks at the beginning of the line only. The words before and after the place of the
         // name follow each other directly, so the name of record 0 was not taken for the unknown
         // item 65000.
         EXPECT_EQ(notes.Lines[0].rfind("你的成功存入_门派", 0), 0u) << notes.Lines[0];
       }},
      {0xBF, 16, PackWord(65000) + PackWord(0) + Bytes({0}) + PackWord(0), [] {}},
      {0xBF, 19, PackWord(2) + Bytes({2}), noteIsNow("已经投过")},
      {0xBF, 21, PackWord(999) + Bytes({3}), [] {}},  // not a known sect
      {0xBF, 22, PackWord(999), [] {}},
      {0xBF, 26, Bytes({1}), noteIsNow("扣缴门派费成功")},
      {0xBF, 28, Bytes({1}) + "seven", noteIsNow("seven已经收到1封警告函")},
      {0xBF, 29, PackLong(0) + "seven", noteIsNow("seven已经被门派师辈们公投开除")},
      {0xBF, 30, "seven", noteIsNow("刚刚警告seven失败，因为一天内不能同时发二封警告函给同一人")},
      {0xBF, 31, PackLong(7) + Bytes({3, 1}), noteIsNow("推举seven当掌门，其得票数：3")},
      {0xBF, 32, PackLong(7) + Bytes({3}), noteIsNow("seven推举你当掌门，目前得票数：3")},
      {0xBF, 34, PackLong(7) + PackWord(999), [] {}},
      {0xBF, 35, PackLong(7) + PackWord(999), [] {}},
      {0xBF, 36, Bytes({0, 0, 0, 0}), [] {}},
      {0xBF, 37, Bytes({1}), noteIsNow("掌门已经取消对你的警告")},
      {0xBF, 38, PackLong(7), [] {}},
      {0xBF, 39, PackWord(9), noteIsNow("同意你的票数不足，无法创派")},
      {0xBF, 40, PackLong(7) + PackWord(4), noteIsNow("seven目前累积票数：4")},
      {0xBF, 41, PackLong(7) + Bytes({1}) + PackWord(4), noteIsNow("seven同意你创派，目前累积票数：4")},
      {0xBF, 42, PackLong(7) + "elder", [] {}},
      {0xBF, 45, PackLong(8) + Bytes({2}) + "Jo", noteIsNow("Jo已经被门派开除")},
      {0xBF, 46, PackLong(7), [] {}},
      {0xBF, 47, PackLong(7) + PackLong(30), noteIsNow("seven捐给门派30钱两")},
      {0xBF, 50, PackLong(7) + Bytes({5}) + "elder" + std::string(3, '\0'), [] {}},
      {0xBF, 51, Bytes({4}), [] {}},
      {0xBF, 96, "", [] { EXPECT_FALSE(NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown()); }},
      // The sect's and the child's list pages.
      {0xBF, 8, PackWord(0) + nameField("seven") + Bytes({1, 'T', 0, 0, 0, 0, 0, 0, 0}) + Bytes({0}),
       [] {
         // The name is padded to a fixed column, and the title and the mark follow in the same
         // line. The row value is kept next to the line, since a selected row is answered with
         // that value and not with the text.
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"seven             T(※)"});
         EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), std::vector<int32_t>{1});
       }},
      {0xBF, 17, PackWord(1) + stored(1004, 6, 7, 5),
       [] {
         EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "按右键可输入数量");
         // The row keeps the item's id, word and byte joined by @ signs, from the record 1004, 6,
         // 7. The count 5 goes into the row's value, so a later request can be built without the
         // record.
         EXPECT_EQ(NpcTalkView().TextWindow()->RowTexts(), std::vector<std::string>{"1004@6@7"});
         EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), std::vector<int32_t>{5});
       }},
      {0xBF, 24, PackWord(0) + PackLong(7) + nameField("seven") + Bytes({2, 15}),
       [] {
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(0), "seven               无法学习武功        15  分");
         // The value of the row is the id of the member, 7. The visible line shows the punishment
         // and its number 15.
         EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), std::vector<int32_t>{7});
       }},
      {0xBF, 43, PackWord(12) + PackWord(0) + PackLong(7) + nameField("seven") + Bytes({3}) + PackWord(7) + Bytes({1}),
       [] {
         // The fraction is made of two fields: the word 7 after the name field is the number above
         // the line, and the word 12 at the start of the message, common to the whole list, the
         // one below it. The padding is written as counts because blanks in a long literal are
         // hard to compare.
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(0), JoinText({"seven", std::string(22, ' '), "3", std::string(12 + 5, ' '), "7/12"}));
         EXPECT_EQ(NpcTalkView().TextWindow()->RowTexts(), std::vector<std::string>{"1"});
       }},
      {0xBF, 48, PackWord(0) + nameField("seven") + std::string(10, '\0'),
       [] { EXPECT_EQ(DrelTextInputForm, nullptr); }},  // no sect command waits for the names
      {0xBF, 49, PackWord(0) + PackLong(7) + nameField("seven") + Bytes({5}),
       [] { EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"seven             PK 值,不准吃荤"}); }},
      {0xBF, 63, DoubleToBytes(0.5) + DoubleToBytes(1.0),
       [] {
         // The dates follow from the numbers: half a day after 1899/12/30 at midnight is noon of
         // that day, and 1.0 is the next midnight. The first time of the message is the start and
         // the second the expected birth.
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"怀孕开始的时间_", "1899/12/30 , 12:00:00", "",
                                                              "预产期_", "1899/12/31 , 00:00:00"}));
       }},
      {0xBF, 64, "",
       [this] {
         ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 3u);
         // The selection below answers the server through the global sender. The fixture's sender
         // is put there for this block only, so the answer can be read from the collected
         // messages.
         test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
         NpcTalkView().TextWindow()->OnSelect()(2);
         // The number of the selected row, 2, is the last byte of the answer. The list of messages
         // was cleared before this case, so the answer is the only one in it.
         EXPECT_EQ(sent, std::vector<std::string>{Bytes({0xA4, 0x04, 0x02})});
       }},
      {0xBF, 97, "", noteIsNow("小孩空间或负重不足")},
      {0xBF, 102, "", noteIsNow("输入密码或暗码错误")},
      {0xBF, 103, Bytes({2}), noteIsNow("设定资源放置保险箱 完成")},
      // Code 189: advanced skills, restoring, crafting, repair, the stall
      // and the inner pill.
      {0xBD, 1, Bytes({1, 3, 5}) + PackWord(12), [] { EXPECT_EQ(SkillsView().Radar()->SpotNo, 12); }},
      {0xBD, 2, PackWord(59001) + PackLong(7) + PackWord(12) + PackWord(1) + PackWord(2) + Bytes({1}),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->FindItemNpc(12, 21), 0); }},
      {0xBD, 3, PackLong(7) + Bytes({1}) + PackWord(12), noteIsNow("seven已被授权使用此资源区")},
      {0xBD, 5, Bytes({4}), [] { EXPECT_EQ(SkillsView().Radar()->Strength, 4); }},
      {0xBD, 9, PackWord(12) + PackLong(7), [] { EXPECT_EQ(SkillsView().PermitWorkerForm()->Names, std::vector<std::string>{"seven"}); }},
      {0xBD, 4, Bytes({1, 2}) + PackWord(3) + PackLong(4), [&] { EXPECT_EQ(role.FAdvancedSkills[0].Points, 3); }},
      {0xBD, 7, Bytes({1, 2}), [&] { EXPECT_EQ(role.FAdvancedSkills[0].Kind, 0); }},
      {0xBD, 8, Bytes({1, 2, 3}) + PackLong(5) + PackWord(100), [&] { EXPECT_EQ(role.FEssence, 100); }},
      {0xBD, 10, Bytes({1}), noteIsNow("还原成功")},
      {0xBD, 11, PackLong(7) + PackLong(0), noteIsNow("seven要修复你的物品")},
      {0xBD, 12, itemRec(1005, 1, 0) + Bytes({1}),
       [] { EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(SkillsView().HighLevelSkillRepair()->ItemGrid, 1005, 1, 0)); }},
      {0xBD, 13, itemRec(1005, 2, 0) + Bytes({1}),
       [] { EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(SkillsView().HighLevelSkillRepair()->NeedGrid, 1005, 2, 0)); }},
      {0xBD, 14, itemRec(1005, 2, 0),
       [] { EXPECT_FALSE(TPelk_HighLevelSkillRepair::Holds(SkillsView().HighLevelSkillRepair()->NeedGrid, 1005, 2, 0)); }},
      {0xBD, 15, Bytes({1}) + itemRec(1005, 3, 0) + Bytes({1}),
       [] { EXPECT_TRUE(TPelk_HighLevelSkillRepair::Holds(SkillsView().HighLevelSkillRepair()->GivenGrid, 1005, 3, 0)); }},
      {0xBD, 16, PackLong(5), [] { EXPECT_EQ(SkillsView().HighLevelSkillRepair()->FeeBox->Text, "5"); }},
      {0xBD, 17, PackLong(7) + Bytes({3}), [] { EXPECT_EQ(SkillsView().HighLevelSkillRepair(), nullptr); }},
      {0xBD, 21, PackWord(1005) + PackWord(0) + PackWord(2) + Bytes({0}),
       [&] { EXPECT_GE(role.FindStallItem(1005, 0), 0); }},
      {0xBD, 22, itemRec(1006, 0, 0) + PackWord(1), noteIsNow("已将1个放入随身摊")},
      {0xBD, 23, itemRec(1006, 0, 0) + PackWord(1), noteIsNow("已将1个放入身上")},
      {0xBD, 24, PackWord(1005) + PackWord(0) + Bytes({2}), noteIsNow("变更价格失败")},
      {0xBD, 25, Bytes({1, 1}), noteIsNow("设定第1句对话成功")},
      {0xBD, 26, PackLong(21) + Bytes({1, 0, 0, 1, 1, 'a'}), [&] { EXPECT_EQ(man()->StallSentences[0], "a"); }},
      {0xBD, 27, PackLong(21), [] {}},         // no stalls drawn on the map
      {0xBD, 28, PackWord(1005) + PackWord(0) + PackWord(3) + std::string(8, '\0'),
       [] { EXPECT_EQ(TradeView().TradeLevelStallBuyWindow()->CountText, "还剩3个"); }},
      {0xBD, 29, Bytes({2}) + PackWord(1005) + PackWord(0) + PackWord(0), noteIsNow("购买失败")},
      {0xBD, 30, PackLong(5) + Bytes({1}), [] {}},  // no ground items
      {0xBD, 31, Bytes({1, 2, 'h', 'i'}), [&] { EXPECT_EQ(role.HawkSentences[0], "hi"); }},
      {0xBD, 32, PackWord(1005) + PackWord(0) + PackWord(0) + PackWord(0) + PackLong(7),
       [&] { EXPECT_EQ(role.Stall[static_cast<size_t>(role.FindStallItem(1005, 0))].Price3, 7u); }},
      {0xBD, 33, PackWord(1) + PackLong(2), [&] { EXPECT_EQ(role.StallLevel, 1); }},
      {0xBD, 34, Bytes({1}) + PackWord(6) + PackLong(7), [&] { EXPECT_EQ(role.ServantLevel, 6); }},
      {0xBD, 35, "", [] {}},  // no crafting window
      {0xBD, 36, itemRec(0, 0, 0) + Bytes({0}), noteIsNow("合成失败")},
      {0xBD, 37, std::string(55, '\1'), [&] { EXPECT_EQ(role.FWorkSkills[10].Level, 1); }},
      {0xBD, 41, PackWord(1007) + PackWord(0) + PackWord(2) + Bytes({0}),
       [&] { EXPECT_GE(role.FindStallItem(1007, 0), 0); }},
      {0xBD, 42, itemRec(1006, 0, 0) + PackWord(2), noteIsNow("已将2个放入随身摊")},
      {0xBD, 43, itemRec(1006, 0, 0) + PackWord(2), noteIsNow("已将2个放入身上")},
      {0xBD, 44, PackWord(1007) + PackWord(0) + Bytes({2}), noteIsNow("变更价格失败")},
      {0xBD, 45, Bytes({2, 2}), noteIsNow("设定第2句对话失败")},
      {0xBD, 46, PackLong(21) + PackLong(1) + PackLong(2) + Bytes({1, 0, 0, 0, 0}),
       [] { EXPECT_EQ(qm_ControlForm->StallSetUp, 1); }},
      {0xBD, 47, PackLong(21), [] { EXPECT_EQ(qm_ControlForm->StallSetUp, 0); }},
      {0xBD, 48, PackWord(1007) + PackWord(0) + PackWord(4) + std::string(8, '\0'),
       [] { EXPECT_EQ(TradeView().TimedStallBuyWindow()->CountText, "还剩4个"); }},
      {0xBD, 49, Bytes({2}) + PackWord(1007) + PackWord(0) + PackWord(0), noteIsNow("购买失败")},
      {0xBD, 50, PackLong(5) + Bytes({1}), [] {}},  // no ground items
      {0xBD, 51, Bytes({2, 2, 'h', 'o'}), [&] { EXPECT_EQ(role.HawkSentences[1], "ho"); }},
      {0xBD, 52, PackWord(1007) + PackWord(0) + PackWord(0) + PackWord(0) + PackLong(8),
       [&] { EXPECT_EQ(role.Stall[static_cast<size_t>(role.FindStallItem(1007, 0))].Price3, 8u); }},
      {0xBD, 53, PackLong(8), [] { EXPECT_EQ(qm_ControlForm->StallMoney, 8); }},
      {0xBD, 54, DoubleToBytes(1.0), [] { EXPECT_EQ(qm_ControlForm->StallFirstPeriod, 86400u); }},
      {0xBD, 55, DoubleToBytes(2.0), [] { EXPECT_EQ(qm_ControlForm->StallSecondState, 2); }},
      {0xBD, 56, "", [] { EXPECT_EQ(qm_ControlForm->StallSetUp, 1); }},
      {0xBD, 57, Bytes({2}), [] { EXPECT_EQ(qm_ControlForm->StallFirstState, 2); }},
      {0xBD, 58, "", [] { EXPECT_EQ(qm_ControlForm->StallSecondState, 1); }},
      {0xBD, 59, "", [] {}},
      {0xBD, 60, "", [] {}},
      {0xBD, 66, PackWord(1) + Bytes({0}) + "q", [] { EXPECT_EQ(ServicesView().PyaNormalForm()->MainBlock.Text, "Q:q"); }},
      {0xBD, 69, Bytes({3}) + PackWord(250), [this] { EXPECT_EQ(ServicesView().InnerPill()[7], 17); }},
      {0xBD, 61, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "离线练功设定成功"); }},
      {0xBD, 62, Bytes({3}), [&] { EXPECT_EQ(role.SlotMachineFlag, 3); }},
      {0xBD, 65, PackLong(123456), [&] { EXPECT_EQ(role.Value65, 123456); }},
      {0xBD, 71, Bytes({1}),
       [&] {
         // The state and the notice are both checked, because the handler writes the notice even
         // without a role; MissingObjectsSkipOnlyTheirPart relies on that.
         EXPECT_EQ(role.MoneyLock, 1);
         EXPECT_EQ(notes.Notices.back().text, "钱庄已上锁");
         EXPECT_EQ(notes.Notices.back().colour, 3);
       }},
      {0xBD, 72, PackWord(4), [&] { EXPECT_EQ(laba.PendingPrize, 4); }},
      {0xBD, 74, PackWord(300), [&] { EXPECT_EQ(role.FLoadBonus, 300); }},
      // A duel challenge from a known player (kinds 0 and 2) is asked; kind 1
      // asks nothing.
      {0x32, 1, PackLong(21), [&] { EXPECT_FALSE(question.Asking()); }},
      {0x32, 0, PackLong(21), [&] { EXPECT_EQ(question.Prompt, "想向你挑战，接战否？"); }},
      {0x32, 2, PackLong(21), [&] { EXPECT_TRUE(question.Asking()); }},
      // The server's question over the collected answers holds the map events.
      {0xB8, 10, "", [&] { EXPECT_EQ(events.CloseFight, 1); }},
      {0xB8, 5, "", [this] { EXPECT_EQ(notes.Notices.back().text, "目前没有任何武功记录"); }},
      // The scenes' own weather is switched on.
      {0xB8, 164, "",
       [&] {
         EXPECT_EQ(qm_SceneCtrl->WeatherOn, 1);
         EXPECT_NE(MapView().Weather(), nullptr);
       }},
      // The belt pouch: the server's list fills it, its confirmations settle
      // a put-in (entry state 22) and a take-out (bag slot state 5).
      {0xB8, 17, PackWord(1001) + PackWord(2) + Bytes({3}) + PackWord(1002) + PackWord(0) + Bytes({1}),
       [&] {
         // The second record of the list is read and not the first, which shows that the handler
         // steps over the five bytes of record one.
         EXPECT_EQ(role.BeltBag[1].ItemId, 1002);
         EXPECT_EQ(role.BeltBag[1].State, 0);
       }},
      {0xB8, 18, PackWord(1003) + PackWord(4) + Bytes({5}), [&] { EXPECT_EQ(role.BeltBag[6].State, 0); }},
      {0xB8, 19, PackWord(1004) + PackWord(6) + Bytes({7}), [&] { EXPECT_EQ(role.Bags[0][0].State, 0); }},
      // Camp fires, sand castles and the wishing tree join the map objects.
      {0xB8, 20, PackLong(31) + PackWord(300) + PackWord(400) + Bytes({0, 1}),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(31, 1))->Value1, 255); }},
      {0xB8, 21, PackLong(32) + PackWord(300) + PackWord(400),
       [] { EXPECT_NE(SkillsView().ItemNpcManager()->FindItemNpc(32, 1), -1); }},
      {0xB8, 22, PackLong(32), [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(32, 1))->Value1, 1); }},
      {0xB8, 23, PackLong(32) + Bytes({1}),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(32, 1))->Stage, 3); }},
      {0xB8, 24, PackLong(32) + Bytes({4}),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(32, 1))->Value1, 4); }},
      {0xB8, 25, PackLong(32), [] { EXPECT_EQ(SkillsView().ItemNpcManager()->FindItemNpc(32, 1), -1); }},
      {0xB8, 90, PackLong(34) + PackWord(900) + PackWord(900) + Bytes({1, 30}),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(34, 6))->Stage, 2); }},
      {0xB8, 92, PackLong(33) + PackWord(500) + PackWord(500) + Bytes({2}),
       [] { EXPECT_NE(SkillsView().ItemNpcManager()->FindItemNpc(33, 6), -1); }},
      {0xB8, 91, PackLong(33) + Bytes({40}), [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(33, 6))->Delta, 25); }},
      {0xB8, 95, PackLong(33) + PackLong(300), [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(33, 6))->Finishing, 1); }},
      {0xB8, 93, PackLong(34), [] { EXPECT_EQ(SkillsView().ItemNpcManager()->FindItemNpc(34, 6), -1); }},
      {0xB8, 94, Bytes({2}), noteIsNow("堆沙堡失败")},
      {0xB8, 162, PackWord(0) + PackWord(400) + PackWord(500) + PackWord(12),
       [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(0, 3))->Delta, 12); }},
      {0xB8, 163, PackLong(21) + "joy", [] { EXPECT_EQ(SkillsView().ItemNpcManager()->Items(SkillsView().ItemNpcManager()->FindItemNpc(0, 3))->Delta, 1); }},
      // The barbecue: the grill list opens the window, items come and go on
      // the grill, the own food goes on it and comes back roasted, and a
      // rack's placement fails.
      {0xB8, 26, PackWord(44051), [] {
         // The window is made by the list. The two cases after this one add 44052 and take 44051
         // away, and the check there names the remaining item, so the right one has to go.
         ASSERT_NE(SkillsView().Barbecue(), nullptr);
         EXPECT_EQ(SkillsView().Barbecue()->GrillIds.size(), 1u);
       }},
      {0xB8, 27, PackWord(44052), [] { EXPECT_EQ(SkillsView().Barbecue()->GrillIds.size(), 2u); }},
      {0xB8, 28, PackWord(44051), [] { EXPECT_EQ(SkillsView().Barbecue()->GrillIds, std::vector<uint16_t>{44052}); }},
      {0xB8, 29, PackWord(1004) + PackWord(6) + Bytes({7}), [&] { EXPECT_EQ(role.CountFreeItem(1004), 0); }},
      {0xB8, 30, PackWord(1004) + PackWord(6) + Bytes({7}), [&] { EXPECT_EQ(role.CountFreeItem(1004), 1); }},
      // An item's second word, the medicine chest, a training result and the
      // belt bag's items.
      {0xB8, 3, PackWord(1004) + PackWord(6) + Bytes({7, 0, 0}) + PackWord(9),
       [&] { EXPECT_EQ(role.CountItemVariant(1004, 9, 7), 1); }},
      {0xB8, 151, PackWord(1001) + PackWord(3) + PackWord(1001) + PackWord(4),
       [&] {
         // Two records with the same item are joined: 3 + 4 = 7 in one place. The next cases build
         // on that: 5 of item 1002 go to the second place, 2 are taken out and 3 stay. Asking for
         // 9 of the 7 empties the first place and does not leave a negative count.
         EXPECT_EQ(role.FChest[0].ItemId, 1001);
         EXPECT_EQ(role.FChest[0].Count, 7);
         EXPECT_EQ(role.ChestLoaded, 1);
       }},
      {0xB8, 152, PackWord(1002) + PackWord(5), [&] { EXPECT_EQ(role.FChest[1].Count, 5); }},
      {0xB8, 153, PackWord(1002) + PackWord(2), [&] { EXPECT_EQ(role.FChest[1].Count, 3); }},
      {0xB8, 154, PackWord(1001) + PackWord(9), [&] { EXPECT_EQ(role.FChest[0].ItemId, 0); }},
      // The medicine chest deposited at the bank (code 39, kind 0) leaves
      // with its contents.
      {0x27, 0, PackWord(58099) + PackWord(0) + PackWord(1) + PackLong(777) + Bytes({0}),
       [&] { EXPECT_TRUE(role.ChestIsEmpty()); }},
      {0xB8, 9, PackWord(3001) + PackWord(3) + PackLong(250), noteIsNow("修练「」，等级：3，熟练度：250")},
      {0xB8, 179, PackWord(1005) + PackWord(2) + Bytes({0}), noteIsNow("取出物品成功")},
      {0xB8, 178, PackWord(1005) + PackWord(2) + Bytes({0}), [&] { EXPECT_EQ(role.BeltBagMark, 0); }},
      // A pill's points wore off: the box names the pill last used; a refused
      // seasonal build names the build of the item last used.
      {0xB8, 172, PackLong(12),
       [this] {
         // The name in the box comes from the item last used and not from the message, so the item
         // is set here and the message sent again. The dispatch of the case itself ran without it.
         qm_CommandForm->UseItemId = 28201;
         stage.Dispatch(0xB8, Bytes({172}) + PackLong(12));
         EXPECT_EQ(Boxes().back(), "你的神佑丹消了12学点");
       }},
      {0xB8, 99, Bytes({1}),
       [this] {
         // The reason 1 needs the kind of plant, which again follows from the item last used. The
         // case after this one sends the reason 2, whose line does not depend on it.
         qm_CommandForm->UseItemId = 44232;
         stage.Dispatch(0xB8, Bytes({99, 1}));
         EXPECT_EQ(notes.Notices.back().text, "只能同时种一株南瓜");
         // The item is reset because other handlers read the same field, and a left-over number
         // would change their lines.
         qm_CommandForm->UseItemId = 0;
       }},
      {0xB8, 99, Bytes({2}), noteIsNow("比赛未开始")},
      // A gain rises over a fighter of the battle field.
      {0xB8, 173, PackLong(21) + PackWord(35),
       [this] {
         // The battle field scene exists only inside this block. The first dispatch of the case
         // therefore shows that the message is harmless without the scene, and the second one that
         // it reaches the scene.
         TQo qo;
         test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
         stage.Dispatch(0xB8, Bytes({173}) + PackLong(21) + PackWord(35));
         EXPECT_EQ(qo.GainOn, 1);
         // The fighter's id and the amount are separate fields. The amount is kept as text, ready
         // to be drawn.
         EXPECT_EQ(qo.GainFighterId, 21);
         EXPECT_EQ(qo.GainText, "35");
       }},
      // A sky lantern rises with its wish; a player not on the list is named
      // by the message, without its blanks.
      {0xB8, 1, PackWord(2) + PackWord(3) + PackLong(77) + PackLong(10) + PackLong(20) + std::string(8, '\0'),
       [this] {
         // The manager of the lanterns is set up only here; the case's own dispatch ran without
         // one. The second dispatch has to find it and put the lantern into the first place.
         Trf_AirLightManager lanterns;
         test_support::ScopedGlobal lanternsGuard(AirLightManager, &lanterns);
         // The wish is a field of eight bytes. It is built with an explicit length, because a
         // plain literal would end at its first zero byte and the name behind it would be read as
         // part of the wish.
         stage.Dispatch(0xB8, Bytes({1}) + PackWord(2) + PackWord(3) + PackLong(77) + PackLong(10) + PackLong(20) +
                                  std::string("wish\0\0\0\0", 8) + " Wu ");
         ASSERT_NE(lanterns.Items(0), nullptr);
         // Player 77 is not in the list, so the name from the message is used, with the blanks
         // around it removed. The map number 3 is the second word of the message.
         EXPECT_EQ(lanterns.Items(0)->LowerText, "Wu");
         EXPECT_EQ(lanterns.Items(0)->UpperText, "wish");
         EXPECT_EQ(lanterns.Items(0)->MapNo, 3);
       }},
      {0xB8, 31, Bytes({2, 0}), noteIsNow("放置烤肉架失败")},
      // The own Q-pets: the list fills the slots, taking one out gives the own
      // man its walking pet, the state reaches the current slot, and another
      // character's pet comes and goes with its kind.
      {0xB7, 22,
       Bytes({1, 0}) + PackWord(52003) + Bytes({3}) + "Bao" + Bytes({9}) + PackLong(500) +
           Bytes({80, 20, 1, 2, 3, 4, 60, 0, 5}) + PackLong(0) + PackLong(7) + std::string(24, '\0'),
       [&] {
         // The first pet slot is filled from one long record. The fields that are checked stand at
         // its beginning and behind the name of variable length, so a wrong length of the name
         // would show in the later ones.
         EXPECT_EQ(role.FPets[0].Kind, 52003u);
         EXPECT_EQ(role.FPets[0].Name, "Bao");
         EXPECT_EQ(role.FPets[0].State, 1);
         EXPECT_EQ(role.FPets[0].Emotion, 0);
       }},
      {0xB7, 14, Bytes({1}), [&] { EXPECT_EQ(role.FPetIndex, 1); }},
      // The mercenaries: hiring, storing, the lists (empty: no window),
      // the current slot, dismissal, the mode, the values and the followers.
      {0xB7, 1, Bytes({0, 2}) + PackLong(9) + "Bo",
       [&] {
         // The money is taken over although the hiring failed: the message always carries the
         // present amount, and the result byte 2 only chooses the box.
         EXPECT_EQ(role.FMoney, 9u);
         EXPECT_EQ(Boxes(), std::deque<std::string>{"雇用佣兵Bo失败!"});
       }},
      {0xB7, 2, Bytes({2}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"存放佣兵失败"}); }},
      {0xB7, 3, "", [] { EXPECT_EQ(PetsView().MercenaryForm(), nullptr); }},
      {0xB7, 4, Bytes({2}), [&] { EXPECT_EQ(role.FMercenaryIndex, 2); }},
      {0xB7, 5, Bytes({2, 2}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"解雇佣兵失败"}); }},
      {0xB7, 6, Bytes({1, 2}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"更改佣兵属性失败"}); }},
      {0xB7, 7, "", [] { EXPECT_EQ(PetsView().MercenaryForm(), nullptr); }},
      {0xB7, 8, "", [&] { EXPECT_EQ(role.GetMercenaryLevel(), 0); }},
      {0xB7, 9, PackLong(21) + PackWord(43001) + "Guard" + std::string(5, '\0'),
       [&] { EXPECT_EQ(men.FindMan(21)->MercenaryName, "Guard"); }},
      {0xB7, 24,
       Bytes({9}) + PackLong(1) + Bytes({33, 4, 1, 2, 3, 4, 90, 0, 1}) + PackWord(52003) + PackLong(0) +
           std::string(24, '\0') + "Mo",
       [&] { EXPECT_EQ(role.FPets[0].Satiety, 33); }},
      {0xB7, 23, PackLong(21) + PackWord(52005) + "Wu", [&] {
         // The pet belongs to the character 21 and is made by the message. The name and the
         // picture that belong to the kind 52005 show that both fields arrived.
         ASSERT_NE(man()->Pet, nullptr);
         EXPECT_EQ(man()->Pet->Name, "Wu");
         EXPECT_EQ(man()->Pet->Picture, 20503);
       }},
      // The rest of the Q-pet family: each sub-code's visible effect.
      {0xB7, 10, Bytes({0, 2}) + PackLong(70), [&] { EXPECT_EQ(role.FMoney, 70u); }},
      {0xB7, 11, Bytes({2}), [this] { EXPECT_EQ(notes.Notices.back().text, "更改Q宝名称失败!"); }},
      {0xB7, 12, Bytes({0}), [] { EXPECT_EQ(PetsView().PetListForm(), nullptr); }},
      {0xB7, 13, Bytes({2}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"寄养Q宝失败!"}); }},
      {0xB7, 15, Bytes({2}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"抛弃Q宝失败!"}); }},
      {0xB7, 16, Bytes({1, 4, 12}), [&] { EXPECT_EQ(role.FPets[0].Speed, 12); }},
      {0xB7, 17, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo吃完食物后,一脸满足的样子"); }},
      {0xB7, 18, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo经过训练后,变得更加聪明乖巧了"); }},
      {0xB7, 19, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo收到礼物后,一脸很兴奋的样子"); }},
      {0xB7, 20, Bytes({1}),
       [this] { EXPECT_EQ(notes.Notices.back().text, "Mo经过处罚后,更乖巧了,但一脸闷闷不乐的样子"); }},
      {0xB7, 21, Bytes({1}),
       [this] { EXPECT_EQ(notes.Notices.back().text, "Mo经过责骂后,稍微听话了点,但看来不是很高兴"); }},
      {0xB7, 25, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo经过一番治疗后,恢复健康了"); }},
      {0xB7, 26, Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo经过一夜的休息,精神饱满,活泼乱跳的"); }},
      {0xB7, 27, PackLong(21) + PackLong(77) + std::string(16, '\0'), [] { ASSERT_NE(PetsView().PetTradeForm(), nullptr); }},
      {0xB7, 28, PackLong(21) + Bytes({1}) + PackWord(52001) + PackWord(0) + Bytes({0, 0}),
       [] { EXPECT_EQ(PetsView().PetTradeForm()->PetList.size(), 1u); }},
      {0xB7, 29, PackLong(21) + PackLong(9), [] { EXPECT_EQ(PetsView().PetTradeForm()->Price, 9); }},
      {0xB7, 31, Bytes({3}) + PackLong(21), [] { EXPECT_EQ(PetsView().PetTradeForm()->OwnConfirmation, 1); }},
      {0xB7, 30, "", [] { EXPECT_FALSE(PetsView().PetTradeForm()->Visible); }},
      {0xB7, 32, Bytes({2, 1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Mo帮你保养了一下锯子"); }},
      {0xB7, 33, PackLong(0) + Bytes({6}), [this] { EXPECT_EQ(notes.Notices.back().text, "你的宠物正在寻人"); }},
      {0xB7, 34, Bytes({0, 0}), [this] { EXPECT_EQ(notes.Notices.back().text, "Q宝修行失败"); }},
      {0xB7, 35, PackWord(1001) + PackWord(1) + Bytes({2}), [this] { EXPECT_EQ(PetsView().PetBag().Bag.Entries[0][0].Word, 1); }},
      {0xB7, 36, "", [this] { EXPECT_EQ(notes.Notices.back().text, "将物品放于宠物身上失败"); }},
      {0xB7, 37, "", [this] { EXPECT_EQ(notes.Notices.back().text, "将宠物身上物品取回失败"); }},
      {0xB7, 38, Bytes({3, 1}) + PackLong(66), [&] { EXPECT_EQ(role.FPets[0].Money, 66u); }},
      {0xB7, 39, PackLong(71) + PackLong(0), [&] { EXPECT_EQ(role.FMoney, 71u); }},
      {0xB7, 40, PackLong(21) + PackWord(1), [&] { EXPECT_EQ(man()->Pet->Away, 1); }},
      {0xB7, 41, PackLong(21) + PackWord(1), [&] { EXPECT_EQ(man()->Pet->Returning, 1); }},
      {0xB7, 42, PackLong(21) + Bytes({1, 99}), [&] { EXPECT_EQ(man()->Pet->FixedTripKind, 1); }},
      {0xB7, 43, "", [&] { EXPECT_EQ(men.OwnMan, nullptr); }},
      {0xB7, 44, PackLong(5) + Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "的Q宝托送东西给你"); }},
      {0xB7, 50, Bytes({4, 2}), [] { EXPECT_EQ(PetsView().B_DevilForm()->SkillText, "特殊技能:恶鬼噬人"); }},
      {0xB7, 51, "Gui", [] { EXPECT_EQ(PetsView().B_DevilForm()->GhostName, "Gui"); }},
      {0xB7, 52, PackWord(9) + Bytes({1, 2}), [&] { EXPECT_EQ(fight.PlacedItems.size(), 1u); }},
      {0xB7, 53, PackWord(9) + Bytes({3, 4}), [&] { EXPECT_EQ(fight.CellAt(3, 4).GroundItemId, 9); }},
      {0xB7, 54, PackWord(9) + Bytes({3, 4}), [&] { EXPECT_EQ(fight.PlacedItems[1].Row, 0); }},
      {0xB7, 55, PackLong(5), [&] { EXPECT_EQ(fight.Players[0].SteppedOnMine, 0); }},
      // Statuses of a first-side and a second-side fighter; kind 5 is not
      // a status of the first side; the second side takes every kind into
      // its first entry.
      {0xBD, 20,
       Bytes({1}) + PackLong(77) + PackLong(500) + Bytes({24}) + PackLong(100301234) + PackLong(9) + Bytes({5}) +
           PackLong(77) + PackLong(1),
       [&] {
         // Three records in one message. The kind 1 for fighter 77 lands in the first entry with
         // 500. The kind 24 for the second side also lands in a first entry and not in the fourth,
         // which stays 0. The kind 5 for 77 is dropped.
         EXPECT_EQ(fight.Players[0].StatusEntries[0].Value1, 500u);
         EXPECT_EQ(fight.Npcs[3].StatusEntries[0].Value1, 9u);
         EXPECT_EQ(fight.Npcs[3].StatusEntries[0].Kind, 24);
         EXPECT_EQ(fight.Npcs[3].StatusEntries[3].Value1, 0u);
         EXPECT_EQ(fight.Players[0].Status[5], 0);
       }},
      // The storage lists.
      {0xBC, 46, PackWord(0), [&] { EXPECT_EQ(lastNote(), "物流中心没有任何物品"); }},
      {0xBC, 47, Bytes({2}), [&] { EXPECT_EQ(lastNote(), "把指定的物品放入物流中心失败"); }},
      {0xBC, 48, PackWord(0), [&] { EXPECT_EQ(lastNote(), "钱庄没有任何物品"); }},
      {0xBC, 49, Bytes({1}), [&] { EXPECT_EQ(lastNote(), "已成功取消授权物流中心使用人员"); }},
      {0xBC, 50, PackWord(0), [&] { EXPECT_EQ(lastNote(), "没有任何人授权给你"); }},
      // A row of the authorisers' list opens that player's menu.
      {0xBC, 50, PackWord(1) + Bytes({2, 'L', 'i'}) + std::string(14, '\0'),
       [&] {
         // The row's handler has to be there before it can be called. Both conditions are one
         // assertion, as the second one uses the window of the first.
         ASSERT_TRUE(NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->OnSelect());
         // Calls the handler as a click on row 1 would. It replaces the content of the list with
         // the menu for the chosen person, which the next checks read from the same window view.
         NpcTalkView().TextWindow()->OnSelect()(1);
         EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "请选择");
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"领取物品", "删除授权人"}));
         // The number of the chosen row is kept with the menu. The commands in it need it to know
         // which person they are about.
         EXPECT_EQ(NpcTalkView().TextWindow()->UserCount(), 1);
       }},
      {0xBC, 51, PackLong(5) + Bytes({2, 'a', 'b'}) + PackWord(0),
       [&] {
         EXPECT_EQ(lastNote(), "此人的物流中心没有任何物品");
         // The id from the message is kept even though the list is empty, so a later request can
         // name the owner of the store.
         EXPECT_EQ(skill.OtherOwnerId, 5);
       }},
      {0xBC, 52, Bytes({1}), [&] { EXPECT_EQ(lastNote(), "已成功把物品放入钱庄"); }},
      {0xBC, 53, Bytes({2, 'a', 'b'}), [&] { EXPECT_EQ(skill.GrantedNames[0], "ab"); }},
      // Sect merges, wish lights, the lottery period and the jewel box.
      {0xBC, 67, PackLong(7), [&] { EXPECT_EQ(question.Prompt, "seven邀你合并门派"); }},
      {0xBC, 68, PackWord(900), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"Blue同意并派"}); }},
      {0xBC, 72, PackWord(901),
       [&] {
         // The vote is open after this message and closed again by the next case, which also
         // removes the sect 901. The two cases have to stay in this order.
         EXPECT_EQ(role.MergeVote, 1);
         EXPECT_EQ(Boxes(), std::deque<std::string>{"将并入Red 请去投票吧"});
       }},
      {0xBC, 70, PackWord(900) + PackWord(901),
       [&] {
         EXPECT_EQ(role.MergeVote, 0);
         // Sect 901 was merged into 900 and must be gone from the manager. The case after next
         // still finds 900 under the name "Blue".
         EXPECT_EQ(sects.FindSect(901), nullptr);
       }},
      {0xBC, 71, "", [&] { EXPECT_EQ(lastNote(), "门派仓库的东西太多,无法被并"); }},
      {0xBC, 73, PackWord(900), [&] { EXPECT_EQ(lastNote(), "门主同意将Blue并入"); }},
      {0xBC, 77, Bytes({1}), [] { EXPECT_NE(SkillsView().WishLightHandler(), nullptr); }},
      {0xBC, 74, PackLong(7) + Bytes({36}) + "luck", [] { EXPECT_EQ(SkillsView().WishLightHandler()->Wishes[35].Text, "luck"); }},
      {0xBC, 75, PackLong(99) + Bytes({1, 2}) + "ok",
       [] { EXPECT_EQ(SkillsView().WishLightHandler()->Wishes[0].Name, "不在线上"); }},
      // A text whose length runs past the end is cut there and still kept.
      {0xBC, 75, PackLong(99) + Bytes({2, 9}) + "cut",
       [] { EXPECT_EQ(SkillsView().WishLightHandler()->Wishes[1].Text, "cut"); }},
      {0xBC, 76, Bytes({4}),
       [] {
         // The window for the wishes was made by the 188/77 case further up, and the number 4 is
         // stored in it as the mode. The window for editing is a second one, opened here.
         EXPECT_EQ(SkillsView().WishLightHandler()->Mode, 4);
         EXPECT_NE(SkillsView().EditWishMsg(), nullptr);
       }},
      {0xBC, 78, PackWord(321), [this] { EXPECT_EQ(LotteryView().Period(), 321); }},
      {0xBC, 79, PackWord(59201) + Bytes({2}),
       [] {
         EXPECT_EQ(BankView().PelkJewelBox()->EntryCount, 1);
         // The content is kept apart from the window. It can be read after the window has closed,
         // which happens in the next case.
         EXPECT_EQ(BankView().JewelBoxContents()[0].ItemId, 59201);
       }},
      {0xBC, 80, PackWord(1004) + Bytes({3}),
       [&] {
         EXPECT_EQ(lastNote(), "已成功放置3聋");
         // A successful deposit closes the window. The case after this one takes items out and
         // shows that its line comes without the window.
         EXPECT_EQ(BankView().PelkJewelBox(), nullptr);
       }},
      {0xBC, 81, PackWord(1004) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "已成功提领2聋"); }},
      // Marks, weather and the martial-art effect.
      {0xBC, 63, PackLong(7), [&] { EXPECT_EQ(players.Find(7)->MeridianMark, 1); }},
      {0xBC, 96, PackLong(7), [&] { EXPECT_EQ(players.Find(7)->ThirdTransformMark, 1); }},
      {0xBC, 64, Bytes({7, 1}),
       [&] {
         // The kind and the level are both derived from the message. They are kept as the weather
         // of the server, and the drawn weather is made from them.
         EXPECT_EQ(MapView().ServerWeather().Kind, 2);
         EXPECT_EQ(MapView().ServerWeather().Level, 3);
         EXPECT_NE(MapView().Weather(), nullptr);
       }},
      {0xBC, 65, PackLong(21), [&] { EXPECT_EQ(man()->KongfuEffect, 1); }},
      {0xBC, 66, "news",
       [&] {
         // The text is shown at once and also put into the queue, so one message gives one current
         // text and one entry.
         EXPECT_EQ(important.CurrentText, "news");
         ASSERT_EQ(important.Queue.size(), 1u);
         EXPECT_EQ(important.Queue[0].Text, "news");
       }},
      // The sea zone: the headquarters' list makes a water gate, which the
      // shots, hits and strengths then reach.
      {0xC2, 1, PackWord(1) + Bytes({20}) + PackWord(5344) + PackWord(300) + PackLong(10000),
       [&] {
         // The place is found by its number 1, the first word of the record. The shot, hit and
         // strength cases that follow address the same equipment, so they fail without this one.
         ASSERT_NE(boats.EquipmentOf(1), nullptr);
         EXPECT_EQ(boats.EquipmentOf(1)->HitArea, 1);
         EXPECT_NE(boats.ZoneMark, nullptr);
         // The command panel holds on to the record in its raw form: 2 + 1 + 2 + 2 + 4 = 11 bytes.
         EXPECT_EQ(qm_CommandForm->SeaZoneEquipment.size(), 11u);
       }},
      {0xBC, 82, PackWord(10000) + PackWord(1) + PackWord(2),
       [&] {
         // The manager of the shots is made when it is first needed. The battle cases 184/160 and
         // 161 use the same manager later on.
         ASSERT_NE(SeaView().AmmuManager(), nullptr);
         ASSERT_NE(SeaView().AmmuManager()->Shots[0], nullptr);
         EXPECT_EQ(SeaView().AmmuManager()->Shots[0]->StartX, 7368);
         EXPECT_EQ(SeaView().AmmuManager()->Shots[0]->TargetX, 1);
         EXPECT_EQ(SeaView().AmmuManager()->Shots[0]->Mode, 4);
       }},
      {0xBC, 83, PackWord(10000) + PackWord(200) + PackWord(300) + Bytes({1}),
       [&] {
         // The picture is drawn from its upper left corner, so it is moved against the point of
         // the hit: 200 - 110 = 90 across and 300 - 160 = 140 down.
         EXPECT_EQ(lastBlast().X, 90);
         EXPECT_EQ(lastBlast().Y, 140);
       }},
      {0xBC, 84, PackWord(1) + PackLong(6999), [&] { EXPECT_EQ(boats.EquipmentOf(1)->Picture, 41197); }},
      {0xBC, 85, PackWord(1),
       [&] {
         // The picture of the equipment changes once more after the one that 188/84 set (41197),
         // and an effect appears above it, 66 to the left of its place 5344.
         EXPECT_EQ(boats.EquipmentOf(1)->Picture, 41199);
         EXPECT_EQ(lastBlast().X, 5344 - 66);
       }},
      {0xBC, 86, PackLong(31) + Bytes({3}), [&] { EXPECT_EQ(ship31()->Camp, 3); }},
      {0xBC, 87, Bytes({2}), [&] { EXPECT_EQ(lastNote(), "距离太远或碉堡空间已满无法进入"); }},
      {0xBC, 88, PackLong(31) + Bytes({1}), [&] { EXPECT_EQ(ship31()->Hidden, 1); }},
      {0xBC, 89, PackWord(500) + PackWord(600),
       [&] {
         EXPECT_EQ(lastBlast().Picture, 16);
         // The effect stands 60 to the left of the point in the message, 500 - 60 = 440.
         EXPECT_EQ(lastBlast().X, 440);
       }},
      {0xBC, 90, PackLong(42), [&] { EXPECT_EQ(boats.ZoneMark->Popup->Value, 42u); }},
      // The ships at sea: a move, a shot and its splash, durability, the
      // list, leaving, stopping, sinking and the NPC ships.
      {0xBA, 27, PackLong(31) + PackWord(30100) + PackWord(29900) + PackWord(0) + PackWord(510) + PackWord(520) +
                     PackWord(900) + PackWord(100) + Bytes({7}),
       [&] {
         // Speeds are sent with 30,000 added, so that negative ones fit into an unsigned word:
         // 30,100 gives 100 and 29,900 gives -100.
         EXPECT_EQ(ship31()->VelX, 100);
         EXPECT_EQ(ship31()->VelY, -100);
         EXPECT_EQ(ship31()->StepX, 510);
         EXPECT_EQ(ship31()->State, 1);
         EXPECT_EQ(ship31()->Direction, 7);
       }},
      {0xBA, 51, PackLong(31) + Bytes({1}) + PackWord(9) + PackWord(800) + PackWord(520) + Bytes({30, 1, 1}),
       [&] {
         // One shot is counted and its first effect is in the list of the ships. The hit in the
         // next case refers to the same shot number 9.
         EXPECT_EQ(boats.ShotCount, 1);
         EXPECT_EQ(lastSeaFire().Picture, 1);
       }},
      {0xBA, 52, PackWord(9) + PackWord(30600) + PackWord(30500) + PackLong(0) + Bytes({0, 0}),
       [&] {
         // The place of the splash uses the offset of 30,000 as well: 30,600 means 600, and the
         // picture begins 25 to the left of it, at 575.
         EXPECT_EQ(lastSeaFire().Picture, 4);
         EXPECT_EQ(lastSeaFire().X, 575);
       }},
      {0xBA, 53, PackLong(31) + PackWord(30), [&] { EXPECT_EQ(ship31()->Figure, 20608u); }},
      {0xBA, 60, PackLong(40) + Bytes({5, 1, 'k'}) + PackWord(100) + PackWord(90) + PackWord(300) + PackWord(400),
       [&] { EXPECT_NE(boats.BoatById(40), nullptr); }},
      {0xBA, 62, PackLong(40), [&] { EXPECT_EQ(boats.BoatById(40), nullptr); }},
      {0xBA, 75, PackLong(31) + Bytes({0}), [&] { EXPECT_EQ(ship31()->State, 0); }},
      {0xBA, 77, PackLong(31) + Bytes({0, 1, 'T'}) + PackWord(700) + PackWord(800) + Bytes({0}),
       [&] {
         // The state 3 belongs to the sinking ship, which is drawn 70 lower than the 800 in the
         // message. The ship still exists afterwards.
         EXPECT_EQ(ship31()->State, 3);
         EXPECT_EQ(ship31()->Y, 870);
       }},
      {0xBA, 100, PackLong(100000013) + PackWord(700) + PackWord(2000) + PackWord(2000) + PackLong(0),
       [&] { EXPECT_EQ(boats.NpcCount, 1); }},
      {0xBA, 101, PackLong(100000025), [&] { EXPECT_EQ(boats.NpcCount, 2); }},
      {0xBA, 102, PackLong(100000013) + PackLong(21), [&] { EXPECT_EQ(boats.NpcById(100000013)->ChaseId, 21u); }},
      // The at-sea flags of the characters on the map.
      {0xBA, 82, PackLong(21) + Bytes({1}) + PackLong(99) + Bytes({1}), [&] { EXPECT_EQ(man()->AboardShip, 1); }},
      {0xBA, 82, PackLong(21) + Bytes({0}), [&] { EXPECT_EQ(man()->AboardShip, 0); }},
      // The captain's invitation, the repair, the sale, the consignment and
      // the ship check (no agreed reply set: not answered).
      {0xBA, 17, PackLong(7) + "Wave", [&] { EXPECT_EQ(question.Prompt, "seven邀请你上「Wave」号，你是否愿意跟他(她)一起冒险？"); }},
      {0xBA, 42, PackLong(0),
       [&] {
         // The amount 0 is a new balance and not a price, so the money left from earlier cases is
         // gone. Only the start of the line is compared, because more text follows it.
         EXPECT_EQ(role.FMoney, 0u);
         EXPECT_EQ(lastNote().rfind("整艘船已修复好", 0), 0u);
       }},
      {0xBA, 48, PackLong(70),
       [&] {
         EXPECT_EQ(role.FMoney, 70u);
         EXPECT_EQ(lastNote(), "卖船成功");
       }},
      {0xBA, 103, Bytes({1}), [&] { EXPECT_EQ(lastNote(), "寄卖成功"); }},
      {0xBA, 108, "", [this] { EXPECT_EQ(SentCodes(), std::vector<int>{0x66}); }},  // the client's own reply
      // The shipyard, from the grant of a new ship to its finish.
      {0xBA, 1, Bytes({1}), [] { EXPECT_EQ(SeaView().BuildShip()->CaptainId, 21); }},
      {0xBA, 2, PackLong(99) + Bytes({20}) + PackLong(5) + Bytes({3, 9}),
       [] {
         // The yard number is taken from the message. The captain stays 21, as the case before set
         // it, although this message begins with the id 99.
         EXPECT_EQ(SeaView().BuildShip()->YardNo, 3);
         EXPECT_EQ(SeaView().BuildShip()->CaptainId, 21);
       }},
      {0xBA, 3, Bytes({2}) + PackLong(7), [&] { EXPECT_EQ(lastNote(), "seven不答应"); }},
      {0xBA, 4, Bytes({3, 2, 2, 'a', 'b', 14, 20, 5}),
       [] {
         // The scene changes to the shipyard. The ship's name "ab" is part of this payload and
         // comes back in the line of 186/13 at the end of the building.
         EXPECT_EQ(qm_SceneCtrl->SceneKind, 5);
         EXPECT_EQ(SeaView().BuildShip()->Slot(14).PartId, 20);
         EXPECT_NE(SeaView().BuildStock(), nullptr);
       }},
      {0xBA, 5, Bytes({2}) + PackLong(7) + Bytes({61}), [] { EXPECT_EQ(SeaView().BuildShip()->Worker(2).WorkerName, "seven"); }},
      {0xBA, 6, Bytes({20, 5, 21, 6}), [] { EXPECT_EQ(SeaView().BuildShip()->Entry(1, 2).PartId, 21); }},
      {0xBA, 7, PackLong(7) + Bytes({3, 61}), [] { EXPECT_EQ(SeaView().BuildShip()->Worker(3).PartId, 61); }},
      {0xBA, 8, PackLong(7) + Bytes({3}), [] { EXPECT_EQ(SeaView().BuildShip()->Worker(3).PartId, 0); }},
      {0xBA, 9, PackLong(7) + Bytes({2, 8}),
       [] {
         // A finished part moves from the worker to the list: worker 2 was given the part 61 by
         // the case 186/5, so 61 appears in the entry and the worker has none.
         EXPECT_EQ(SeaView().BuildShip()->Entry(2, 1).PartId, 61);
         EXPECT_EQ(SeaView().BuildShip()->Worker(2).PartId, 0);
       }},
      {0xBA, 10, PackLong(0) + Bytes({0, 21, 6}), [] { EXPECT_EQ(SeaView().BuildShip()->Entry(1, 2).PartId, 0); }},
      {0xBA, 11, Bytes({15, 20, 5}), [] { EXPECT_EQ(SeaView().BuildShip()->Slot(15).PartId, 20); }},
      {0xBA, 40, Bytes({14, 1}), [] { EXPECT_EQ(SeaView().BuildShip()->Slot(14).PartId, 0); }},
      {0xBA, 12, "", [] { EXPECT_NE(SeaView().BuildShip(), nullptr); }},
      {0xBA, 13, Bytes({0}),
       [&] {
         // The window is gone, but the line still carries the ship's name. The name has to be read
         // before the window is freed.
         EXPECT_EQ(SeaView().BuildShip(), nullptr);
         EXPECT_EQ(lastNote(), "建造「ab」号，尚未完成，加油！");
       }},
      // The ship lists of the dock services, the supplies and the market.
      {0xBA, 14, Bytes({3, 1, 'g', 0}), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 1); }},
      {0xBA, 15, Bytes({7, 3, 1, 's'}), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 2); }},
      {0xBA, 44, Bytes({7, 3, 1, 's'}), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 3); }},
      {0xBA, 47, Bytes({7, 3, 1, 's'}) + PackLong(9), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 4); }},
      {0xBA, 49, Bytes({7, 3, 1, 's'}) + PackLong(9), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 5); }},
      {0xBA, 83, Bytes({3, 1, 'b', 0}), [] { EXPECT_EQ(SeaView().SelReBuildShip()->Mode, 6); }},
      {0xBA, 45, Bytes({1}) + PackWord(300) + PackWord(100), [] { EXPECT_EQ(SeaView().SeaSupply()->Amounts[1], 100); }},
      {0xBA, 46, PackLong(777) + Bytes({1}),
       [&] {
         EXPECT_EQ(role.FMoney, 777u);
         EXPECT_EQ(lastNote(), "补给成功");
       }},
      {0xBA, 104, Bytes({5, 1}) + PackLong(9) + Bytes({2, 'a', 'b'}), [] { EXPECT_EQ(SeaView().DockMenu()->Ids, std::vector<int32_t>{5}); }},
      {0xBA, 105, Bytes({6, 1}) + PackLong(9) + Bytes({1, 'c'}),
       [] { EXPECT_EQ(SeaView().DockMenu()->Ids, (std::vector<int32_t>{5, 6})); }},
      {0xBA, 106, Bytes({5}), [] { EXPECT_EQ(SeaView().DockMenu()->Ids, std::vector<int32_t>{6}); }},
      {0xBA, 107, Bytes({3, 1, 'A', 0, 7, 90}),
       [] {
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u);
       }},
      {0xBA, 30, PackLong(21) + Bytes({2, 1, 's'}),
       [&] {
         // The own ship has the id of its captain. Captain 21 is the own role, so the panel opens
         // with all the rights of a captain and the cases below can use it.
         EXPECT_EQ(boats.OwnShipId, 21u);
         EXPECT_EQ(role.FShipId, 21u);
         ASSERT_NE(boats.OwnShip, nullptr);
         EXPECT_EQ(boats.OwnShip->Kind, 2);
         ASSERT_NE(SeaView().BoatPanel(), nullptr);
         EXPECT_EQ(SeaView().BoatPanel()->ShipKind, 2);
       }},
      // The sailing panel of the own ship (the own character captains it).
      {0xBA, 61, PackWord(250), [] { EXPECT_EQ(SeaView().BoatPanel()->WindSector, 2); }},
      {0xBA, 31, PackLong(7), [] { EXPECT_EQ(SeaView().BoatPanel()->CrewIndexOf(7), 2); }},
      {0xBA, 32, Bytes({20}) + PackLong(7), [] { EXPECT_EQ(SeaView().BoatPanel()->Crew[2].Post, 20); }},
      {0xBA, 20, Bytes({1}) + PackLong(21) + Bytes({10}) + PackLong(7) + Bytes({1}),
       [] {
         // Index 1 is the own character and index 2 is player 7, who came aboard with 186/31. This
         // message takes the post of the first away and gives a mast to the second.
         EXPECT_EQ(SeaView().BoatPanel()->Crew[1].Post, 0);
         EXPECT_EQ(SeaView().BoatPanel()->Masts[1].Id, 7u);
       }},
      // The loading notice of a gun the own character does not man.
      {0xBA, 50, Bytes({1, 2}), [] { EXPECT_EQ(SeaView().BoatPanel()->ReloadBar, nullptr); }},
      {0xBA, 70, Bytes({1}), [] { EXPECT_EQ(SeaView().BoatPanel()->Buttons[2]->Hint, "停泊"); }},
      {0xBA, 71, Bytes({1}), [] { EXPECT_EQ(SeaView().BoatPanel()->SailsFurled, 0); }},
      {0xBA, 72, Bytes({1}), [] { EXPECT_EQ(SeaView().BoatPanel()->Rowing, 1); }},
      {0xBA, 74, PackWord(40) + PackWord(30) + Bytes({2}) + PackWord(60), [] { EXPECT_EQ(SeaView().BoatPanel()->FourthValue, 2); }},
      {0xBA, 76, PackWord(1) + PackWord(2) + PackWord(3) + PackWord(4) + PackWord(5) + PackWord(6),
       [] { EXPECT_EQ(SeaView().BoatPanel()->ShellTotal, 21); }},
      {0xBA, 43, PackLong(7) + PackWord(50), [&] { EXPECT_EQ(lastNote(), "seven辛苦修复船只，耐久度为 50"); }},
      {0xBA, 41, PackLong(900) + Bytes({1}) + PackWord(5), [] { EXPECT_EQ(SeaView().BoatPanel()->Supplies[1], 5); }},
      {0xBA, 16, PackLong(7) + Bytes({2}), [&] { EXPECT_EQ(lastNote(), "seven不愿意上你的船"); }},
      {0xBA, 24, Bytes({1}) + PackWord(90), [] { EXPECT_EQ(SeaView().BoatPanel()->Sails[1].Angle, 90); }},
      {0xBA, 23, PackWord(200) + PackWord(600) + PackWord(600) + Bytes({3}), [&] { EXPECT_EQ(boats.OwnShip->Direction, 3); }},
      {0xBA, 21, "", [] { EXPECT_NE(SeaView().BoatPanel(), nullptr); }},
      {0xBA, 22, "", [] { EXPECT_NE(SeaView().BoatPanel(), nullptr); }},
      {0xBA, 54, "", [] { EXPECT_NE(SeaView().BoatPanel(), nullptr); }},
      {0xBA, 81, PackLong(7) + PackWord(1) + PackWord(2), [] { EXPECT_NE(SeaView().BoatPanel(), nullptr); }},
      {0xBA, 18, PackLong(8), [] { EXPECT_EQ(SeaView().BoatPanel()->CrewIndexOf(8), 3); }},
      {0xBA, 19, PackLong(8), [] { EXPECT_EQ(SeaView().BoatPanel()->CrewIndexOf(8), 0); }},
      // Another character's sea battle is not the own one's.
      {0xBA, 80, PackLong(21) + PackLong(31), [&] { EXPECT_TRUE(sent.empty()); }},
      {0xBA, 73, Bytes({1}) + PackWord(300) + PackWord(100), [] { EXPECT_EQ(SeaView().SeaSupply()->Kind, 3); }},
      {0xBA, 26, "", [&] { EXPECT_EQ(boats.OwnShipId, 0u); }},
      {0xBA, 33, Bytes({2}) + PackWord(70), [] { EXPECT_EQ(SeaView().BoatPanel()->Supplies[2], 70); }},
      // The voyage ends off a harbour without a land map: a warning, the map stays.
      {0xBA, 25, Bytes({2}), [] { EXPECT_EQ(SeaView().BoatPanel(), nullptr); }},
      {0xC2, 2, PackWord(49055) + Bytes({0, 0, 0}) + PackWord(9),
       [&] {
         // The window is opened by the message. The device counted as index 2 is the one behind
         // the three bytes of the payload, with the amount 9.
         ASSERT_NE(SeaView().SeaBuild(), nullptr);
         EXPECT_EQ(SeaView().SeaBuild()->DeviceCounts[2], 9);
       }},
      {0xC2, 3, Bytes({2}) + PackLong(70000), [&] { EXPECT_EQ(Boxes(), std::deque<std::string>{"4464正在布置中!"}); }},
      {0xC2, 4, Bytes({3}) + PackLong(1) + PackLong(77),
       [&] {
         // Only the second long, 77, is the amount fed. The first one, 1, has another use and must
         // not end up in this value.
         EXPECT_EQ(SeaView().SeaBeastKind(), 3);
         EXPECT_EQ(SeaView().SeaBeastFeeding(), 77);
       }},
      {0xC2, 5, PackLong(12),
       [&] {
         EXPECT_EQ(lastNote(), "此次贡献喂养值:12");
         EXPECT_EQ(notes.Notices.back().colour, 2);
       }},
      {0xC2, 6, Bytes({2, 9, 5, 1}), [&] { EXPECT_EQ(skill.DefenceLevels, (std::array<uint8_t, 4>{0, 9, 0, 0})); }},
      // The strongbox.
      {0xB9, 34, "", [&] { EXPECT_EQ(lastNote(), "你的金钱不足 申请保险箱需要300万"); }},
      {0xB9, 35, PackLong(500), [&] { EXPECT_EQ(role.FMoney, 500u); }},
      {0xB9, 36, stored(1004, 6, 7, 2),
       [&] {
         // One record gives one stored row and one visible line. The row is kept apart from the
         // line, since the line has lost the word and the byte of the item.
         ASSERT_EQ(ListsView().StrongBoxRows().size(), 1u);
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u);
         // Marks the row as the chosen one. The next message, 185/38, does not name a row, and its
         // check expects the count of row 1 to fall from 2 to 1.
         ListsView().SetChosenStorageRow(1);
       }},
      {0xB9, 38, stored(1004, 6, 7, 1), [&] { EXPECT_EQ(ListsView().StrongBoxRows()[0].Count, 1); }},
      {0xB9, 40, "",
       [&] {
         ASSERT_NE(BankView().PelkSaveStuffForm(), nullptr);
         EXPECT_EQ(BankView().PelkSaveStuffForm()->Mode, 0);
       }},
      {0xB9, 37, PackWord(1004) + PackLong(30) + PackWord(0), [&] { EXPECT_EQ(BankView().PelkSaveStuffForm()->CurrentItem.Fee, 30); }},
      {0xB9, 39, PackLong(100), [&] { EXPECT_EQ(question.Prompt, "保险箱的月租费将到期 你是否要续缴月租费100元"); }},
      // The storage box.
      {0xA9, 177, Bytes({1}) + stored(1004, 6, 7, 2), [&] { EXPECT_EQ(NpcTalkView().TextWindow()->Header(), "大型置物箱"); }},
      {0xA9, 178, Bytes({0}) + stored(1004, 6, 7, 1),
       [&] {
         // The item's name is empty because the item table is not loaded with a name for 1004, so
         // the line goes straight on to the count.
         EXPECT_EQ(lastNote(), "已成功提领出:x 1");
         // The number held is noted after the item was taken out. The next case puts one back into
         // the box and compares with this number, so it does not matter how many the earlier cases
         // left in the bag.
         heldBefore = role.CountItemVariant(1004, 6, 7);
       }},
      {0xA9, 179, Bytes({0}) + stored(1004, 6, 7, 1),
       [&] { EXPECT_EQ(role.CountItemVariant(1004, 6, 7), heldBefore - 1); }},
      // Sacred beasts, rewards and small states.
      {0xA9, 44, PackLong(5) + PackLong(0), [&] { EXPECT_EQ(lastNote(), "获得奖励金: 5"); }},
      {0xA9, 47, Bytes({3}), [] { EXPECT_EQ(ItemsView().ItemRuleSwitch2(), 1); }},
      {0xA9, 47, Bytes({4}), [] { EXPECT_EQ(ItemsView().ItemRuleSwitch2(), 0); }},
      {0xA9, 51, Bytes({3, 2, 4}),
       [] {
         // The third of the three bytes decides nothing here; what counts is that beast 3 is found
         // at index 2. The beasts are cleared afterwards because the state outlives this case.
         EXPECT_EQ(BuildingView().SacredBeasts()[2].Picture, 44039);
         BuildingView().ClearSacredBeasts();
       }},
      {0xA9, 52, Bytes({10}), [&] { EXPECT_EQ(lastNote(), "『厨师』技能师,条件或所携物品不符"); }},
      {0xA9, 53, PackLong(4) + PackLong(9), [] {}},  // off the beast maps: tests/handlers/dispatch_marks_storage_test.cpp
      {0xA9, 54, PackLong(6) + PackLong(9), [&] { EXPECT_EQ(lastNote(), "圣兽累计喂养值:9"); }},
      {0xA9, 56, "", [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0})}); }},
      // Kind 1, the treasure draws: a text too short for its counts reads 0.
      {0xA9, 97, "x",
       [] {
         // The payload is one byte long and cannot hold the counts. They are read as 0 instead of
         // an exception being thrown, which gives 120/0 in the first line.
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "宝藏      剩余次数/总数");
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(0), "1.任督丹              120/0");
       }},
      {0xA9, 114, Bytes({1, 3}), [] { EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(0), "1.人物三转            1/3"); }},
      {0xA9, 153, PackWord(1004) + Bytes({3, 0}),
       [] {
         ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u);
         // The first 28 characters are the column of the item's name. Cutting them off keeps the
         // check independent of the item table; what remains are the count 3 and the letter that
         // stands for the flag 0.
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[0].substr(28), "3/N");
       }},
      {0xA9, 154, "", [] { EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "特殊物品领取纪录"); }},
      {0xA9, 98, Bytes({0, 5, 19}),
       [] { EXPECT_EQ(qm_ControlForm->MazeAreas, (std::array<uint8_t, 18>{0, 0, 0, 0, 1})); }},
      // Without the own character the map NPC's flag has nowhere to go.
      {0xA9, 99, Bytes({1}), [] { EXPECT_EQ(OwnMan(), nullptr); }},
      // Own-role values, player texts, gem sets and festival notices.
      {0xA9, 150, PackLong(1) + Bytes({2}) + PackLong(3),
       [&] { EXPECT_EQ(role.StrengthenValues, (std::array<int32_t, 3>{1, 2, 3})); }},
      {0xA9, 184, PackWord(77), [&] { EXPECT_TRUE(laba.Spinning); }},
      {0xA9, 192, PackWord(9), [&] { EXPECT_EQ(role.RoleEventWord, 9); }},
      {0xA9, 193, PackLong(7) + Bytes({2, 'h', 'i'}) + std::string(13, '\0'),
       [&] { EXPECT_EQ(players.Find(7)->PlayerEventText, "hi"); }},
      {0xA9, 204, PackWord(5), [&] { EXPECT_EQ(role.RoleMarks[0].Value, 5); }},
      {0xA9, 206, PackLong(100), [&] { EXPECT_EQ(lastNote(), "剩余有效时间 8分30秒"); }},
      {0xA9, 209, PackWord(4321) + std::string(45, '\1'), [] { EXPECT_GT(gamedata::FindSuitStoneEntry(4321), 0); }},
      {0xA9, 210, Bytes({1, 3}), [] { EXPECT_EQ(TPya_Inlay::FirstCell(ItemsView().InlayWindow()->EquipCell)->Count, 3); }},
      {0xA9, 212, Bytes({1, 5}), [&] { EXPECT_EQ(lastNote(), "签注:祥『龙』献瑞"); }},
      // Items gush out of a spot: two whole records fly, a partial one is left.
      {0xA9, 211, Bytes({0}) + PackWord(100) + PackWord(100) + PackWord(1001) + PackWord(1) + Bytes({0}) + PackWord(300) +
                      PackWord(200) + PackWord(1002) + PackWord(2) + Bytes({0}) + PackWord(50) + PackWord(60) + Bytes({1, 2}),
       [] {
         // A head of 5 bytes is followed by records of 2 + 2 + 1 + 2 + 2 = 9 bytes. Two whole
         // records fly off; the two bytes behind them are not enough for a third and are left
         // without an exception.
         ASSERT_NE(MapView().GushItems(), nullptr);
         EXPECT_EQ(MapView().GushItems()->Count, 2);
       }},
      {0xA9, 214, Bytes({1, 2}) + PackLong(9) + PackWord(2) + "ab",
       [&] {
         // The mark is addressed by the number 2 in the payload. The text follows with its own
         // length word, and the value 9 stands between them.
         EXPECT_EQ(role.RoleMarks[2].Text, "ab");
         EXPECT_EQ(role.RoleMarks[2].Value, 9);
       }},
      // Sparring invitations and their outcomes, the ring pair and the
      // summons of a known player (31, "Tai").
      {0xA9, 35, PackLong(31), [] { EXPECT_EQ(qm_CommandForm->SparringKey, 1); }},
      {0xA9, 33, PackLong(31), [] { EXPECT_EQ(qm_CommandForm->SparringKey, 0); }},
      {0xA9, 34, PackLong(31) + Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "Tai不同意切磋"); }},
      {0xA9, 36, PackLong(31) + Bytes({6}), [this] { EXPECT_EQ(notes.Notices.back().text, "开战"); }},
      {0xA9, 90, PackLong(31) + PackWord(23045),
       [&] { EXPECT_EQ(question.Prompt, "『Tai』询问你是否愿意接受他的对戒"); }},
      {0xA9, 91, PackLong(31) + Bytes({1}), [this] { EXPECT_EQ(notes.Notices.back().text, "『Tai』同意收下你的对戒"); }},
      {0xA9, 92, PackLong(31), [&] { EXPECT_EQ(question.Prompt, "是否愿意接受『Tai』的召唤"); }},
      {0xA9, 93, PackLong(31) + Bytes({4}), [this] { EXPECT_EQ(notes.Notices.back().text, "场景位置不对"); }},
      {0xA9, 94, PackWord(23046) + PackWord(5) + Bytes({6}), [&] { EXPECT_EQ(role.RingItem, 23046); }},
      // The own role's skill records and battle value, the server's fixed
      // requests, a game master's line, the item-in-use state and the state
      // byte of online players.
      {0x32, 24, PackWord(3) + PackLong(40) + PackWord(1201) + Bytes({1}) + std::string(441, '\0'),
       [&] {
         // A skill record is 2 + 4 + 2 + 1 = 9 bytes. With the 441 zero bytes behind it the
         // payload holds 450 bytes, which is 50 records; only the first one carries a skill.
         EXPECT_EQ(role.FSkills[0].Level, 3);
         EXPECT_EQ(role.FSkills[0].SkillId, 1201);
       }},
      {0x32, 25, PackWord(321), [&] { EXPECT_EQ(role.CarriedBattleValue, 321); }},
      // The caps of the point-allocation window.
      {0x32, 23, PackWord(1201) + PackWord(100) + PackLong(5000) + PackWord(1305) + PackWord(60) + PackLong(70),
       [&] {
         // Both records have to be there, which shows that the window takes the whole list. The
         // limits 5000 and 70 are the longs of the two records.
         EXPECT_EQ(pointWindow.CapInfo(1201, 99), (std::pair<int64_t, uint8_t>{5000, 0}));
         EXPECT_EQ(pointWindow.CapInfo(1305, 10), (std::pair<int64_t, uint8_t>{70, 1}));
       }},
      {0x32, 26, "", [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x53, 0x14})}); }},
      {0x32, 27, "", [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x12, 0xF2})}); }},
      {0x32, 28, "", [this] { EXPECT_EQ(sent, std::vector<std::string>{"\x26QN82RTHV"}); }},
      {0x32, 29, "", [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x16, 0x00})}); }},
      {0x32, 62, PackLong(5) + Bytes({1}) + "hey", [this] { EXPECT_EQ(notes.Lines.back(), "<全>GM:: hey"); }},
      {0x32, 82, Bytes({0}), [&] { EXPECT_EQ(role.ItemInUse, 0); }},
      {0x32, 109, PackWord(1) + PackLong(31) + Bytes({4}), [this] { EXPECT_EQ(players.Find(31)->StateByte, 4); }},
      {0x32, 110, PackLong(31) + Bytes({5}), [this] { EXPECT_EQ(players.Find(31)->StateByte, 5); }},
      // The school-skill charge of a battle (the own fighter 77).
      {0x32, 3, Bytes({2}), [&] { EXPECT_EQ(fight.ChargeMode, 2); }},
      {0x32, 4, PackLong(77) + Bytes({0, 9}),
       [&] {
         // The timer of the battle's fighter is started here and stopped again by the next case.
         // The test would fail at this point without the timer that the setup gave the fighter.
         EXPECT_EQ(fight.Players[0].KeepTimer->EffectSeconds, 9);
         EXPECT_EQ(fight.Players[0].KeepTimer->EffectOn, 1);
       }},
      {0x32, 5, PackLong(77),
       [&] {
         // The effect was switched on by the case before, so the 0 is a real change.
         EXPECT_EQ(fight.Players[0].KeepTimer->EffectOn, 0);
         EXPECT_EQ(notes.Notices.back().text, "门派技能结束");
       }},
      {0x32, 6, "", [this] { EXPECT_EQ(notes.Notices.back().text, "门技自动集气(停止)"); }},
      {0x32, 7, "", [&] { EXPECT_EQ(role.AutoCharge, 1); }},
      {0x32, 8, "", [&] { EXPECT_EQ(role.AutoCharge, 0); }},
      {0x32, 9, "", [] {}},
      {0x32, 10, "", [&] { EXPECT_EQ(role.SceneFlagHold, 1); }},
      {0x32, 11, "", [this] { EXPECT_EQ(form.ServerMode, (std::array<uint8_t, 4>{1, 0, 0, 0})); }},
      {0x32, 79, PackLong(77) + Bytes({3}) + PackWord(5) + PackLong(60) + PackWord(7),
       [&] {
         // The two fields go to different places: the mark of the school 3 to the battle, and the
         // amount 60 to the fighter. The amount is taken off again by 50/85.
         EXPECT_EQ(fight.OwnSchoolMarks[3], 1);
         EXPECT_EQ(fight.Players[0].ChargeAmount, 60);
       }},
      {0x32, 81, PackLong(77) + PackLong(20), [&] { EXPECT_EQ(fight.Players[0].ChargeValue, 40); }},
      {0x32, 84, PackLong(77) + PackLong(77) + PackLong(9), [&] { EXPECT_EQ(fight.Players[0].BurstValue, 9); }},
      {0x32, 85, PackLong(77) + Bytes({3, 2}), [&] { EXPECT_EQ(fight.Players[0].ChargeAmount, 0); }},
      {0x32, 87, PackLong(77) + Bytes({4}), [&] { EXPECT_EQ(fight.Players[0].SideRole, 4); }},
      {0x32, 88, Bytes({6}), [&] { EXPECT_EQ(fight.ChargeDisplay, 6); }},
      {0x32, 91, Bytes({3}), [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x31, 0x09, 0x05})}); }},
      // The quiz challenge and the prize lists.
      {0x32, 13, Bytes({3}), [this] { EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x11, 0x01, 0xE2, 0x7C, 0x00, 0x04})}); }},
      {0x32, 17, Bytes({9}) + PackLong(1234), [&] { EXPECT_EQ(role.FMoney, 1234u); }},
      {0x32, 16, PackWord(1004) + PackWord(0) + Bytes({0, 2}),
       [this] { EXPECT_EQ(notes.Notices.back().text.rfind("恭喜你兑换到『", 0), 0u); }},
      // The cursor's practice book, timed cursor and target-use verdict; the
      // festival's snowballs.
      {0xB8, 7, "", [] {}},
      {0xB8, 171, "", [] {}},  // the timed cursor: tests/handlers/dispatch_cursor_messages_test.cpp
      {0xB8, 210, Bytes({2}), [] {}},  // no cursor here
      // The thrower (placed facing 4) turns to its target.
      {0xB8, 160, PackLong(21) + PackWord(1) + PackWord(10) + PackWord(10),
       [&] {
         EXPECT_NE(SeaView().AmmuManager(), nullptr);
         // Looked up by the id of the message. The character still stands where the setup put it,
         // at 100, 100, and faced 4.
         const Tqm_Man& thrower = *men.FindMan(21);
         // First it is shown that the direction changed at all. If the target lay in the direction
         // 4, the comparison below would also hold for a character that never turned.
         EXPECT_NE(thrower.Dir, 4);
         EXPECT_EQ(thrower.Dir, Tqm_Man::DirectionTo(thrower.X, thrower.Y, 10, 10));
       }},
      {0xB8, 161, PackWord(1) + PackWord(30010) + PackWord(30010) + PackLong(0),
       [] { EXPECT_GT(SeaView().AmmuManager()->FireHighWater, 0); }},
      // The seasonal events: the contest, the quizzes, the lanterns, the gifts.
      {0x32, 12, Bytes({1, 'q', 1, 'a', 1, 'b', 1, 'c', 1, 'd'}),
       [] { EXPECT_EQ(QuizView().ContestWindow()->Question.Options[3], "d"); }},
      {0x32, 14, PackWord(3) + PackWord(1) + PackLong(9) + PackLong(0),
       [] { EXPECT_EQ(QuizView().ContestWindow()->Question.Options[3], "本次活动答对率75_"); }},
      {0x32, 15, PackLong(4) + PackLong(5), [] {}},  // no inquiry window
      {0xB5, 15, std::string(10, '\x01'), [] { EXPECT_EQ(QuizView().QuizWindow()->Kind, 1); }},
      {0xB5, 18, "", [] { EXPECT_EQ(QuizView().QuizWindow(), nullptr); }},
      {0xB5, 17, "", [] { EXPECT_NE(QuizView().LanternEvent(), nullptr); }},
      {0xB5, 19, PackWord(0), [] { EXPECT_EQ(QuizView().LanternEvent()->Lantern(1)->Riddle, "已被答过！"); }},
      {0xB5, 21, Bytes({2}) + PackWord(0), [] { EXPECT_TRUE(QuizView().LanternEvent()->Lantern(2)->Active); }},
      {0xB5, 20, Bytes({2}), [] { EXPECT_FALSE(QuizView().LanternEvent()->Lantern(2)->Active); }},
      {0xB5, 22, Bytes({9, 1}), [] { EXPECT_EQ(QuizView().QuizWindow(), nullptr); }},  // not the lantern pressed
      {0xB5, 23, Bytes({3}) + PackLong(5) + PackWord(0), [] { EXPECT_FALSE(QuizView().LanternEvent()->Lantern(3)->Active); }},
      {0xB5, 24, Bytes({2}), noteIsNow("你猜错了！")},
      {0xB5, 25, PackWord(0) + PackWord(0), [] { EXPECT_FALSE(QuizView().LanternEvent()->Lantern(2)->Active); }},
      {0xB5, 18, "", [] { EXPECT_EQ(QuizView().LanternEvent(), nullptr); }},
      {0xB8, 96, PackWord(1) + Bytes({1}), [] { EXPECT_EQ(QuizView().QuizWindow()->Kind, 3); }},
      {0xB8, 174, PackWord(1) + Bytes({1}), [] { EXPECT_EQ(QuizView().QuizWindow()->Kind, 3); }},  // one window at a time
      {0xB8, 182, PackWord(1) + Bytes({1}), [] { EXPECT_EQ(QuizView().QuizWindow()->Kind, 3); }},
      {0xB8, 184, PackWord(1) + Bytes({1}), [] { EXPECT_EQ(QuizView().QuizWindow()->Kind, 3); }},
      {0xB8, 4, Bytes({1}) + PackWord(7) + PackWord(10) + PackWord(20), [] { EXPECT_EQ(LetCashGift->Count, 1); }},
      // The item actions: the treasure map, the check-in code, the belt bag
      // (which opens only while the role carries the bag item).
      {0xB8, 11, PackWord(9806) + PackWord(8736) + PackWord(2304),
       [] {
         // The window is opened by the message, and the map number and the flag for digging are
         // read from it. The flag stays 0 because the role is not at the place.
         ASSERT_NE(MapView().TreasureWindow(), nullptr);
         EXPECT_EQ(MapView().TreasureWindow()->MapNo, 6);
         EXPECT_EQ(MapView().TreasureWindow()->CanDig, 0);
       }},
      {0xB8, 13, std::string("AB12345678") + std::string(20, 'p'), [] { EXPECT_EQ(RewardsView().BonusPopup()->CodeText, "AB12345678"); }},
      {0xB8, 177, PackWord(1001) + PackWord(2) + Bytes({3}), [] { EXPECT_EQ(BankView().DrelSuperPiLi(), nullptr); }},
      {0xA9, 212, Bytes({2, 5}), [] { EXPECT_EQ(LotteryView().BandWindow()->Sign, 5); }},
      {0x32, 72, Bytes({3}), noteIsNow("已领过奖品..")},
      {0x32, 78, Bytes({5}), noteIsNow("属性点数相斥")},
      {0x32, 94, "list", [] {}},   // kinds without a local list open nothing
      {0x32, 100, "list", [] {}},
      // The role's deletion date: shown with its cancel row; a date of 0
      // shows nothing.
      {0x32, 123, raceTime,
       [&] {
         // The last window of this kind was opened by other cases. It is asserted to exist, as the
         // checks and the closing go through its pointer.
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "您的角色将于下列时间被删除");
         EXPECT_EQ(NpcTalkView().TextWindow()->Header(), "2008/5/7 20:05:00");
         EXPECT_EQ(NpcTalkView().TextWindow()->LineText(4), "2.我要取消删角设定");
         // Closed by hand so that the next case, with the date 0, can show that it opens nothing.
         // The window object remains and only its shown state is asked there.
         NpcTalkView().TextWindow()->Close();
       }},
      {0x32, 123, std::string(8, '\0'),
       [] {
         // The pointer is still valid, since closing hides the window. A date of 0 that was taken
         // for a real day would show the list again.
         EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
       }},
      // The event spots of seasonal events.
      {0x32, 18, PackLong(59001) + PackWord(240) + PackWord(260) + Bytes({1}),
       [] { EXPECT_EQ(NpcSwitches.ServerPositions[1].Map, 1000u); }},
      {0x32, 20, PackLong(59006), [] { EXPECT_EQ(NpcSwitches.ServerFlags[2], 1); }},
      {0x32, 19, PackLong(59006), [] { EXPECT_EQ(NpcSwitches.ServerFlags[2], 0); }},
      {0x32, 21, Bytes({3}) + PackWord(9), [] { EXPECT_EQ(NpcSwitches.PracticeCounters[3], 9); }},
      {0x32, 22, Bytes({5}), [this] { EXPECT_EQ(sent.size(), 1u); }},
      {0x32, 90, PackWord(0) + PackWord(3000) + PackWord(10) + PackWord(20), noteIsNow(" 出现在西原10,9620")},
      {0x32, 92, Bytes({7}), [] { EXPECT_EQ(NpcSwitches.Npc60375Map, 1301); }},
      {0x32, 93, std::string(80, '\x05'), [] { EXPECT_EQ(qm_ControlForm->FestivalBlock[79], 5); }},
      // The famous-schools battle.
      {0x32, 31, Bytes({2}) + PackLong(21) + Bytes({1, 2, 3, 0}),
       [] { EXPECT_EQ(CompetitionsView().SelFamousFightNum()->Matches[2].Players, 6); }},
      {0x32, 32, Bytes({1, 4}) + PackWord(30),
       [] {
         // The window is made by this message. The number 4 has to survive the next case, which
         // names the match 5 and is therefore not for this window.
         ASSERT_NE(CompetitionsView().FamousFight(), nullptr);
         EXPECT_EQ(CompetitionsView().FamousFight()->MatchNumber, 4);
         EXPECT_EQ(CompetitionsView().FamousFight()->OpenerId, 21);
       }},
      {0x32, 33, Bytes({5}) + PackWord(1), [] { EXPECT_EQ(CompetitionsView().FamousFight()->MatchNumber, 4); }},
      {0x32, 34, Bytes({1}) + PackLong(21) + Bytes({2}), [] { EXPECT_FALSE(CompetitionsView().FamousFight()->Choices[0]->Visible); }},
      {0x32, 35, PackLong(21), [] { EXPECT_EQ(CompetitionsView().FamousFight()->Camps[2][1].Id, 0); }},
      {0x32, 36, PackWord(1751), [] { EXPECT_EQ(CompetitionsView().FamousFight()->Field, 2); }},
      {0x32, 37, "", [] { EXPECT_EQ(CompetitionsView().FamousFight(), nullptr); }},
      {0x32, 38, PackLong(21) + PackWord(7), [&] { EXPECT_EQ(role.BattleCompanions[1].Value, 7); }},
      {0x32, 39, PackWord(500), [&] { EXPECT_EQ(role.SpoilsBalance, 500); }},
      {0x32, 40, PackLong(21), [&] { EXPECT_EQ(lastNote(), man()->Name + "离开战斗"); }},
      {0x32, 41, "", noteIsNow("人数不足，或不合理")},
      {0x32, 42, "", [&] { EXPECT_EQ(role.CommandTimingFlag, 1); }},
      {0x32, 43, Bytes({1, 2, 3, 4, 5}), [&] { EXPECT_EQ(role.FFlagBytes, (std::array<uint8_t, 5>{1, 2, 3, 4, 5})); }},
      {0x32, 44, PackWord(12), [&] { EXPECT_EQ(role.ResistPointsLeft, 12); }},
      {0x32, 45, Bytes({2}), [&] { EXPECT_EQ(role.EventParticipation, 0); }},
      {0x32, 46, Bytes({1}), noteIsNow("此战役上限人数已满")},
      // The tournament menu's page of the last eight.
      {0x32, 86, Bytes({2, 3}) + "abc",
       [] {
         // The page is opened by the message itself, and the text behind the two numbers becomes
         // its only line.
         ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
         EXPECT_EQ(CompetitionsView().Pop_5()->Mode, 253);
         EXPECT_EQ(CompetitionsView().Pop_5()->Lines, std::vector<std::string>{"abc"});
       }},
      // The cross-server lobby: game 3 (id 99) is entered, seats are taken
      // and left, games are created and closed.
      {0x32, 47, LobbyGameRecord(99, {{2, 7, 1}}),
       [&] {
         // The id 99 was given to the place 3 in the setup, so the record is recognised as this
         // game. The seat 2 of the record has the mark 1, and the party window shows it at the
         // same number.
         EXPECT_EQ(CompetitionsView().CrossLobby().OwnGame, 3);
         ASSERT_NE(CompetitionsView().WCGSelParty(), nullptr);
         EXPECT_EQ(CompetitionsView().WCGSelParty()->Seats[2].Mark, 1);
       }},
      {0x32, 48, PackLong(21) + Bytes({4}), [&] { EXPECT_EQ(CompetitionsView().WCGSelParty()->Seats[4].Name, man()->Name); }},
      {0x32, 50, PackLong(0) + Bytes({4, 0}), [&] { EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[4].Open, 0); }},
      {0x32, 51, Bytes({4, 2}), [&] { EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[4].Mark, 1); }},
      {0x32, 53, Bytes({6}), [&] { EXPECT_EQ(CompetitionsView().WCGSelParty()->Mode, 6); }},
      {0x32, 60, PackLong(0) + Bytes({4}), [&] { EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[4].Ready, 1); }},
      {0x32, 61, PackLong(0) + Bytes({4}), [&] { EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[4].Ready, 0); }},
      {0x32, 52, PackLong(7) + Bytes({2}), noteIsNow("已被逐出此桌")},
      {0x32, 49, PackLong(21) + Bytes({4}), [&] { EXPECT_EQ(CompetitionsView().CrossLobby().OwnGame, 0); }},
      {0x32, 54, PackLong(21) + Bytes({1}) + "duel", [&] { EXPECT_NE(CompetitionsView().CrossLobby().FindGame(21), 0); }},
      {0x32, 55, PackLong(21), [&] { EXPECT_EQ(CompetitionsView().CrossLobby().FindGame(21), 0); }},
      {0x32, 56, PackWord(1) + PackLong(21) + PackLong(1) + PackLong(2) + PackLong(3) + PackWord(201) + LobbyShort(15, "ann"),
       [&] {
         // The three longs after the id fill the three values, so index 2 holds the 3. The name is
         // a field of 16 bytes with its length in front.
         EXPECT_EQ(man()->LobbyValues[2], 3);
         EXPECT_EQ(man()->LobbyName, "ann");
       }},
      {0x32, 57, PackWord(1) + PackLong(500) + LobbyShort(15, "c") + LobbyShort(16, "g") + Bytes({2, 16}),
       [&] { EXPECT_NE(CompetitionsView().CrossLobby().FindGame(500), 0); }},
      {0x32, 58, PackLong(21) + PackLong(4) + PackLong(5) + PackWord(6),
       [&] { EXPECT_EQ(man()->LobbyValues, (std::array<int32_t, 3>{4, 5, 6})); }},
      {0x32, 59, PackWord(1) + std::string(59, 'h'),
       [] {
         // The record is 59 bytes long and the word before it says that there is one. The 50/68
         // case sends less than a whole record and gets no row.
         EXPECT_EQ(CompetitionsView().WCGHistoryForm()->View, 0);
         EXPECT_EQ(CompetitionsView().WCGHistoryForm()->RowCount, 1);
       }},
      {0x32, 63, PackWord(2) + PackWord(0) + LobbyShort(8, "sch"),
       [&] { EXPECT_EQ(CompetitionsView().CrossLobby().SchoolName(2, 101), "sch"); }},
      {0x32, 64, PackWord(2) + PackWord(0) + PackWord(10001) + std::string(7, '\1') + LobbyShort(14, "kf"),
       [&] { EXPECT_EQ(CompetitionsView().CrossLobby().Skills.at(2).at(10001).Name, "kf"); }},
      {0x32, 65, PackLong(500) + Bytes({5, 16}),
       [&] { EXPECT_EQ(CompetitionsView().CrossLobby().Games[static_cast<size_t>(CompetitionsView().CrossLobby().FindGame(500))].Players, 5); }},
      {0x32, 66, "", [this] { EXPECT_EQ(link.AlternateServer, 1); }},
      {0x32, 67, PackLong(9) + "10.0.0.2" + std::string(1, '\0') + PackWord(7001),
       [this] {
         // The text ends at its zero byte, and the port is the word right behind it. The change is
         // only noted as pending here; no connection is made by this check.
         EXPECT_EQ(link.MoveAddress, "10.0.0.2");
         EXPECT_EQ(link.SwitchPending, 1);
         EXPECT_EQ(link.MovePort, 7001);
       }},
      // Own records: a payload shorter than a record gives no row.
      {0x32, 68, PackWord(3) + "rec",
       [] {
         // The view changes although no row could be read, so the window shows an empty list and
         // not the rows of the earlier view.
         EXPECT_EQ(CompetitionsView().WCGHistoryForm()->View, 2);
         EXPECT_TRUE(CompetitionsView().WCGHistoryForm()->Texts.empty());
       }},
      {0x32, 69, "", [] {}},  // the lobby's end: nothing is kept
      {0x32, 70, PackWord(40), [] { EXPECT_EQ(qm_ControlForm->MaxSkills, 40); }},
      {0x32, 71, Bytes({1}), [&] { EXPECT_EQ(CompetitionsView().CrossLobby().ItemLock, 1); }},
      // The map-event NPCs.
      {0xA9, 100, Bytes({2, 1, 1}),
       [] {
         // The region belongs to the switches of the event NPCs and the kind of the hunt to the
         // control panel. One message has to reach both.
         EXPECT_EQ(NpcSwitches.Region, 2);
         EXPECT_EQ(qm_ControlForm->HuntKind, 1);
       }},
      {0xA9, 101, PackWord(0), [] {}},
      {0xA9, 102, PackWord(17), [] { EXPECT_EQ(qm_ControlForm->HuntRemaining, 17); }},
      {0xA9, 103, Bytes({3, 5}), [] { EXPECT_EQ(NpcSwitches.RegionEventOn, 5); }},
      {0xA9, 104, PackWord(0), [] {}},
      {0xA9, 112, PackLong(60234) + PackWord(880) + PackWord(440) + Bytes({1}),
       [] { EXPECT_EQ(NpcSwitches.ServerPositions[19].Map, 8000u); }},
      {0xA9, 174, Bytes({3}), [] { EXPECT_EQ(NpcSwitches.ChosenSide, 3); }},
      {0xA9, 173, Bytes({4}), [] { EXPECT_EQ(qm_ControlForm->PlotFlags[4], 1); }},
      {0xA9, 180, PackWord(1) + PackWord(3) + PackWord(6),
       [] { EXPECT_EQ(qm_ControlForm->MiniGameParams, (std::array<int32_t, 3>{1, 3, 6})); }},
      {0xA9, 183, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[1], 1); }},
      {0xA9, 185, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[2], 1); }},
      {0xA9, 198, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[3], 1); }},
      {0xA9, 203, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[4], 1); }},
      {0xA9, 205, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[5], 1); }},
      {0xA9, 213, Bytes({1}), [] { EXPECT_EQ(NpcSwitches.CommandSwitches[6], 1); }},
      // Code 184: the leisure family without a table game running.
      {0xB8, 2, Bytes({1}), noteIsNow("抹施毒成功")},
      {0xB8, 6, Bytes({0}), noteIsNow("武功记录失败")},
      {0xB8, 32, "", [] { EXPECT_NE(MiniGamesView().Casino(), nullptr); }},
      {0xB8, 33, PackWord(0) + PackLong(5) + Bytes({2}), noteIsNow("此桌已经有人开局")},
      {0xB8, 35, Bytes({2}), noteIsNow("开桌失败")},
      {0xB8, 36, Bytes({2}), noteIsNow("加入成功")},
      {0xB8, 37, Bytes({0, 3}) + PackLong(5), [] { EXPECT_EQ(MiniGamesView().Casino()->Tables[3].SeatIds[2], 0u); }},
      {0xB8, 38, Bytes({1, 2}) + PackLong(5), [] {}},  // no table game runs
      {0xB8, 39, Bytes({0, 3}), [] { EXPECT_NE(MiniGamesView().Casino(), nullptr); }},  // not the awaited table
      {0xB8, 40, Bytes({0, 3}), [] { EXPECT_TRUE(MiniGamesView().Casino()->Idle); }},
      {0xB8, 41, Bytes({0}) + PackLong(5), [] { EXPECT_TRUE(MiniGamesView().Casino()->HallNames.empty()); }},
      {0xB8, 42, Bytes({0}) + PackLong(5) + Bytes({1}), [] { EXPECT_TRUE(MiniGamesView().Casino()->HallNames.empty()); }},
      {0xB8, 97, Bytes({2}), noteIsNow("答错了")},
      {0xB8, 98, PackLong(12), noteIsNow("目前组织沙堡总数量：12个")},
      {0xB8, 150, PackLong(21) + PackWord(5), [&] { EXPECT_EQ(man()->PoseCode, 6); }},
      {0xB8, 175, Bytes({3}), noteIsNow("有默契喔")},
      {0xB8, 181, PackLong(21) + PackWord(8),
       [&] {
         EXPECT_EQ(qm_CommandForm->OwnPoseCode, 128);
         // A child of the registry is shown in its pose; code 0 clears it.
         stage.Dispatch(0xBF, Bytes({82, 1, 0}) + PackLong(30000023) + std::string(35, '\0'));
         // The figure was just put into the registry with the id 30,000,023. The pose message
         // below names only 23, and the child is found by adding 30,000,000.
         TDrel_ChildMan* child = children.FindChild(30000023);
         ASSERT_NE(child, nullptr);
         stage.Dispatch(0xB8, Bytes({181}) + PackLong(23) + PackWord(11));
         // The own role is 21, so 23 is not the own character. With no character 23 in the manager
         // the pose goes to the child.
         EXPECT_EQ(child->Transformed, 1);
         EXPECT_EQ(child->TransformFigure, 132);
         stage.Dispatch(0xB8, Bytes({181}) + PackLong(23) + PackWord(0));
         // The code 0 ends the pose. The same child is asked again, so the 1 from the check above
         // has been taken back.
         EXPECT_EQ(child->Transformed, 0);
       }},
      {0xB8, 183, Bytes({1}), noteIsNow("答对了")},
      {0xB8, 185, Bytes({2}), noteIsNow("答错了")},
      {0xB8, 198, Bytes({2}) + PackLong(7) + Bytes({2}), [] {}},  // no chess game runs
      {0xB8, 8, "", noteIsNow("修练武学秘笈时，被PK走火入魔")},
      {0xB8, 16, "", [&] { EXPECT_EQ(role.FGelded, 1); }},
      {0xB8, 43, PackLong(59999), [&] { EXPECT_EQ(role.LeisureValue, -1); }},
      {0xB8, 170, "", noteIsNow("你的快速消点状态 已经结束了")},
      {0xB8, 176, Bytes({1}), [&] { EXPECT_EQ(events.FWait, 0); }},
      {0xB8, 180, Bytes({1}), [&] { EXPECT_EQ(role.BeltBagMark, 1); }},
      // Code 50: the mall and its draws.
      {0x32, 95, Bytes({5}), noteIsNow("商城购买人数太拥挤了，请等待")},
      {0x32, 96, Bytes({3}), noteIsNow("资格不符")},
      {0x32, 97, PackWord(0), noteIsNow("点数不足")},
      {0x32, 98, PackWord(0) + Bytes({1}), [] { EXPECT_EQ(LotteryView().MallSlotMachine(), nullptr); }},
      {0x32, 99, Bytes({4}), noteIsNow("物品种类不对")},
      {0x32, 101, PackWord(1) + PackLong(2) + Bytes({0, 1}), [] { EXPECT_EQ(LotteryView().PokeGrid()->Cells[0][1], 1); }},
      {0x32, 102, PackWord(0) + PackLong(2) + Bytes({1, 1, 3, 4, 5}), [] { EXPECT_EQ(LotteryView().PokeGrid()->CounterA, 5); }},
      {0x32, 103, PackWord(0) + PackLong(2) + Bytes({1, 3, 2}) + PackWord(0) + Bytes({0}),
       noteIsNow("铭谢惠顾..")},
      {0x32, 104, "", [] { EXPECT_EQ(LotteryView().PokeGrid(), nullptr); }},
      {0x32, 111, PackLong(77), [&] { EXPECT_EQ(role.GamePoints, 77); }},
      {0x32, 120, PackWord(3), [] { EXPECT_EQ(LotteryView().RankingWindow()->BoxRankTotal, 3); }},
      {0x32, 121, Bytes({9}), [] { EXPECT_EQ(LotteryView().BoxRankFlag(), 9); }},
      {0x32, 112, Bytes({1}) + PackWord(5) + Bytes({1}), [] { EXPECT_NE(LotteryView().OnlineDraw(), nullptr); }},
      {0x32, 113, Bytes({1}) + PackWord(5) + Bytes({1}), [] { EXPECT_EQ(LotteryView().OnlineDraw()->Plays, 1); }},
      {0x32, 114, "", [] {}},
      {0x32, 115, "", [] { EXPECT_NE(LotteryView().TreasureBoxMachine(), nullptr); }},
      {0x32, 116, Bytes({1}) + PackWord(5) + Bytes({1}), [] { EXPECT_EQ(LotteryView().TreasureBoxMachine()->Spins, 0); }},
      {0x32, 119, "", noteIsNow("加码成功..")},
      {0x32, 125, Bytes({1}), noteIsNow("兑换点数不足")},
      {0xB8, 51, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 52, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 53, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 54, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 55, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 56, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 57, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 58, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 59, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 60, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 61, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 62, Bytes({2}), [this] { EXPECT_TRUE(sent.empty()); }},  // no mini game running, no mahjong table
      {0xB8, 63, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 64, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 65, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no mahjong table
      {0xB8, 100, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 101, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 102, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 103, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 104, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 105, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 106, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no Go board
      {0xB8, 186, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 187, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 188, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 189, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 190, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 191, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 192, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 193, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 194, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 195, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 196, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 197, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no chess mahjong table
      {0xB8, 199, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 200, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 201, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 202, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 203, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 204, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 205, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 206, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no climbing card table
      {0xB8, 110, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no five-in-a-row board
      {0xB8, 111, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no five-in-a-row board
      {0xB8, 112, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no five-in-a-row board
      {0xB8, 113, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no five-in-a-row board
      {0xB8, 114, "", [this] { EXPECT_TRUE(sent.empty()); }},  // no five-in-a-row board
      {0xB8, 70, "", [] {}},  // no chess game
      {0xB8, 71, "", [] {}},  // no chess game
      {0xB8, 72, "", [] {}},  // no chess game
      {0xB8, 73, "", [] {}},  // no chess game
      {0xB8, 74, "", [] {}},  // no chess game
      {0xB8, 75, "", [] {}},  // no chess game
      {0xB8, 76, "", [] {}},  // no chess game
      {0xB8, 77, "", [] {}},  // no chess game
      {0xB8, 78, "", [] {}},  // no chess game
      // The hero battle's fighters (77 fights, the own role is 21) and field.
      {0xA9, 29, PackWord(1500), [&] { EXPECT_EQ(fight.Players[0].InternalPower, 0); }},  // not the own fighter
      {0xA9, 41, PackWord(1500), [&] { EXPECT_EQ(fight.Players[0].InternalPower, 0); }},
      {0xA9, 30, PackLong(77) + PackWord(40), [&] { EXPECT_EQ(fight.Players[0].Life, 40); }},
      {0xA9, 42, PackLong(77) + PackLong(30), [&] { EXPECT_EQ(fight.Players[0].Life, 30); }},
      {0xA9, 31, PackLong(77) + Bytes({29}), [&] { EXPECT_EQ(fight.HeroTimers[4]->Label, "3"); }},
      {0xA9, 43, PackLong(77) + Bytes({0}), [&] { EXPECT_EQ(fight.HeroTimers[4], nullptr); }},
      {0xA9, 45, PackLong(77) + Bytes({1}), [&] { EXPECT_EQ(fight.DisplaySlots[0].AnimA, 21); }},
      {0xA9, 55, PackLong(77) + Bytes({3, 4, 9}), [&] { EXPECT_EQ(role.FieldGridAt(3, 4).Value, 9); }},
      {0xA9, 75, PackLong(7) + Bytes({2}), [&] { EXPECT_EQ(fight.Npcs[0].ActionLevel, 3); }},
      // The marked cells are the battle field scene's, kept for the next
      // battle too.
      {0xA9, 25, PackWord(5) + PackWord(6),
       [&] {
         // The case's own dispatch ran in a battle but without the scene. The scene is set up here
         // and the message sent again, as the marks are kept there.
         TQo qo;
         test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
         stage.Dispatch(0xA9, Bytes({25}) + PackWord(5) + PackWord(6));
         // The words 5 and 6 are the column and the row, and the cell is asked with the row first,
         // hence 6, 5. The item on the cell is the same as in the 169/26 case below.
         EXPECT_EQ(fight.CellAt(6, 5).GroundItemId, 40941);
         // The mark is kept in the scene besides the cell, which belongs to this battle only. That
         // is how it can be used again in the next battle.
         EXPECT_EQ(qo.FieldMarks[1].Y, 6);
       }},
      {0xA9, 26, Bytes({1}) + PackWord(7) + PackWord(8), [&] { EXPECT_EQ(fight.CellAt(8, 7).GroundItemId, 40941); }},
      {0xA9, 27, PackLong(9) + Bytes({2}), [&] { EXPECT_EQ(fight.MarkedId2, 9); }},
      {0xA9, 28, PackLong(21) + Bytes({1}), [&] { EXPECT_NE(fight.HeroTimers[1], nullptr); }},
      {0xA9, 40, PackLong(21) + Bytes({2}), [&] { EXPECT_NE(fight.HeroTimers[2], nullptr); }},
      {0xA9, 32, PackLong(1) + PackLong(2), [] {}},  // no battle field scene
      {0xA9, 48, Bytes({1, 2}) + PackWord(3), [&] { EXPECT_EQ(fight.BattleEventQueue[1].Value, 3); }},
      {0xA9, 49, Bytes({1, 2}), [&] { EXPECT_EQ(fight.BattleEventQueue[1].Value, 0); }},
      {0xA9, 57, Bytes({3, 4}), [&] { EXPECT_EQ(fight.CellBlasts(3, 4).BlastKind, 9); }},
      {0xA9, 58, Bytes({1, 2, 5}), [&] { EXPECT_EQ(role.FieldGridAt(1, 2).Mark, 5); }},
      {0xA9, 59, PackWord(6), [&] { EXPECT_EQ(role.FieldRoleWord, 6); }},
      {0xA9, 60, Bytes({1, 2}), [&] { EXPECT_EQ(role.FieldGridAt(1, 2).Mark, 0); }},
      {0xA9, 70, Bytes({8}), [&] { EXPECT_EQ(fight.PaceLevel, 7); }},
      {0xA9, 72, Bytes({4}), [&] { EXPECT_EQ(fight.FightersChanged, 1); }},  // no building layout
      {0xA9, 73, PackLong(200000005) + PackLong(0), [&] { EXPECT_EQ(fight.FieldObjects[0].State, 0); }},
      // The horse race (the riders are server horses).
      {0xA9, 39, raceTime, [&] { EXPECT_EQ(lastNote(), "下次开启时间为: 2008/5/7 , 20:05:00"); }},
      {0xA9, 71, raceTime, [&] { EXPECT_EQ(lastNote(), "下次开启时间为: 2008/5/7 , 20:05:00"); }},
      {0xA9, 80, raceTime, [&] { EXPECT_EQ(lastNote(), "马匹正在休息中..下次开启时间为: 2008/5/7 , 20:05:00"); }},
      {0xA9, 81, horses, [&] { EXPECT_EQ(role.RaceEntries[2].RiderId, 100020709); }},
      {0xA9, 82, Bytes({3}), [&] { EXPECT_EQ(role.RaceStateB, 3); }},
      {0xA9, 83, Bytes({4}), [&] { EXPECT_EQ(role.RaceFlagE, 1); }},
      {0xA9, 84, PackLong(21) + Bytes({30}), [&] { EXPECT_EQ(man()->GetSpeed(), 400); }},
      {0xA9, 85, PackLong(100000001) + PackLong(100000002) + PackLong(100000003) + Bytes({2}),
       [&] { EXPECT_EQ(lastNote(), "您目前排名第二"); }},
      {0xA9, 86, PackLong(99) + PackWord(1) + PackWord(2) + PackWord(3) + PackWord(4), [] {}},  // not on the map
      // The control panel's indicators over an event battle.
      {0xA9, 110, PackLong(1) + PackLong(2) + PackLong(3) + Bytes({4, 2, 1}),
       [] { EXPECT_EQ(qm_ControlForm->OptionValues, (std::array<int32_t, 3>{1, 2, 3})); }},
      {0xA9, 111, Bytes({1, 0}), [] { EXPECT_EQ(qm_ControlForm->ReinforceOption, 1); }},
      {0xA9, 121, Bytes({5}), [] { EXPECT_EQ(qm_ControlForm->NpcKills, 5); }},
      {0xA9, 122, Bytes({2}), [] { EXPECT_EQ(qm_ControlForm->ScoreLevel, 2); }},
      {0xA9, 123, PackWord(900), [] { EXPECT_EQ(qm_ControlForm->Score, 900); }},
      {0xA9, 124, Bytes({1}), [] { EXPECT_EQ(qm_ControlForm->CountdownOff, 1); }},
      {0xA9, 125, Bytes({1, 2}), [] { EXPECT_EQ(qm_ControlForm->HudPairs1[1].Flag, 1); }},
      {0xA9, 126, Bytes({1, 2}), [] { EXPECT_EQ(qm_ControlForm->HudPairs1[1].Mark1, 0); }},
      {0xA9, 127, Bytes({3, 4}), [] { EXPECT_EQ(qm_ControlForm->PhraseSlots[1].Mark2, 4); }},
      {0xA9, 128, Bytes({5, 6}), [] { EXPECT_EQ(qm_ControlForm->HudPairs3[1].Mark2, 6); }},
      {0xA9, 129, "", [] { EXPECT_EQ(qm_ControlForm->PhraseSlots[1].Mark2, 0); }},
      {0xA9, 133, "", [] { EXPECT_EQ(qm_ControlForm->EventText, "「川岛次郎施展『分身术法』」"); }},
      {0xA9, 134, Bytes({1, 1}), [] { EXPECT_EQ(qm_ControlForm->FinishState, 1); }},
      {0xA9, 135, "", [] { EXPECT_EQ(qm_ControlForm->FinishState, 0); }},
      {0xA9, 136, "", [] { EXPECT_EQ(qm_ControlForm->EventText, "「荒冢 牙施展『御鬼术』」"); }},
      {0xA9, 137, Bytes({2, 2}), [] { EXPECT_EQ(qm_ControlForm->HudPairs4Kind, 2); }},
      {0xA9, 138, "", [] { EXPECT_EQ(qm_ControlForm->FinishStart, qm_NowTime); }},
      {0xA9, 140, "", [] { EXPECT_EQ(qm_ControlForm->EventText, "「荒冢 牙施展『血走』」"); }},
      {0xA9, 141, "", [] { EXPECT_EQ(qm_ControlForm->EventText, "「荒冢 牙施展『吸魂术』」"); }},
      {0xA9, 142, "", [&] { EXPECT_EQ(lastNote(), "玄武施展气疗术"); }},
      {0xA9, 143, "", [&] { EXPECT_EQ(lastNote(), "朱雀施展重生术"); }},
      {0xA9, 144, "", [&] { EXPECT_EQ(lastNote(), "白虎施展狂怒吼"); }},
      {0xA9, 145, "", [&] { EXPECT_EQ(lastNote(), "青龙施展金钟铁甲"); }},
      {0xA9, 146, "", [&] { EXPECT_EQ(lastNote(), "麒麟施展定身术"); }},
      {0xA9, 147, "", [&] { EXPECT_EQ(lastNote(), "风怪无敌开始"); }},
      {0xA9, 148, "", [&] { EXPECT_EQ(lastNote(), "风怪无敌时间结束"); }},
      {0xA9, 181, "", [&] { EXPECT_EQ(lastNote(), "风魔王无敌开始"); }},
      {0xA9, 182, "", [&] { EXPECT_EQ(lastNote(), "风魔王无敌时间结束"); }},
      {0xA9, 194, PackLong(1201) + PackWord(2) + PackLong(3), [] { EXPECT_EQ(qm_ControlForm->ProgressEntries[0].Proficiency, 3); }},
      // The event battles' fighters, targets and lists.
      {0xA9, 118, PackLong(77) + Bytes({1}), [&] { EXPECT_EQ(fight.Players[0].StatusKind, 6); }},
      {0xA9, 119, PackLong(0) + PackLong(77) + Bytes({2}), [&] { EXPECT_EQ(fight.Players[0].StatusKind, 2); }},
      {0xA9, 130, Bytes({3, 4}), [&] { EXPECT_EQ(fight.KilledVillagers, 4); }},
      {0xA9, 131, PackLong(60721) + Bytes({5}), [&] { EXPECT_EQ(fight.TargetStates[1], 5); }},
      {0xA9, 132, PackLong(7) + PackLong(60720) + PackLong(5),
       [&] { EXPECT_EQ(fight.LeaderTable[0].LeaderId, 7); }},
      {0xA9, 149, Bytes({0}) + PackLong(1) + PackLong(2) + PackLong(3), [&] { EXPECT_EQ(fight.SideScores[2], 3); }},
      {0xA9, 152, PackWord(12), [&] { EXPECT_EQ(fight.KillCount, 12); }},
      {0xA9, 189, Bytes({1}), [&] { EXPECT_EQ(fight.CommandTable[34].Caption, "服务(L)"); }},
      {0xA9, 190, Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
       [&] { EXPECT_EQ(fight.CellMarks1[7].Row, 16); }},
      {0xA9, 191, PackLong(77) + Bytes({5}), [&] { EXPECT_EQ(fight.Players[0].StatusLabel, "无敌"); }},
      {0xA9, 196, "", [&] { EXPECT_EQ(role.FStatus[0], 0); }},
      {0xA9, 197, "", [&] { EXPECT_EQ(fight.Npcs[3].Status[0], 0); }},
      // The event count is the battle field scene's, with or without a battle.
      {0xA9, 200, PackWord(30),
       [this] {
         TQo qo;
         test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
         stage.Dispatch(0xA9, Bytes({200}) + PackWord(30));
         // The fight object is in place here, as 200 is one of the sub-codes that run in the
         // battle.
         EXPECT_EQ(qo.RemainingCount, 30);
         // Hides the battle for the last part of the check and keeps the scene. The value changes
         // from 30 to 7, so the handler needs the scene but not the battle.
         test_support::ScopedGlobal noBattle(QoFight, static_cast<TQo_Fight*>(nullptr));
         stage.Dispatch(0xA9, Bytes({200}) + PackWord(7));
         EXPECT_EQ(qo.RemainingCount, 7);
       }},
      {0xA9, 201, Bytes({1, 2}), [&] { EXPECT_EQ(fight.MarkList1[0].Key1, 2); }},
      {0xA9, 202, Bytes({0, 1, 2}), [&] { EXPECT_EQ(fight.MarkCount2, 0); }},  // another sub-mode
      {0xA9, 207, Bytes({7}) + PackLong(7), [this] { EXPECT_EQ(players.MarkedPlayerId, 7); }},
      {0xA9, 215, Bytes({3, 4}), [&] { EXPECT_EQ(lastNote(), "金钱不足"); }},
      // The tournament, the school contest and the five-man contest (their
      // NPC windows are not open: their pages are dropped).
      {0xA9, 3, Bytes({0, 2}), [&] { EXPECT_EQ(lastNote(), "报名成功"); }},
      {0xA9, 4, Bytes({0, 2}), [&] { EXPECT_EQ(lastNote(), "取消报名成功"); }},
      {0xA9, 5, Bytes({0, 0}), [&] { EXPECT_EQ(lastNote(), "目前未办比赛或报名结束"); }},
      {0xA9, 6, PackWord(3) + PackWord(4), [&] { EXPECT_EQ(lastNote(), "欲查询届数尚未举办"); }},
      {0xA9, 7, Bytes({1, 0}) + PackWord(12023), [] { EXPECT_EQ(CompetitionsView().PrizeForm()->Ranks[0]->Item, 12023u); }},
      {0xA9, 8, PackWord(4) + Bytes({0}), [&] { EXPECT_EQ(lastNote(), "未有比赛或查无此人"); }},
      {0xA9, 9, PackWord(12) + PackWord(3) + PackWord(3) + Bytes({1, 'h'}),
       [] { EXPECT_EQ(CompetitionsView().FactionHistoryForm()->Lines.back(), "   1 h"); }},
      {0xA9, 12, Bytes({2}), [&] { EXPECT_EQ(lastNote(), "报名成功"); }},
      {0xA9, 13, Bytes({2}), [&] { EXPECT_EQ(lastNote(), "删除成功"); }},
      {0xA9, 14, "", [] {}},
      {0xA9, 15, "", [] {}},
      {0xA9, 16, "", [] {}},
      {0xA9, 17, "", [] {}},
      {0xA9, 18, "", [] {}},
      {0xA9, 19, "", [] {}},
      {0xA9, 20, PackWord(1) + PackWord(2), [] {}},
      {0xA9, 21, PackLong(31) + Bytes({5}), [] { EXPECT_TRUE(CompetitionsView().SelectNpcRole()->Individual); }},
      {0xA9, 22, PackLong(31) + Bytes({6}), [] { EXPECT_EQ(qm_SceneCtrl->HeroChoiceTable[1].Hero, 6); }},
      {0xA9, 23, Bytes({3}),
       [&] { EXPECT_EQ(lastNote(), "匡拒 " + std::string(gamedata::HeroNames[3]) + "失败,已有人使用"); }},
      {0xA9, 24, Bytes({0}), [] { EXPECT_EQ(qm_SceneCtrl->HeroChoiceTable[1].MemberId, 0); }},
      {0xA9, 37, PackLong(21) + Bytes({42, 1, 2}), [] { EXPECT_EQ(qm_SceneCtrl->HeroAssignTable[1].Hero, 23); }},
      {0xA9, 38, PackWord(9), [&] { EXPECT_EQ(role.HeroValue, 9); }},
      // The champion teams and the prize box.
      {0xA9, 170, std::string(20 * 179, '\0'), [] { EXPECT_NE(CompetitionsView().KingForm(), nullptr); }},
      {0xA9, 171, Bytes({1, 2, 'a', 'b'}) + std::string(8, '\0') + Bytes({1, 'm'}) + std::string(168, '\0'),
       [] { EXPECT_TRUE(CompetitionsView().ChampionTeams()[0].HasPassword); }},
      {0xA9, 172, Bytes({1}), [] { EXPECT_FALSE(CompetitionsView().ChampionTeams()[0].HasPassword); }},
      {0xA9, 175, PackWord(1003) + PackWord(2), [] { EXPECT_EQ(CompetitionsView().KingBox()->EntryCount, 1); }},
      {0xA9, 176, "", [] { EXPECT_EQ(CompetitionsView().KingBox(), nullptr); }},
      // The weapon tables (the own character is 21; nothing is in hand, so
      // no update lands), the skill lines without the skill
      // table, the light-shadow effects without their records, the role
      // refilled and slot 3 taken off.
      {0x32, 74, weaponRecord(24, 0x0505, 21), noteIsNow("获得属性武器")},
      {0x32, 75, PackWord(1) + weaponRecord(24, 0x0606, 77), [] { EXPECT_EQ(ListsView().CultivatedWeapons()[3].Word, 0x0606); }},
      {0x32, 77, PackWord(1) + PackWord(2) + Bytes({3}), [] { EXPECT_EQ(ListsView().CultivatedWeapons()[1].Durability, 0); }},
      {0x32, 83, PackWord(0x0505), [] { EXPECT_EQ(ListsView().CultivatedWeapons()[1].Word, 0); }},
      {0x32, 105, weaponRecord(25, 0x0707, 21), [] { EXPECT_EQ(ItemsView().WeaponRecords()[0].Word, 0x0707); }},
      {0x32, 106, PackWord(1) + weaponRecord(25, 0x0808, 21), [] { EXPECT_EQ(ItemsView().WeaponRecords()[1].Word, 0x0808); }},
      {0x32, 107, PackWord(1) + PackWord(2) + Bytes({3}), [] { EXPECT_EQ(ItemsView().WeaponRecords()[0].Durability, 0); }},
      {0x32, 108, PackWord(0x0707), [] { EXPECT_EQ(ItemsView().WeaponRecords()[0].Word, 0); }},
      {0x32, 117, PackWord(5), [&] { EXPECT_EQ(lastNote().rfind("获得武功:", 0), 0u); }},
      {0x32, 118, PackWord(5) + PackLong(40), [&] { EXPECT_TRUE(lastNote().ends_with("经验值:40")); }},
      {0x32, 130, Bytes({3}) + PackLong(21) + PackWord(5), [] {}},
      {0xA9, 10, "", [&] { EXPECT_EQ(role.FSpirit, role.FMaxSpirit); }},
      {0xA9, 120, "", [] {}},  // nothing in slot 3
      // Work and practice results, renames, the server's check, a dismissed
      // apprentice, the refuse-mail list and the guns.
      {0xBD, 6, PackWord(1005) + Bytes({1, 0, 0, 0}) + PackLong(0), noteIsNow("得到 ")},
      {0xBD, 19, PackWord(1005) + PackWord(0) + Bytes({0, 1, 2, 3}) + PackLong(0), noteIsNow("合成失败")},
      {0xB5, 28, "", noteIsNow("更名成功")},
      {0xB5, 29, "", noteIsNow("此名字已有人使用")},
      {0xB5, 30, PackLong(7) + "Qin", [this] { EXPECT_EQ(players.Find(7)->GetName(), "Qin"); }},
      {0xB5, 31, "", [] {}},  // no input dialog
      {0xB5, 33, "", [this] { EXPECT_TRUE(SentCodes().empty()); }},  // no agreed reply set
      {0xB9, 47, PackLong(7) + Bytes({3}), noteIsNow("Qin不是见习生")},
      {0xBE, 2, "", [] {}},
      {0xBE, 3, "", [] {}},
      {0xBE, 4, Bytes({2, 'a', 'b'}), [] { EXPECT_EQ(OrgView().DrelStopListen()->RefusalNames, std::vector<std::string>{"ab"}); }},
      {0xBE, 5, Bytes({1, 2}), noteIsNow("新增失败")},
      {0xBE, 9, PackWord(1007) + PackWord(0x2814) + Bytes({0}), noteIsNow("装弹成功 目前剩余弹发5 已装过弹发10")},
      {0xBE, 10, PackWord(1007) + PackWord(0x0804) + Bytes({0}), noteIsNow("取弹成功 目前剩余弹发1 已装过弹发2")},
      {0xBE, 19, "", [] {}},
  });
  // The table is the measure here, not the list of cases. A range row demands a case for each of
  // its numbers, and the message names the code and the sub-code that lack one.
  for (const FamilyRowInfo& row : FamilyRows()) {
    if (!row.built) continue;
    for (int sub = row.first; sub <= row.last; ++sub) {
      EXPECT_TRUE(covered.count({row.code, sub})) << "no case for built row " << row.code << "/" << sub;
      // Asked for the same pair, so the table of this test and the lookup of the dispatcher agree
      // on what is built.
      EXPECT_TRUE(FamilyHandlerBuilt(row.code, sub));
    }
  }
  // The warnings the cases ask for: 186/25 ends a voyage on a sea map that
  // is no harbour; 191/38 asks the founding support question this client
  // does not build.
  std::vector<std::string> warnings = WarningLines();
  // Only these two known lines are taken out. The rest of the list has to be empty, which catches
  // a payload that ended at the warning for a sub-code without a handler while its check was too
  // weak to notice.
  std::erase_if(warnings, [](const std::string& line) {
    return line.find("leaving the ship on sea map 0: no harbour, the map stays") != std::string::npos ||
           line.find("sect message 38: the founding support question is not built") != std::string::npos;
  });
  // Prints the remaining lines on a failure, since the count alone would not say which case wrote
  // them.
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

// A handler that needs an object which does not exist skips only that part.
TEST_F(FamilyDispatch, MissingObjectsSkipOnlyTheirPart) {
  // The start of the test is part of what it tests: with a scene controller or a manager left over
  // from elsewhere the calls below would prove nothing. The later blocks add objects one at a
  // time.
  ASSERT_EQ(qm_SceneCtrl, nullptr);
  ASSERT_EQ(ManManager, nullptr);
  // All of these go to code 169. The payloads are complete, so an exception could come only from
  // the object that does not exist and not from a short field.
  const std::vector<std::pair<int, std::string>> cases = {
      {109, PackLong(21) + Bytes({7})},             // no characters' manager
      {113, ""},                                     // no scene controller
      {116, PackWord(1) + PackWord(2) + PackWord(3)},  // no command panel
      {117, Bytes({1})},                             // no control panel
      {30, PackLong(5) + PackWord(1)},               // no battle: no fighter changes
      {57, Bytes({1, 2})},                           // no role, no battle
      {72, Bytes({1}) + PackLong(200000000) + PackLong(0)},  // no battle: no building
      {81, std::string(42, '\1')},                   // no role, no riders on the map
      {121, Bytes({1})},                             // no control panel
      {189, Bytes({1})},                             // no command window, no battle
      {21, PackLong(5) + Bytes({1})},                // no scene controller: no choices
      {171, Bytes({1, 0}) + std::string(8, '\0') + Bytes({1, 'k'}) + std::string(169, '\0')},  // no champion window: the entry only
      {210, Bytes({1, 3})},                          // no inlay window
      {10, ""},                                      // no role to refill
      {120, ""},                                     // no role to take off from
  };
  for (const auto& [sub, rest] : cases) {
    SCOPED_TRACE(sub);
    // Nothing is checked about the effects here except for one entry: the champion team of
    // sub-code 171 is looked at after the blocks below.
    EXPECT_NO_THROW(stage.Dispatch(0xA9, Bytes({sub}) + rest));
  }
  // No role and no characters' manager: no weapon in hand, no character
  // for the effect; a weapon received is still stored and announced.
  {
    // Each call has the full length that its handler reads. No weapon table entry matches and no
    // character exists, so both messages end without an effect.
    EXPECT_NO_THROW(stage.Dispatch(0x32, Bytes({77}) + PackWord(1) + PackWord(2) + Bytes({3})));
    EXPECT_NO_THROW(stage.Dispatch(0x32, Bytes({130, 2}) + PackLong(21) + PackWord(5) + PackLong(60)));
    // A whole record of 24 bytes with the word 9 and the owner 0. The first free entry is number
    // 1, where the check below finds it.
    stage.Dispatch(0x32, Bytes({74}) + PackWord(9) + std::string(22, '\0'));
    EXPECT_EQ(ListsView().CultivatedWeapons()[1].Word, 9);
    EXPECT_EQ(notes.Notices.back().text, "获得属性武器");
    // Removed because a later block expects that no notice was written at all.
    notes.Notices.clear();
  }
  // The deletion notice without the command panel: the notice still shows.
  {
    // States the condition that this block is about. The notice has a row for cancelling the
    // deletion that belongs to the command panel, and the list must still open without it.
    ASSERT_EQ(qm_CommandForm, nullptr);
    // A date other than 0, as 0 would show nothing at all. The half day puts the time at noon.
    const double day = 40000.5;
    std::string date(8, '\0');
    std::memcpy(date.data(), &day, 8);
    stage.Dispatch(0x32, Bytes({123}) + date);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  }
  // Fire changes and a wish before any map object: nothing is made.
  {
    // The same five bytes serve the five sub-codes: each of them reads an id first, and the byte
    // behind it is enough for those that want a value.
    for (int sub : {22, 23, 24, 25, 163}) EXPECT_NO_THROW(stage.Dispatch(0xB8, Bytes({sub}) + PackLong(5) + Bytes({1})));
    // Changing an object is not a reason to make the manager. Only the messages that place a fire,
    // a castle or a tree do that.
    EXPECT_EQ(SkillsView().ItemNpcManager(), nullptr);
  }
  // The event NPCs, the hunt counter and the lobby without the NPC table,
  // the control panel or the lobby's windows: the switches and records
  // still change.
  {
    // The switches are global, so the block works on a fresh set that is taken away again at its
    // end.
    test_support::ScopedGlobal npcSwitchesGuard(NpcSwitches, TNpcSwitches{});
    stage.Dispatch(0xA9, Bytes({100, 3, 1, 2}));
    EXPECT_EQ(NpcSwitches.Region, 3);
    // There is no table of NPCs that could take the entry, so nothing is checked for this call
    // except that the test goes on.
    stage.Dispatch(0xA9, Bytes({101}) + PackWord(1) + PackWord(60100) + PackWord(5) + PackWord(6) + Bytes({1}));
    stage.Dispatch(0xA9, Bytes({198, 1}));
    EXPECT_EQ(NpcSwitches.CommandSwitches[3], 1);
    stage.Dispatch(0x32, Bytes({20}) + PackLong(59008));
    EXPECT_EQ(NpcSwitches.ServerFlags[4], 1);
    CompetitionsView().ArrangeCrossLobby().Games[2].Id = 5;
    // The own game is chosen by hand instead of by a message, so the seat message below has a game
    // to work on although no lobby window is open.
    CompetitionsView().ArrangeCrossLobby().OwnGame = 2;
    stage.Dispatch(0x32, Bytes({48}) + PackLong(77) + Bytes({9}));
    // The record of the game changes without a window. The number 9 is the seat of the message,
    // and the id 77 belongs to nobody on the map.
    EXPECT_EQ(CompetitionsView().CrossLobby().Games[2].Seats[9].Id, 77);
    EXPECT_EQ(CompetitionsView().CrossLobby().Games[2].Seats[9].Open, 1);
    // Puts an empty lobby back, as the game set up here would otherwise still be the own one for
    // later messages.
    CompetitionsView().SetCrossLobby(Tqm_CrossServerLobby{});
    EXPECT_TRUE(notes.Notices.empty());
  }
  // Left by the 169/171 message in the loop above. Its payload is the team number 1, an empty
  // password with room for eight bytes and then the first member "k", so the team with number 1 is
  // found at index 0.
  EXPECT_EQ(CompetitionsView().ChampionTeams()[0].Members[0], "k");
  // 189: no role, no slot machine: the lines still come.
  stage.Dispatch(0xBD, Bytes({72}) + PackWord(1));
  stage.Dispatch(0xBD, Bytes({71, 0}));
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "恭喜获得\"拉霸加码送\"一次机会");
  EXPECT_EQ(notes.Notices[1].text, "钱庄已开锁");
  // A character not on the map is skipped, the next record still applies.
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  // Only 22 is added. The record for 99 stands first on purpose of the check: it has to be read to
  // its end so that the second one begins at the right byte.
  men.AddMan(22);
  stage.Dispatch(0xA9, Bytes({187}) + PackLong(99) + Bytes({5}) + PackLong(22) + Bytes({6}));
  EXPECT_EQ(men.FindMan(22)->FollowingGuardian, 6);
  // Fighter status marks without a battle are dropped.
  EXPECT_NO_THROW(stage.Dispatch(0xBD, Bytes({20, 1}) + PackLong(77) + PackLong(5)));
  // The Q-pets: an errand without the own walking pet still has its line;
  // mines without a battle change nothing, the one who stepped on one is
  // still told.
  players.Items(players.AddPlayer(7))->Name = "seven";
  // The word for the errand depends on the byte 5. In the big test the byte 6 gave another line
  // for the same message.
  stage.Dispatch(0xB7, Bytes({33}) + PackLong(0) + Bytes({5}));
  EXPECT_EQ(notes.Notices.back().text, "你的宠物正在送物品");
  // The mine has no battle field to be placed on. The message after it names the player 7, and its
  // line needs only the list of players.
  EXPECT_NO_THROW(stage.Dispatch(0xB7, Bytes({52}) + PackWord(1) + Bytes({2, 3})));
  stage.Dispatch(0xB7, Bytes({55}) + PackLong(7));
  EXPECT_EQ(notes.Notices.back().text, "seven踩到蛊毒地雷");
  // The four-player tables' leave notices come without an open table.
  stage.Dispatch(0xB8, Bytes({198, 5}) + PackLong(7) + Bytes({2}));
  EXPECT_EQ(notes.Notices.back().text, "seven离开游戏");
  stage.Dispatch(0xB8, Bytes({198, 6}) + PackLong(7) + Bytes({1}));
  EXPECT_EQ(notes.Notices.back().text, "seven筹码不足，无法进行游戏...");
  // Without their windows and managers the feature messages still do the
  // rest: the weather is kept, the jewel box's line and the bank vault's empty line written, the important
  // message, the grades, the ships and the festival flag passed over.
  notes.Notices.clear();
  stage.Dispatch(0xBC, Bytes({64, 3, 1}));
  // The weather is kept in the state of the map, so a window opened later can still start with it.
  EXPECT_EQ(MapView().ServerWeather().Kind, 5);
  stage.Dispatch(0xBC, Bytes({80}) + PackWord(1) + Bytes({2}));
  stage.Dispatch(0xBC, Bytes({48}) + PackWord(0));
  // The three messages give two lines, since the weather writes none. The two are compared by
  // position, so an additional line from any of the messages fails here.
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "已成功放置2聋");
  EXPECT_EQ(notes.Notices[1].text, "钱庄没有任何物品");
  // Each payload is complete for its own sub-code. The loop shows only that the handlers return
  // without their window, their ships or their character.
  for (const std::string& payload : {Bytes({66, 'x'}), Bytes({86}) + PackLong(1) + Bytes({2}), Bytes({65}) + PackLong(1)}) {
    EXPECT_NO_THROW(stage.Dispatch(0xBC, payload));
  }
  EXPECT_NO_THROW(stage.Dispatch(0xC2, Bytes({6, 1, 2})));
  EXPECT_NO_THROW(stage.Dispatch(0xA9, Bytes({212, 3})));
  // During a battle the event battle is not asked for.
  TQo_Fight fight;
  // From here on a battle exists. The 169/115 message, which sends a request outside a battle in
  // the big test, must stay silent now.
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  stage.Dispatch(0xA9, Bytes({115}));
  EXPECT_TRUE(sent.empty());
  // Covers the whole test up to this point: skipping a part for lack of an object is normal and
  // does not write a warning.
  EXPECT_TRUE(WarningLines().empty());
  // The estate without its home, its stall windows and a role: the lines
  // still come, what needs them is passed over.
  notes.Notices.clear();
  // Five messages, of which the first and the fourth still have a line. The two windows asked for
  // after them have not been made by the others.
  stage.Dispatch(0xBC, Bytes({26, 1, 0}) + PackWord(1) + PackWord(2) + Bytes({3}) + PackLong(4));
  stage.Dispatch(0xBC, Bytes({29, 2, 3}) + std::string(5, '\0'));
  stage.Dispatch(0xBC, Bytes({19, 3}) + PackLong(5));
  stage.Dispatch(0xBC, Bytes({14}) + PackWord(0) + Bytes({0, 2}));
  stage.Dispatch(0xBC, Bytes({16}) + PackWord(21003) + std::string(30, '\1'));
  // An assertion on the count, because the two comparisons below index the list.
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "你的物品太多放不下 交易失败");
  EXPECT_EQ(notes.Notices[1].text, "你的房税贷已成功缴纳贷款期数剩2期");
  EXPECT_EQ(BuildingView().ChandleryForm(), nullptr);
  EXPECT_EQ(BuildingView().RegraterForm(), nullptr);
  // The life skills without a role, the advanced-skill object, the crafting
  // and repair windows and the control panel: the lines still come.
  notes.Notices.clear();
  // The level 80 has nothing left to train. This and the messages for the fee, the crafting end
  // and the stall money write nothing without their objects, so of the seven messages three lines
  // remain, in the order of sending.
  stage.Dispatch(0xBC, Bytes({54, 0, 80}) + PackLong(0) + PackWord(10));  // nothing to train
  stage.Dispatch(0xBD, Bytes({36}) + PackWord(0) + PackWord(0) + Bytes({0, 0}));
  stage.Dispatch(0xBD, Bytes({12}) + PackWord(5) + PackWord(0) + Bytes({0, 0}));
  stage.Dispatch(0xBD, Bytes({16}) + PackLong(5));
  stage.Dispatch(0xBD, Bytes({35}));
  stage.Dispatch(0xBD, Bytes({53}) + PackLong(5));
  stage.Dispatch(0xBD, Bytes({22}) + PackWord(5) + PackWord(0) + Bytes({0}) + PackWord(2));
  // The lines belong to the messages 189/36, 12 and 22. A line from one of the silent four would
  // shift the positions below.
  ASSERT_EQ(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices[0].text, "合成失败");
  EXPECT_EQ(notes.Notices[1].text, "对方已取消要修复");
  EXPECT_EQ(notes.Notices[2].text, "已将2个放入随身摊");
  // Work and practice results without the advanced-skill object, a gun
  // result without a role or a gun worked on, the rename question and the
  // refuse-mail result without their dialogs: only their lines come.
  notes.Notices.clear();
  // Only the gun result and the refused name have a line that needs no object. The results of the
  // work and of the practice have none here, because the object of the advanced skills does not
  // exist.
  stage.Dispatch(0xBD, Bytes({6}) + PackWord(5) + Bytes({1, 1, 1, 1}) + PackLong(1));
  stage.Dispatch(0xBD, Bytes({19}) + PackWord(5) + PackWord(0) + Bytes({1}));
  stage.Dispatch(0xBE, Bytes({9}) + PackWord(5) + PackWord(4) + Bytes({0}));
  stage.Dispatch(0xBE, Bytes({5, 1, 1}));
  stage.Dispatch(0xB5, Bytes({29}));
  ASSERT_EQ(notes.Notices.size(), 2u);
  // The two figures are a quarter of the low and of the high byte of the word: 4 has the bytes 4
  // and 0 and gives 1 and 0. In the big test 0x2814 has the bytes 20 and 40 and gives 5 and 10.
  EXPECT_EQ(notes.Notices[0].text, "装弹成功 目前剩余弹发1 已装过弹发0");
  EXPECT_EQ(notes.Notices[1].text, "此名字已有人使用");
  // The own man's work posture without the cursor, the role or the
  // advanced-skill object: the posture is still kept.
  {
    // The three objects that follow the posture of the own character are taken away one by one, so
    // that only the character itself is left to take the state.
    test_support::ScopedGlobal cursorGuard(qm_Cursor, nullptr);
    test_support::ScopedGlobal roleGuard(qm_Role1, nullptr);
    SkillsView().SetHighLevelSkill(nullptr);
    // The manager makes the own character 23 here. The message below names the same id, otherwise
    // it would be about a stranger.
    const Tqm_Man* own = men.CreateOwnMan(23, 10, 10);
    // The posture 3 is taken up and then left with 0. The old state has to remember the 3 for the
    // check below.
    for (int state : {3, 0}) stage.Dispatch(0x82, PackLong(23) + Bytes({state, 1}));
    EXPECT_EQ(own->OldState, 3);
    EXPECT_EQ(own->State, 0);
  }
}

// A message that ends too early stops with std::out_of_range. What was applied before that point
// stays, so these checks fix how far each handler gets: some work record by record, others read
// the whole before they store anything.
TEST_F(FamilyDispatch, ShortPayloadsKeepTheEffectsBeforeTheMissingField) {
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  men.AddMan(21);
  men.AddMan(22);
  // Two whole records, then two bytes of a third.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({109}) + PackLong(21) + Bytes({1}) + PackLong(22) + Bytes({2, 0, 0})),
               std::out_of_range);
  // Both whole records took effect before the third one broke off. The handler does not collect
  // the records first.
  EXPECT_EQ(men.FindMan(21)->ManEventByte1, 1);
  EXPECT_EQ(men.FindMan(22)->ManEventByte1, 2);
  // One id of four bytes is followed by two bytes. The first id is stored and counted, the second
  // one throws.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({208}) + PackLong(5) + Bytes({1, 2})), std::out_of_range);
  EXPECT_EQ(stage.Records.HiddenTitleCount, 1);
  // A negative id is a bad field too; the id before it stays.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({208}) + PackLong(6) + PackLong(0x80000000u)), std::out_of_range);
  // The value 0x80000000 is negative as a signed 32-bit number and is refused like a short field.
  // The count goes from 1 to 2 for the id 6 that stood before it.
  EXPECT_EQ(stage.Records.HiddenTitleCount, 2);
  // Reward slots: two whole entries, the third cut inside its word.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({151, 48, 1, 10, 0, 2, 20, 0, 3, 30})), std::out_of_range);
  // Behind the two leading bytes each entry is a slot byte and a word. The entries 1 and 2 are
  // whole, with the values 10 and 20.
  EXPECT_EQ(RewardsView().RewardRecords().GetRewardSlot(2).Value, 20);
  // The byte 3 of the cut entry was stored before its word was read, so the kind is there and the
  // value is still 0. An entry is therefore not written as one piece.
  EXPECT_EQ(RewardsView().RewardRecords().GetRewardSlot(3).Kind, 3);
  EXPECT_EQ(RewardsView().RewardRecords().GetRewardSlot(3).Value, 0);
  // A whole-set copy from a short payload copies nothing.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({151, 52}) + std::string(799, '\xFF')), std::out_of_range);
  // The 799 bytes are all 0xFF, so a partial copy would have set this flag. It is unset, because
  // the length is tested before anything is copied.
  EXPECT_FALSE(RewardsView().RewardRecords().GetCardFlag(1));
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({186}) + std::string(30, '\1')), std::out_of_range);
  // 30 bytes hold the first group of 24 in full. It is still not stored, as both groups are needed
  // together.
  EXPECT_EQ(ListsView().GuardianGods()[0][0], 0);
  // The result byte does not exist, so the line that depends on it is not written either.
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({61})), std::out_of_range);
  EXPECT_TRUE(notes.Notices.empty());
  // The point window's caps: a whole record and one cut short store nothing.
  // A window the module frees at the test's end.
  Tzor_DrillWugon& pointWindow = SkillsView().PlaceDrillWugon(std::make_unique<Tzor_DrillWugon>());
  // The first record of eight bytes is whole and the second has two bytes. Unlike the messages
  // above, this one keeps neither.
  EXPECT_THROW(stage.Dispatch(0x32, Bytes({23}) + PackWord(1201) + PackWord(100) + PackLong(5000) + Bytes({1, 2})),
               std::out_of_range);
  // The first entry is empty although its record was complete: the caps are read to the end before
  // the window gets them.
  EXPECT_EQ(pointWindow.Caps[0].SkillId, 0);
  // Fighter statuses: an unknown fighter is passed over, the second record
  // applies, the third ends inside its value.
  TQo_Fight fight;
  // The battle is needed for the last part only. It is set up this late so that the earlier
  // messages run without it.
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  fight.PlayerCount = 1;
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = 77;
  // The three records: the fighter 78 is unknown and skipped, the second record puts 6 into the
  // entry of kind 2, and the third has only two of the four bytes of its value.
  EXPECT_THROW(stage.Dispatch(0xBD, Bytes({20, 2}) + PackLong(78) + PackLong(4) + Bytes({2}) + PackLong(77) +
                                        PackLong(6) + Bytes({3}) + PackLong(77) + Bytes({7, 0})),
               std::out_of_range);
  // The entry of kind 2 is at index 1 and the one of kind 3 at index 2. The latter stays 0, so a
  // record is stored only once it has been read in full.
  EXPECT_EQ(fight.Players[0].StatusEntries[1].Value1, 6u);
  EXPECT_EQ(fight.Players[0].StatusEntries[2].Value1, 0u);
}

// Code 50 sub-code 23 without the point window: an open logout-study
// window takes the records (skill id, level, experience) as its entries
// from the first on; with the point window open the records are its caps
// and the logout-study window keeps its entries.
TEST_F(FamilyDispatch, SkillRecordsFillTheLogoutStudyWindowWhenThePointWindowIsClosed) {
  // The window is opened first and has no entries. What it holds afterwards can only come from the
  // messages.
  TPya_LogoutStudy& study = OpenLogoutStudy();
  ASSERT_TRUE(study.SkillIds.empty());
  // Two records of 2 + 2 + 4 = 8 bytes, the same layout that the caps of the point window use.
  // Which window takes them depends only on which one is open.
  const std::string two = PackWord(1201) + PackWord(100) + PackLong(5000) + PackWord(1305) + PackWord(60) + PackLong(70);
  stage.Dispatch(0x32, Bytes({23}) + two);
  EXPECT_EQ(study.SkillIds, (std::vector<int32_t>{1201, 1305}));
  EXPECT_EQ(study.Levels, (std::vector<int32_t>{100, 60}));
  EXPECT_EQ(study.Experience, (std::vector<int32_t>{5000, 70}));
  // There is one name for each entry. The four lists run in parallel, so they must have the same
  // length.
  EXPECT_EQ(study.Names.size(), 2u);
  stage.Dispatch(0x32, Bytes({23}) + PackWord(1402) + PackWord(7) + PackLong(9));
  // One record replaces the first entry and leaves the second one. The lists are written over from
  // the start and not emptied, so 1305 with level 60 remains from the message before.
  EXPECT_EQ(study.SkillIds, (std::vector<int32_t>{1402, 1305}));
  EXPECT_EQ(study.Levels, (std::vector<int32_t>{7, 60}));
  // The point window is placed while the other one is still open. That makes the next message the
  // test of which of the two goes first.
  SkillsView().PlaceDrillWugon(std::make_unique<Tzor_DrillWugon>());  // the module frees it
  stage.Dispatch(0x32, Bytes({23}) + two);
  // The entries are those from before the message, 1402 and 1305. Had the records come here as
  // well, the first one would be 1201 again.
  EXPECT_EQ(study.SkillIds, (std::vector<int32_t>{1402, 1305}));
  // The window is closed by the test itself, because it was opened by hand and not by a message.
  SkillsView().FreeLogoutStudy();
}

TEST_F(FamilyDispatch, TheTopicRowsOfTheEstateAndLeisureFamilies) {
  // Sub-codes 16 and 34 reach the land-list rows, 33, 69 and 100 nothing.
  const struct {
    // The line is kept without the byte count, so the payload can be just the sub-code.
    int code, sub;
    const char* line;
  } cases[] = {
      {0xBC, 33, "code 188 sub-code 33 without a handler"},
      {0xBC, 69, "code 188 sub-code 69 without a handler"},
      {0xBC, 100, "code 188 sub-code 100 without a handler"},
      {0xB8, 107, "code 184 sub-code 107 without a handler"},
      {0xB8, 115, "code 184 sub-code 115 without a handler"},
      {0xB8, 211, "code 184 sub-code 211 without a handler"},
      {0xA9, 216, "code 169 sub-code 216 without a handler"},
      {0xA9, 0, "code 169 sub-code 0 without a handler"},
      {0xBD, 75, "code 189 sub-code 75 without a handler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    // The numbers are gaps between rows or lie just past the last one, such as 169/216 after 215.
    // A range drawn one number too wide would take one of them.
    stage.Dispatch(c.code, Bytes({c.sub}));
    EXPECT_NE(WarningLines().back().find(c.line), std::string::npos) << WarningLines().back();
  }
  // Names from different rows are compared as text. They fix that a number belongs to this very
  // handler, which the walk over the table cannot show, as it would follow a wrong row.
  EXPECT_STREQ(FamilyHandlerName(0xBC, 16), "OnSettlementLands");
  EXPECT_STREQ(FamilyHandlerName(0xBC, 99), "OnTokenRemaining");
  EXPECT_STREQ(FamilyHandlerName(0xBC, 34), "OnSettlementLandChanged");
  EXPECT_STREQ(FamilyHandlerName(0xA9, 211), "OnGushItems");
  EXPECT_STREQ(FamilyHandlerName(0xA9, 210), "OnInlayStrengthenResult");
  EXPECT_STREQ(FamilyHandlerName(0xA9, 120), "OnSlot3TakenOff");
  EXPECT_STREQ(FamilyHandlerName(0xA9, 46), "OnBattleNpcTalk");
}

// A refused public-enemy catch names the own fixed sect from the constant
// table of the 32 fixed sects, also for the sects past the schools' own list
// and whatever name a received sect list gave it.
TEST_F(FamilyDispatch, APublicEnemyRefusalNamesTheOwnFixedSectFromItsTable) {
  Tqm_Role role;
  // The role gets the id 5, and player 5 is the own entry in the player list. The handler goes
  // from the one to the other to find the own sect.
  role.SetCharacterId(5);
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  Tqm_FactionManager sects;
  test_support::ScopedGlobal sectsGuard(FactionManager, &sects);
  test_support::AddPlayers(players, {{5, "me"}});
  // Four sect numbers around the limits of the range and the boxes that each should give.
  const struct {
    // The fixed sects have the numbers 10 to 41, which is 32 of them, and the index of the name is
    // the number minus 10: 10 gives 0 and 41 gives 31. The numbers 9 and 42 lie just outside and
    // give no box.
    uint16_t sect;
    std::deque<std::string> boxes;
  } cases[] = {
      {10, {"该玩家非" + std::string(gamedata::SchoolNames[0]) + "公敌"}},
      {41, {"该玩家非" + std::string(gamedata::SchoolNames[31]) + "公敌"}},
      {9, {}},
      {42, {}},
  };
  // Reading the boxes also takes them, so this call starts the loop with an empty list, and each
  // turn below sees only the box of its own message.
  Boxes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sect);
    // The sect is changed on the entry of the player list. The message itself carries no sect.
    players.Find(5)->Sect = c.sect;
    // Gives the sect another name where the manager knows it. If the handler took the name from
    // there, "renamed" would appear in the box instead of the text of the table.
    if (Tqm_Faction* f = sects.FindSect(c.sect)) f->Name = "renamed";
    stage.Dispatch(0xAF, Bytes({3}) + PackLong(0) + Bytes({0}));
    // Compares the whole list, so a sect outside the range has to give no box at all, and one
    // inside it a single box.
    EXPECT_EQ(Boxes(), c.boxes);
  }
}

}  // namespace
