// The players, sects, organisations, parties and travelling groups tables.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "gamedata/const_texts.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "walk_fixture.h"
#include "world/drel_childmanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_playermanager.h"
#include "world/social_hooks.h"

namespace socialtables {
namespace {

// Builds a raw message piece. Taking ints lets a test write bytes above 127 in braces, and
// appending one by one keeps zero bytes, which a plain string literal would end at.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// ---- players ----------------------------------------------------------------------

TEST(PlayerTable, SlotsAreReusedAndTheHighWaterMarkFallsBack) {
  Tqm_PlayerManager pm;
  EXPECT_EQ(pm.AddPlayer(1), 0);
  EXPECT_EQ(pm.AddPlayer(2), 1);
  EXPECT_EQ(pm.AddPlayer(3), 2);
  // The highest goes: the mark falls back, the next add takes slot 2 again.
  EXPECT_EQ(pm.RemovePlayer(3), 2);
  // The mark is one past the highest slot in use, so with slots 0 and 1 taken it is 2.
  EXPECT_EQ(pm.GetHighWater(), 2);
  EXPECT_EQ(pm.AddPlayer(4), 2);
  // A hole below the mark: Items gives null there, the next add fills it.
  pm.RemovePlayer(1);
  EXPECT_EQ(pm.Items(0), nullptr);
  EXPECT_EQ(pm.GetHighWater(), 3);
  EXPECT_EQ(pm.Find(4)->Id, 4);  // found above the hole
  EXPECT_EQ(pm.AddPlayer(5), 0);
  EXPECT_EQ(pm.RemovePlayer(99), -1);
  // Two records of one id: the lower slot is found.
  const int32_t second = pm.AddPlayer(2);
  EXPECT_GT(second, pm.IndexOfId(2));
  EXPECT_EQ(pm.GetCount(), 4);
  // Also when the second record of an id takes a lower slot than the first;
  // with one of them gone the other is found.
  pm.RemovePlayer(5);
  // The slots now hold the ids 4, 2, 4, 2. An index that merely kept the first record it saw would
  // still answer 2 for id 4.
  EXPECT_EQ(pm.AddPlayer(4), 0);
  EXPECT_EQ(pm.IndexOfId(4), 0);
  pm.RemovePlayer(4);
  EXPECT_EQ(pm.IndexOfId(4), 2);
  EXPECT_EQ(pm.IndexOfId(2), 1);
  // RemovePlayer takes off only the lower of the two records, slot 1, so id 2 must now be found in
  // slot 3.
  pm.RemovePlayer(2);
  EXPECT_EQ(pm.IndexOfId(2), second);
  EXPECT_EQ(pm.IndexOfId(5), -1);
}

// Whatever came and went, the characters entering the map bringing their
// records, an id is found in the slot that a look at every slot finds, and
// an id nobody has in none.
TEST(PlayerTable, IdsAreFoundInTheSlotsAScanFinds) {
  struct Case {
    const char* name;
    std::function<void(Tqm_ManManager&, Tqm_PlayerManager&)> steps;
  };
  const Case cases[] = {
      {"a full table of ids far apart",
       [](Tqm_ManManager& mm, Tqm_PlayerManager&) {
         // The ids lie 7 apart from 100000 up, far beyond the number of slots, so an id cannot
         // serve as a slot number.
         for (int32_t i = 0; i < Tqm_PlayerManager::kCapacity; ++i) mm.AddMan(static_cast<uint32_t>(100000 + i * 7));
       }},
      {"ids that differ only in their high bits",
       [](Tqm_ManManager& mm, Tqm_PlayerManager&) {
         // The low 20 bits are 5 in each id, so a lookup that used only low bits would bring all
         // 600 together. The largest, 599 << 20, still fits a signed 32-bit id.
         for (uint32_t i = 0; i < 600; ++i) mm.AddMan((i << 20) | 5);
       }},
      {"players who left, holes filled by new ones, some coming back",
       [](Tqm_ManManager& mm, Tqm_PlayerManager& pm) {
         for (uint32_t id = 1; id <= 900; ++id) mm.AddMan(id);
         // This takes out 300 ids: 1, 4 and so on up to 898. Further down 200 new ids and 100
         // returning ones, 1 to 298, come in, exactly as many as left.
         for (int32_t id = 1; id <= 900; id += 3) {
           mm.RemoveMan(static_cast<uint32_t>(id));
           pm.RemovePlayer(id);
         }
         mm.Clear();
         for (uint32_t id = 5000; id < 5200; ++id) mm.AddMan(id);
         for (uint32_t id = 1; id <= 300; id += 3) mm.AddMan(id);
         // Some of these even ids, such as 310, are already gone, so removal also meets ids that
         // are not held.
         for (int32_t id = 2; id <= 900; id += 2) pm.RemovePlayer(id);
         // The range mixes ids still held, such as 603, with ids taken out above, such as 600 and
         // 601.
         for (int32_t id = 600; id <= 700; ++id) pm.Ensure(id);
       }},
      {"a record that outlives its character",
       [](Tqm_ManManager& mm, Tqm_PlayerManager& pm) {
         for (uint32_t id = 1; id <= 50; ++id) mm.AddMan(id);
         // Character 20 goes but its record stays, while 21 loses its record and keeps its
         // character. Adding both again must not leave an id with two records or with none.
         mm.RemoveMan(20);
         pm.RemovePlayer(21);
         mm.AddMan(20);
         mm.AddMan(21);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tqm_PlayerManager pm;
    // The steps hand AddMan only an id, so the records can reach pm only through this global. The
    // guard is declared after pm and is therefore destroyed before it.
    test_support::ScopedGlobal playersGuard(qm_PlayerManager, &pm);
    Tqm_ManManager mm;
    c.steps(mm, pm);
    // The yardstick walks the slots from the bottom and returns the first match, without using the
    // lookup under test. Holes give null and are passed over.
    const auto byScan = [&pm](int32_t id) {
      for (int32_t i = 0; i < pm.GetHighWater(); ++i)
        if (const Tqm_Player* p = pm.Items(i); p && p->Id == id) return i;
      return -1;
    };
    // One list serves all cases: 0 and 9999 are in none of them, 100007 and 119593 belong to the
    // first (steps 1 and 2799), and the last id belongs to the second.
    for (int32_t id : {0, 1, 2, 3, 4, 20, 21, 22, 600, 701, 899, 900, 5100, 9999, 100007, 119593, (7 << 20) | 5})
      EXPECT_EQ(pm.IndexOfId(id), byScan(id)) << id;
    // Counts the records whose id leads back to their own slot. Were an id held twice, the upper
    // record would lead to the lower slot and the sum would fall short of GetCount. The check
    // above zero keeps an empty table from passing.
    int32_t found = 0;
    for (int32_t i = 0; i < pm.GetHighWater(); ++i)
      if (const Tqm_Player* p = pm.Items(i)) found += pm.IndexOfId(p->Id) == i;
    EXPECT_EQ(found, pm.GetCount());
    EXPECT_GT(found, 0);
  }
}

TEST(PlayerTable, AFullTableRefusesTheNextPlayer) {
  Tqm_PlayerManager pm;
  for (int32_t id = 1; id <= Tqm_PlayerManager::kCapacity; ++id) pm.AddPlayer(id);
  // A full table is reported in two ways: AddPlayer throws and leaves the count alone, Ensure
  // returns null. A caller of Ensure has to test the result.
  EXPECT_THROW(pm.AddPlayer(9999), std::length_error);
  EXPECT_EQ(pm.GetCount(), Tqm_PlayerManager::kCapacity);
  EXPECT_EQ(pm.Ensure(9999), nullptr);
}

TEST(PlayerTable, NamesAreFoundWithoutLetterCaseButDoubleByteCharactersAsTheyAre) {
  Tqm_PlayerManager pm;
  pm.Items(pm.AddPlayer(1))->SetName("AB");
  // A double-byte character whose second byte is a letter.
  pm.Items(pm.AddPlayer(2))->SetName("\xB0\x41x");
  EXPECT_EQ(pm.IndexOfName("ab"), 0);
  EXPECT_EQ(pm.IndexOfName("\xB0\x41X"), 1);
  // 0x41 and 0x61 are the letters A and a. Folding byte by byte would make these names equal,
  // although the byte after B0 belongs to a different character.
  EXPECT_EQ(pm.IndexOfName("\xB0\x61x"), -1);
  EXPECT_EQ(pm.IndexOfName("abc"), -1);
}

// The limits count bytes: 16 for the name and the second name, 8 for the sect name and 20 for the
// organisation name. Longer text loses its end without an error. A new player also starts with a
// BattleValue of 100.
TEST(PlayerTable, TextsAreCutToTheirFields) {
  Tqm_Player p;
  p.SetName("01234567890123456789");
  EXPECT_EQ(p.Name, "0123456789012345");
  p.SetNickname("abcdefghijklmnopq");
  EXPECT_EQ(p.SecondName, "abcdefghijklmnop");
  p.SetSectName("0123456789");
  EXPECT_EQ(p.GetSectName(), "01234567");
  p.SetOrgName(std::string(25, 'o'));
  EXPECT_EQ(p.GetOrgName().size(), 20u);
  EXPECT_EQ(p.BattleValue, 100u);
}

TEST(PlayerTable, TheDisplayNameShowsTheFullWidthSpaceAsADot) {
  Tqm_Player p;
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  p.Name = "a\xA1\x40" "b";
  EXPECT_EQ(p.GetDisplayName(), "a\xA1\xB7" "b");
  // B0 A1 is one character; the 40 after it is a letter of its own.
  p.Name = "\xB0\xA1\x40";
  EXPECT_EQ(p.GetDisplayName(), "\xB0\xA1\x40");
}

// A player record as the server sends it.
std::string Record(const std::string& name, const std::string& nick, uint8_t face, uint8_t figure, uint16_t sect,
                   uint16_t org, uint16_t party) {
  // Both texts carry a length byte in front and no padding, so the place of everything after them
  // depends on their lengths. Face and figure take one byte each, the three ids two bytes each.
  return Bytes({static_cast<int>(name.size())}) + name + Bytes({static_cast<int>(nick.size())}) + nick +
         Bytes({face, figure}) + PackWord(sect) + PackWord(org) + PackWord(party);
}

// The message carries only the ids of the sect and the organisation. Their names are looked up in
// the two global managers, which therefore have to be in place before the record is read.
TEST(PlayerTable, ARecordIsReadWholeWithItsSectAndOrganisationNames) {
  Tqm_FactionManager factions;
  test_support::ScopedGlobal factionsGuard(FactionManager, &factions);
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal orgsGuard(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(300))->Name = "Guild";
  Tqm_Player p;
  std::string payload = Record("Lin", "Tiger", 130, 5, 12, 300, 7) + "next";
  p.LoadFromMessage(payload);
  // Reading takes the record's own bytes off the front of the payload, so that records can be read
  // one after another from the same string.
  EXPECT_EQ(payload, "next");
  EXPECT_EQ(p.Name, "Lin");
  EXPECT_EQ(p.SecondName, "Tiger");
  EXPECT_EQ(p.Face, 130);
  EXPECT_EQ(p.Figure, 5);
  EXPECT_EQ(p.Sect, 12);
  // School names start at sect id 10, so id 12 gives entry 2.
  EXPECT_EQ(p.GetSectName(), std::string(gamedata::SchoolNames[2]));
  EXPECT_EQ(p.OrgId, 300);
  EXPECT_EQ(p.GetOrgName(), "Guild");
  EXPECT_EQ(p.PartyId, 7);
  // A record that ends early changes neither the player nor the payload.
  std::string shortOne = Record("Zhao", "", 1, 2, 3, 4, 5);
  // Only the last byte of the party id is missing, so all earlier fields could be read. The player
  // must still keep the old values, which means nothing may be stored before the whole record has
  // been read.
  shortOne.pop_back();
  const std::string before = shortOne;
  EXPECT_THROW(p.LoadFromMessage(shortOne), TFieldError);
  EXPECT_EQ(shortOne, before);
  EXPECT_EQ(p.Name, "Lin");
}

TEST(PlayerTable, ClearSectClearsOneMemberOrTheWholeSect) {
  Tqm_PlayerManager pm;
  for (int32_t id : {1, 2, 3}) {
    Tqm_Player* p = pm.Items(pm.AddPlayer(id));
    p->Sect = id == 3 ? 6 : 5;
    p->SetSectName("s");
    p->SetSectTitle("t");
  }
  // The first argument is a player id and the second a sect id. With player 0 the sect decides, so
  // players 1 and 2 are cleared and player 3 in sect 6 is left alone.
  pm.ClearSect(0, 5);
  EXPECT_EQ(pm.Find(1)->Sect, 0);
  EXPECT_EQ(pm.Find(2)->GetSectTitle(), "");
  EXPECT_EQ(pm.Find(3)->Sect, 6);
  pm.Find(1)->Sect = 5;
  pm.Find(2)->Sect = 5;
  // With a player id given only that player is cleared, though player 1 is in the same sect.
  pm.ClearSect(2, 0);
  EXPECT_EQ(pm.Find(1)->Sect, 5);
  EXPECT_EQ(pm.Find(2)->Sect, 0);
  EXPECT_EQ(pm.Find(3)->GetSectName(), "s");
}

TEST(PlayerTable, SectTitlesGoToKnownPlayers) {
  Tqm_PlayerManager pm;
  pm.AddPlayer(7);
  // After two leading bytes each entry has a four-byte id, a length byte and a title field of
  // eight bytes, filled up with zeros. Player 8 is not in the table, and its entry is passed over
  // without an error.
  pm.SetSectTitles(Bytes({0, 0}) + PackLong(7) + Bytes({2}) + "ab" + std::string(6, '\0') + PackLong(8) +
                   Bytes({1}) + "c" + std::string(7, '\0'));
  EXPECT_EQ(pm.Find(7)->GetSectTitle(), "ab");
  EXPECT_THROW(pm.SetSectTitles(Bytes({0, 0}) + PackLong(7) + Bytes({1})), TFieldError);
}

// ---- sects ------------------------------------------------------------------------

TEST(SectTable, TheFixedSectsExistFromTheStart) {
  Tqm_FactionManager f;
  EXPECT_EQ(f.IndexOfId(10), 9);
  EXPECT_EQ(f.NameOf(10), std::string(gamedata::SchoolNames[0]));
  // Sect 1 exists but has no name, so an empty name does not mean that a sect is missing. For an
  // unknown id IndexOfId and HeadOf give -1.
  EXPECT_NE(f.FindSect(1), nullptr);
  EXPECT_EQ(f.NameOf(1), "");
  EXPECT_EQ(f.IndexOfId(43), -1);
  EXPECT_EQ(f.HeadOf(43), -1);
}

TEST(SectTable, DeletingTheHighestSectLowersTheMarkAndClearsItsMembers) {
  Tqm_PlayerManager pm;
  test_support::ScopedGlobal playersGuard(qm_PlayerManager, &pm);
  Tqm_FactionManager f;
  f.AddFaction(100, 7, "A");
  f.AddFaction(101, 8, "B");
  Tqm_Player* member = pm.Items(pm.AddPlayer(8));
  member->Sect = 101;
  member->SetSectName("B");
  f.Delete(100);  // in the middle: the mark stays
  // The fixed sects fill slots 0 to 41, and the two new ones took 42 and 43. Slot 42 is now a hole
  // below the mark.
  EXPECT_EQ(f.GetHighWater(), 44);
  f.Delete(101);
  // The mark drops past the hole at 42 as well, not just by one.
  EXPECT_EQ(f.GetHighWater(), 42);
  EXPECT_EQ(member->Sect, 0);
  EXPECT_EQ(member->GetSectName(), "");
}

std::string SectEntry(uint32_t head, uint16_t id, const std::string& name, uint32_t firstHolder = 0) {
  // The name must have at most eight letters, or the padding length would wrap round. Four holder
  // ids follow, the third and fourth fixed at 31 and 32, and then sixteen zero bytes.
  std::string e = PackLong(head) + PackWord(id) + Bytes({static_cast<int>(name.size())}) + name +
                  std::string(8 - name.size(), '\0');
  e += PackLong(firstHolder) + PackLong(0) + PackLong(31) + PackLong(32) + std::string(16, '\0');
  return e;
}

TEST(SectTable, AListIsReadWholeBeforeItIsStored) {
  Tqm_FactionManager f;
  // The first name fills its field to the last byte with no zero after it, so its end must come
  // from the length byte.
  f.LoadList(2, SectEntry(5, 200, "12345678") + SectEntry(6, 201, "x"));
  EXPECT_EQ(f.NameOf(200), "12345678");
  EXPECT_EQ(f.HeadOf(201), 6);
  // Post 2 is held by holder slots 3 and 4.
  EXPECT_TRUE(f.HoldsPost(200, 31, 2));
  EXPECT_TRUE(f.HoldsPost(200, 32, 2));
  EXPECT_FALSE(f.HoldsPost(200, 31, 1));
  // A count beyond the bytes given stores nothing.
  const int32_t count = f.GetCount();
  // Three entries are announced and two are given. Even the two complete ones must not be stored.
  EXPECT_THROW(f.LoadList(3, SectEntry(5, 300, "a") + SectEntry(5, 301, "b")), TFieldError);
  EXPECT_EQ(f.GetCount(), count);
  EXPECT_EQ(f.IndexOfId(300), -1);
}

TEST(SectTable, SchoolTitlesComeFromTheHolderTable) {
  Tqm_FactionManager f;
  // School code 33 holds index 5; post 2 by player 77. Code 101 (index 17),
  // post 1 by player 78.
  f.LoadSchoolPosts(Bytes({2, 33, 2}) + PackLong(1) + PackLong(77) + Bytes({101, 0}) + PackLong(555));
  EXPECT_EQ(f.GetSchoolTitle(77, 0), std::string(gamedata::SchoolPostTitles33[1]));
  // The table holds seven titles for one value of the second argument and seven more for the
  // other: post 2 is entry 1 with 0 and entry 1 + 7 = 8 with 128.
  EXPECT_EQ(f.GetSchoolTitle(77, 128), std::string(gamedata::SchoolPostTitles33[8]));
  EXPECT_TRUE(f.IsSchoolHead(33, 1));
  EXPECT_FALSE(f.IsSchoolHead(33, 0));
  f.SchoolPosts[16][0] = 78;
  EXPECT_EQ(f.GetSchoolTitle(78, 0), "");
  EXPECT_EQ(f.GetSchoolTitle(0, 0), "");
  // More than seven posts for a school is refused whole.
  EXPECT_THROW(f.LoadSchoolPosts(Bytes({1, 33, 8}) + std::string(32, '\1')), TFieldError);
  EXPECT_EQ(f.SchoolPosts[4][1], 77u);
}

TEST(SectTable, APlayerWhoseTitlesAreHiddenHasNoSchoolTitle) {
  test_support::SavedGlobals guards;
  guards.Keep(SocialHooks);
  Tqm_FactionManager f;
  f.LoadSchoolPosts(Bytes({1, 33, 2}) + PackLong(76) + PackLong(77));
  // Player 76 holds a post in the same school and is not hidden, which shows that the hook works
  // on single ids.
  SocialHooks.IdHidden = [](int32_t id) { return id == 77; };
  EXPECT_EQ(f.GetSchoolTitle(77, 0), "");
  EXPECT_EQ(f.GetSchoolTitle(76, 0), std::string(gamedata::SchoolPostTitles33[0]));
}

// ---- organisations ----------------------------------------------------------------

std::string OrgRecord(std::vector<uint32_t> ids, const std::string& name) {
  // A record has exactly fifteen id places, so a shorter list is filled up with zeros and a longer
  // one would be cut.
  ids.resize(15);
  std::string s;
  for (uint32_t id : ids) s += PackLong(id);
  return s + Bytes({static_cast<int>(name.size())}) + name;
}

TEST(OrgTable, PlacesGiveRanks) {
  Tqm_Organization o;
  std::string payload = OrgRecord({0, 2, 3, 4, 5}, "Hall");
  o.LoadFromMessage(payload);
  EXPECT_TRUE(payload.empty());
  EXPECT_EQ(o.Name, "Hall");
  EXPECT_EQ(o.RankOf(0), 1);  // the empty leader's place matches first
  // Id 3 stands in the third place and has rank 2, id 5 in the fifth and has rank 3. The rank
  // follows from the place, not from the id.
  EXPECT_EQ(o.RankOf(3), 2);
  EXPECT_EQ(o.RankOf(5), 3);
  Tqm_OrgManager m;
  *m.Items(m.AddSlot(9)) = o;
  // Copying the whole organisation also overwrote the id 9 of the slot. It is found under the
  // copied id and given its own back.
  m.FindOrg(o.Id)->Id = 9;
  EXPECT_EQ(m.GetOwnRank(9, 5), 3);
  EXPECT_EQ(m.GetOwnRank(0, 5), -1);
  EXPECT_EQ(m.GetOwnRank(9, 99), -1);
}

TEST(OrgTable, BoundsAreKept) {
  Tqm_OrgManager m;
  for (int i = 0; i < Tqm_OrgManager::kCapacity; ++i) m.AddSlot(static_cast<uint16_t>(i + 1));
  EXPECT_THROW(m.AddSlot(5000), std::length_error);
  m.DeleteOrg(700);
  // The ids 1 to 700 filled the table, so 700 was in the highest slot and the mark falls by one.
  EXPECT_EQ(m.GetHighWater(), 699);
  // Ten holders are announced with all twenty bytes present, so the count itself is over the
  // limit.
  EXPECT_THROW(m.LoadHqHolders(Bytes({10}) + std::string(20, '\1')), TFieldError);
  m.LoadHqHolders(Bytes({2}) + PackWord(5) + PackWord(6));
  EXPECT_EQ(m.HqHolders[1], 6);
  std::string shortRecord = OrgRecord({1}, "abc");
  shortRecord.pop_back();
  Tqm_Organization o;
  EXPECT_THROW(o.LoadFromMessage(shortRecord), TFieldError);
}

// ---- parties ----------------------------------------------------------------------

class PartyTable : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_PlayerManager, &players);
    for (int32_t id = 1; id <= 6; ++id) players.AddPlayer(id);
  }
  void TearDown() override { globals.Restore(); }
  // Leader and members must be among the six players from SetUp, as the results of Find are used
  // unchecked. PartyId is set here so that a test can see it being cleared.
  Tqm_Party& Make(uint16_t id, int32_t leader, std::vector<int32_t> members) {
    Tqm_Party& p = *parties.Items(parties.AddParty(id));
    p.Init(leader, "band");
    players.Find(leader)->PartyId = id;
    for (int32_t m : members) {
      p.AddMember(m);
      players.Find(m)->PartyId = id;
    }
    return p;
  }
  Tqm_PlayerManager players;
  Tqm_PartyManager parties;
  test_support::SavedGlobals globals;
};

TEST_F(PartyTable, AddingAnExistingIdReplacesTheOldParty) {
  Make(4, 1, {2, 3});
  // The old party is ended first: its leader and members lose their PartyId, and the new one
  // starts empty under the same id.
  Tqm_Party& again = *parties.Items(parties.AddParty(4));
  EXPECT_EQ(again.MemberCount, 0);
  EXPECT_EQ(parties.GetCount(), 1);
  EXPECT_EQ(players.Find(1)->PartyId, 0);
  EXPECT_EQ(players.Find(3)->PartyId, 0);
}

TEST_F(PartyTable, AMemberLeavingMovesTheOthersUp) {
  Tqm_Party& p = Make(4, 1, {2, 3, 4, 5});
  p.RemoveMember(3);
  // MemberCount leaves out the leader: four members less one is three. The list closes up and the
  // place that falls free is set to 0.
  EXPECT_EQ(p.MemberCount, 3);
  EXPECT_EQ((std::vector<int32_t>(p.Members.begin(), p.Members.begin() + 4)), (std::vector<int32_t>{2, 4, 5, 0}));
  EXPECT_EQ(players.Find(3)->PartyId, 0);
  p.RemoveMember(99);
  EXPECT_EQ(p.MemberCount, 3);
  for (int32_t id : {6, 1, 3}) p.AddMember(id);
  EXPECT_EQ(p.MemberCount, 6);
  // Player 2 is already a member and all six places are taken, so the call changes nothing.
  p.AddMember(2);
  EXPECT_EQ(p.MemberCount, 6);
}

TEST_F(PartyTable, DeletingTheHighestPartyLowersTheMarkPastFreeSlots) {
  Make(1, 1, {});
  Make(2, 2, {});
  Make(3, 3, {});
  parties.DeleteParty(2);
  EXPECT_EQ(parties.GetHighWater(), 3);
  parties.DeleteParty(3);
  // Slot 1 was already free when slot 2 went, so the mark falls from 3 to 1.
  EXPECT_EQ(parties.GetHighWater(), 1);
}

TEST_F(PartyTable, APlayerGoneOfflineIsNotTouchedWhenThePartyEnds) {
  Make(4, 1, {2, 3});
  // The leader and a member go off line; the party keeps only their ids.
  players.RemovePlayer(1);
  players.RemovePlayer(3);
  players.AddPlayer(50);  // takes a freed slot
  // Two of the party's ids no longer lead to a player. Ending it must pass over them and still
  // clear player 2.
  parties.DeleteParty(4);
  EXPECT_EQ(players.Find(2)->PartyId, 0);
  EXPECT_EQ(players.Find(50)->PartyId, 0);
  EXPECT_EQ(parties.GetCount(), 0);
}

// ---- travelling groups --------------------------------------------------------------

class GroupTable : public walktest::WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    guards.Set(qm_PlayerManager, &players);
    guards.Set(qm_PartyManager, &parties);
    guards.Set(qm_GroupManager, &groups);
    guards.Set(qm_MsgSender, &sender);
  }
  void TearDown() override {
    // Clearing resets the group fields of the characters, so it comes while the globals and the
    // base fixture's characters are still there. The rest is undone in the reverse order of SetUp.
    groups.Clear();
    guards.Restore();
    WalkTest::TearDown();
  }
  Tqm_Man& Man(uint32_t id, int32_t x = 400, int32_t y = 400) {
    Tqm_Man& m = *manager.Items(manager.AddMan(id));
    m.PlaceAt(x, y, 4);
    return m;
  }
  std::vector<std::string> sent;
  // Each message goes into sent as one string, so the size of sent is the number of requests.
  // Returning the full length reports everything as sent.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_PlayerManager players;
  Tqm_PartyManager parties;
  Tqm_GroupManager groups;
  test_support::SavedGlobals guards;
};

TEST_F(GroupTable, FormationPlacesLieBehindTheLeader) {
  int32_t dx = 0, dy = 0;
  // The arguments are the kind, the number of members, the direction and the member's place,
  // counted from 1. Direction 4 faces down the map, so behind the leader means a smaller y, here
  // -50; direction 0 faces up and gives a positive dy.
  Tqm_Group::FormationOffset(1, 2, 4, 1, dx, dy);
  EXPECT_EQ(dx, 30);
  EXPECT_EQ(dy, -50);
  Tqm_Group::FormationOffset(1, 2, 4, 2, dx, dy);
  EXPECT_EQ(dx, -30);
  Tqm_Group::FormationOffset(0, 1, 0, 1, dx, dy);
  EXPECT_EQ(dy, 45);
}

TEST_F(GroupTable, AGroupMoveSendsEveryMembersOwnFreeCellInOneRequest) {
  kind = 0;
  Tqm_Man& own = Own(30 * 16, 30 * 16);
  groups.AddGroup(1, "band");
  for (uint32_t id : {2u, 3u, 4u}) groups.AddMemberToGroup(1, Man(id, 30 * 16, 30 * 16));
  // The leader walks up (Dir 0); three members stand behind in one row. The
  // middle member's place is blocked, so it moves to a free cell of ring 1.
  const int32_t tx = 30 * 16, ty = 20 * 16;
  // The middle place is (480, 320 + 38), which is cell (30, 22) at 16 units a cell.
  Block(tx / 16, (ty + 38) / 16);
  groups.OwnGroup()->MoveTo(tx, ty, 0, walk.Placement);
  EXPECT_EQ(own.TargetX, tx);
  ASSERT_EQ(sent.size(), 1u);
  const FieldReader r(sent[0], "group move");
  EXPECT_EQ(r.U8(0), 0x2E);
  // One leading byte is followed by eight for each member: a four-byte id, then x and y with two
  // bytes each. Member k therefore has its id at 1 + 8k, x at 5 + 8k and y at 7 + 8k.
  ASSERT_EQ(sent[0].size(), 1u + 3 * 8);
  std::set<std::pair<int, int>> cells;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r.U32(1 + 8 * k), 2u + k);
    const int x = r.U16(5 + 8 * k), y = r.U16(7 + 8 * k);
    EXPECT_FALSE(Blocked(x / 16, y / 16));
    cells.insert({x / 16, y / 16});
  }
  EXPECT_EQ(cells.size(), 3u);
  // The first and the last keep their formation places.
  EXPECT_EQ(r.U16(5), tx - 38);
  EXPECT_EQ(r.U16(7), ty + 38);
  EXPECT_EQ(r.U16(5 + 16), tx + 38);
}

TEST_F(GroupTable, APlaceLeftOfTheMapStartsAtZero) {
  kind = 1;
  Own(10, 10);
  groups.AddGroup(1, "band");
  groups.AddMemberToGroup(1, Man(2));
  groups.AddMemberToGroup(1, Man(3));
  // Straight up from (10, 10): Dir 0, the first of two members at (-30, 50)
  // behind the target: x is 0.
  groups.OwnGroup()->MoveTo(10, 4, 1, walk.Placement);
  ASSERT_EQ(sent.size(), 1u);
  const FieldReader r(sent[0], "group move");
  // 10 - 30 is -20, which as an unsigned two-byte value would be sent as 65516, far to the right.
  EXPECT_EQ(r.U16(5), 0);
}

TEST_F(GroupTable, GroupsTakeFreedSlotsAndKeepSixMembers) {
  Own(400, 400);
  groups.AddGroup(10, "a");
  groups.AddGroup(11, "b");
  groups.DeleteGroup(10);
  EXPECT_EQ(groups.AddGroup(12, "c"), 0);
  EXPECT_EQ(groups.GetHighWater(), 2);
  for (uint32_t id = 20; id < 26; ++id) EXPECT_EQ(groups.AddMemberToGroup(11, Man(id)), 1);
  Tqm_Man& seventh = Man(26);
  // A full group answers -1 where a successful add answers 1, and the refused character stays
  // ungrouped.
  EXPECT_EQ(groups.AddMemberToGroup(11, seventh), -1);
  EXPECT_EQ(seventh.Group, 0);
  EXPECT_EQ(manager.FindMan(20)->Group, 11);
  // Being in a group takes away a character's freedom to act by itself.
  EXPECT_FALSE(manager.FindMan(20)->CanAct());
}

TEST_F(GroupTable, ClearingAndRemovingLeaveNoCharacterGrouped) {
  Own(400, 400);
  groups.AddGroup(10, "a");
  groups.AddMemberToGroup(10, *manager.OwnMan);
  groups.AddMemberToGroup(10, Man(20));
  // The own character is only a member here, so OwnGroup must look at membership, not just at who
  // leads.
  EXPECT_EQ(groups.OwnGroup(), groups.GroupOfLeader(10));
  // A member's character leaves the map; the group keeps only its id.
  manager.RemoveMan(20);
  // The id has to be taken off although no character with it can be found any more.
  groups.GroupOfLeader(10)->RemoveMember(20);
  groups.Clear();
  EXPECT_EQ(manager.OwnMan->Group, 0);
  EXPECT_EQ(manager.FindMan(10)->Group, 0);
  EXPECT_EQ(manager.FindMan(10)->GroupLeader, 0);
  EXPECT_EQ(groups.OwnGroup(), nullptr);
}

TEST_F(GroupTable, TheRebuildPutsPartyMembersOnTheMapBehindTheirLeader) {
  Own(400, 400);
  Man(10);
  Man(20);
  Man(30);
  for (int32_t id : {1, 10, 20, 30}) players.Ensure(id);
  Tqm_Party& p = *parties.Items(parties.AddParty(5));
  p.Init(10, "band");
  for (int32_t id : {1, 20}) {
    p.AddMember(id);
    players.Find(id)->PartyId = 5;
  }
  players.Find(10)->PartyId = 5;
  groups.RebuildFromParties();
  const Tqm_Group* g = groups.GroupOfLeader(10);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->MemberCount, 2);
  // The leader is marked on the character itself. Player 30 is on the map but in no party, and so
  // stays outside the group.
  EXPECT_EQ(manager.FindMan(10)->GroupLeader, 1);
  EXPECT_EQ(manager.FindMan(30)->Group, 0);
  EXPECT_EQ(groups.OwnGroup(), g);
  // Again: no second group for the leader.
  groups.RebuildFromParties();
  EXPECT_EQ(groups.GetCount(), 1);
}

TEST_F(GroupTable, AGroupWalksAtItsSlowestMembersPace) {
  Own(400, 400).Speed = 300;  // the own character (1) leads
  Man(10).Speed = 260;
  Man(20).Speed = 200;
  Man(30).Speed = 180;
  groups.AddGroup(1, "band");
  groups.AddMemberToGroup(1, *manager.FindMan(10));
  groups.AddMemberToGroup(1, *manager.FindMan(20));
  for (uint32_t id : {1u, 10u, 20u}) EXPECT_EQ(manager.FindMan(id)->GetPace(), 200) << id;
  // Character 30 is slower than all three, which shows that only the group's own members count.
  EXPECT_EQ(manager.FindMan(30)->GetPace(), 180);  // not grouped
  // The slowest member leaves the map: the group walks at the next slowest.
  manager.RemoveMan(20);
  // No group method was called in between, so the pace has to follow a character's removal by
  // itself.
  EXPECT_EQ(manager.FindMan(1)->GetPace(), 260);
  groups.Clear();
  EXPECT_EQ(manager.FindMan(1)->GetPace(), 300);
}

TEST_F(GroupTable, AChildWalkingWithAGroupMemberKeepsTheGroupsPace) {
  TDrel_ChildManager children;
  test_support::ScopedGlobal childGuard(ChildManager, &children);
  Own(400, 400).Speed = 300;  // the own character (1) leads
  Tqm_Man& parent = Man(10);
  parent.Speed = 260;
  parent.HasChild = 1;
  children.CreateChild(10 + TDrel_ChildMan::kIdOffset);
  TDrel_ChildMan& child = *children.FindChild(10 + TDrel_ChildMan::kIdOffset);
  Man(20).Speed = 200;
  groups.AddGroup(1, "band");
  groups.AddMemberToGroup(1, parent);
  groups.AddMemberToGroup(1, *manager.FindMan(20));
  // The characters' step: the parent walks at the group's pace, and so does
  // the child beside him.
  manager.Tick();
  // The step writes the pace into the child's own Speed, so the value is only as fresh as the last
  // Tick. That is why the test ticks again after character 20 leaves.
  EXPECT_EQ(child.Speed, 200);
  // The slowest member leaves: the child takes the next slowest pace.
  manager.RemoveMan(20);
  manager.Tick();
  EXPECT_EQ(child.Speed, 260);
  groups.Clear();
  // The group has to be gone first, since inside it the pace could differ from the parent's own
  // speed. No Tick is needed here, and the next one must not bring an old pace back.
  parent.SetSpeed(24);  // 316: the parent's own speed, told at once
  EXPECT_EQ(child.Speed, 316);
  manager.Tick();
  EXPECT_EQ(child.Speed, 316);
}

TEST_F(GroupTable, MarkedPlayersGlowAndTheirMarkComesBackWithTheirCharacter) {
  Own(400, 400);
  Man(10);
  players.Ensure(10);
  players.Ensure(11);
  const auto glows = [this](uint32_t id) {
    const Tqm_Man* m = manager.FindMan(id);
    return m && (m->HeadEffectFlags & Tqm_Man::kGlowMarkBit) != 0;
  };
  // Player 11 has a record but no character yet. The mark is kept in the record, from which a
  // character added later takes its glow.
  players.MarkPlayers({10, 11});
  EXPECT_TRUE(glows(10));
  EXPECT_EQ(players.Find(11)->Marked, 1);
  Man(11);  // comes into view marked
  EXPECT_TRUE(glows(11));
  // Unmarking clears both the record and the glow of a character already on the map.
  players.UnmarkPlayers({10});
  EXPECT_FALSE(glows(10));
  EXPECT_EQ(players.Find(10)->Marked, 0);
  Man(12);
  EXPECT_FALSE(glows(12));
}

}  // namespace
}  // namespace socialtables
