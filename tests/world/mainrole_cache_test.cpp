/*
 * Checks how Tmainrole finds, decodes, stores and releases the picture sets of bodies, worn pieces
 * and looks. A load first searches the slots for its key; on a miss it decodes the set from the
 * archives, stores it and moves the cursor there. If the usage is then above the budget, other
 * sets are released and the rest move down. The slots in use must stay an unbroken run from slot
 * 0, because the search stops at the first free one. The tests write slots, cursors and budgets
 * directly to reach the rare cases, and the last one builds archives of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mainrole_fixture.h"

namespace {

using datawriter::Bytes;
using datawriter::FrameSetFrame;

// An entry of perDirection frames a direction, every frame w x h of index 1,
// with palette colour 1 = colour.
Bytes Entry(int32_t perDirection, uint16_t colour, int32_t w = 4, int32_t h = 4) {
  std::vector<uint16_t> palette(256, 0);
  // Every pixel has index 1, so this one colour tells a test which archive a set was read from.
  palette[1] = colour;
  std::vector<FrameSetFrame> frames;
  // An entry holds eight directions one after the other: with perDirection 2 that is 16 frames, of
  // which a load of one direction takes 2.
  for (int32_t k = 0; k < 8 * perDirection; ++k) {
    FrameSetFrame f;
    f.width = static_cast<uint16_t>(w);
    f.height = static_cast<uint16_t>(h);
    f.indices.assign(static_cast<size_t>(w) * h, 1);
    frames.push_back(f);
  }
  return datawriter::FrameSetEntry(palette, frames);
}

class RoleCaches : public ::testing::Test {
 protected:
  // A new role for each test, so no slot, cursor or usage is carried over.
  void SetUp() override { role = role_test::SampleRole(); }
  std::unique_ptr<Tmainrole> role;
};

TEST_F(RoleCaches, SecondLoadIsAHit) {
  int32_t a = -1, b = -1, c = -1;
  role->LoadBodySet(1, 2, 4, 0, a);
  ASSERT_GE(a, 0);
  // Noted before the repeated load: a hit must neither decode again nor count the set's size
  // twice.
  const int32_t decoded = role->SetsDecoded;
  const int32_t usage = role->BodyUsage;
  role->LoadBodySet(1, 2, 4, 0, b);
  EXPECT_EQ(b, a);
  EXPECT_EQ(role->SetsDecoded, decoded);
  EXPECT_EQ(role->BodyUsage, usage);
  // Another variant, direction or figure is another set.
  role->LoadBodySet(1, 2, 4, 1, c);
  EXPECT_NE(c, a);
  EXPECT_EQ(role->BodySets[static_cast<size_t>(c)].Variant, 1);
  // The usage grows by exactly the size of the new set, which is what the trimming relies on.
  EXPECT_EQ(role->BodyUsage, usage + role->BodySets[static_cast<size_t>(c)].Set.Size);
  int32_t cv = -1;
  role->LoadEquipSet(128, 2, 3, 65535, a, cv);
  role->LoadEquipSet(128, 2, 3, 65535, b, cv);
  EXPECT_EQ(a, b);
  EXPECT_EQ(cv, 1);
  EXPECT_EQ(role->EquipSets[static_cast<size_t>(a)].Prefix, "MA01");
  // The set holds only an index into the palette table. The record's name here is G1 followed by
  // the set's prefix.
  EXPECT_EQ(role->Palettes[static_cast<size_t>(role->EquipSets[static_cast<size_t>(a)].PaletteIndex)].Name, "G1MA01");
  role->LoadLookSet(10001, 3, 2, a);
  role->LoadLookSet(10001, 3, 2, b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(role->LookSets[static_cast<size_t>(a)].Set.FrameCount, 20);
}

// A set found before is found again only while the slots before it and its
// own stay as they were: a slot written through the table since counts.
TEST_F(RoleCaches, ALoadAfterASlotWasWrittenSeesTheSlots) {
  struct Case {
    const char* what;
    void (*write)(BodyFrameSetRec& first);
    int32_t slot;  // where the second set is found
    bool decoded;
  };
  // Each case changes slot 0 while the wanted set lies in slot 1. With slot 0 freed the search
  // ends there, so the set is decoded once more into slot 0. With slot 0 given the same key the
  // search meets that one first and decodes nothing.
  const Case cases[] = {
      {"the first slot freed: the scan stops there", [](BodyFrameSetRec& r) { r = BodyFrameSetRec{}; }, 0, true},
      {"the first slot given the second's key", [](BodyFrameSetRec& r) { r.Direction = 3; }, 0, false},
  };
  for (const Case& c : cases) {
    role = role_test::SampleRole();
    int32_t a = -1, b = -1;
    role->LoadBodySet(1, 2, 4, 0, a);
    role->LoadBodySet(1, 2, 3, 0, b);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    // A repeated load, so that the set has already been found once in slot 1 before slot 0 is
    // changed.
    role->LoadBodySet(1, 2, 3, 0, b);
    const int32_t decoded = role->SetsDecoded;
    c.write(role->BodySets[0]);
    role->LoadBodySet(1, 2, 3, 0, b);
    EXPECT_EQ(b, c.slot) << c.what;
    EXPECT_EQ(role->SetsDecoded, decoded + (c.decoded ? 1 : 0)) << c.what;
  }
  // A piece's slot whose prefix was rewritten is no longer its set.
  int32_t a = -1, b = -1, cv = -1;
  role->LoadEquipSet(128, 2, 3, 65535, a, cv);
  role->LoadEquipSet(128, 2, 3, 65535, b, cv);
  ASSERT_EQ(a, b);
  // The slot stays in use but no longer answers to MA01, so the next load has to put that set into
  // another slot.
  role->EquipSets[static_cast<size_t>(a)].Prefix = "MA09";
  role->LoadEquipSet(128, 2, 3, 65535, b, cv);
  ASSERT_GE(b, 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(role->EquipSets[static_cast<size_t>(b)].Prefix, "MA01");
}

TEST_F(RoleCaches, MissingEntriesAndBadRequestsGiveNoSlot) {
  struct Case {
    const char* what;
    int32_t figure, action, direction;
  };
  const Case cases[] = {{"unknown figure", 19, 2, 0}, {"no such action", 1, 10, 0}, {"direction 8", 1, 2, 8},
                        {"direction -1", 1, 2, -1},  {"figure 0", 0, 2, 0},        {"horse archive missing", 2, 8, 0}};
  for (const Case& c : cases) {
    // Starts at a value that looks like a slot, so the -1 proves that the failed load wrote its
    // result.
    int32_t slot = 5;
    role->LoadBodySet(c.figure, c.action, c.direction, 0, slot);
    EXPECT_EQ(slot, -1) << c.what;
  }
  int32_t slot = 5, cv = 9;
  // Both outputs are reset when the item gives no picture: slot to -1 and cv to 0.
  role->LoadEquipSet(1, 2, 0, 7, slot, cv);  // item without a picture code
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(cv, 0);
  for (auto [code, action] : {std::pair{0, 1}, std::pair{10001, 0}, std::pair{10001, 7}, std::pair{55555, 1}}) {
    role->LoadLookSet(code, action, 0, slot);
    EXPECT_EQ(slot, -1) << code << "/" << action;
  }
  // Failed loads must leave nothing behind that counts against a budget.
  EXPECT_EQ(role->BodyUsage + role->EquipUsage + role->LookUsage, 0);
}

TEST_F(RoleCaches, FullCacheReplacesTheSlotAfterTheCursor) {
  // Fills the table with codes that are never asked for, so the loads below find neither a match
  // nor a free slot.
  for (int32_t i = 0; i < LookSetSlots; ++i) {
    LookFrameSetRec& r = role->LookSets[static_cast<size_t>(i)];
    r.LookCode = 100000 + i;
    r.Action = 1;
  }
  // The slot after the cursor is replaced: from the last slot it wraps to 0, and from 41 it goes
  // to 42.
  for (auto [cursor, expected] : {std::pair{LookSetSlots - 1, 0}, std::pair{41, 42}}) {
    role->LookCursor = cursor;
    int32_t slot = -1;
    role->LoadLookSet(2000 + cursor % 5, 1, 0, slot);
    EXPECT_EQ(slot, expected);
    EXPECT_EQ(role->LookCursor, expected);
    EXPECT_EQ(role->LookSets[static_cast<size_t>(expected)].LookCode, 2000 + cursor % 5);
  }
  // A miss moves the cursor on without touching a slot.
  int32_t slot = 0;
  role->LoadLookSet(55555, 1, 0, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(role->LookCursor, 43);
  EXPECT_EQ(role->LookSets[43].LookCode, 100043);
}

// Fills every body slot with a set of size bytes; slot i is told by its key.
void FillBodySlots(Tmainrole& role, int32_t size) {
  role.BodyUsage = 0;
  for (int32_t i = 0; i < BodySetSlots; ++i) {
    BodyFrameSetRec& r = role.BodySets[static_cast<size_t>(i)];
    r = BodyFrameSetRec{};
    r.Figure = 1;
    // The slot number is split over two key fields because Action holds one byte: slot 300 becomes
    // Action 44 and Direction 1.
    r.Action = static_cast<uint8_t>(i & 0xFF);
    r.Direction = static_cast<uint8_t>(i >> 8);
    r.Set.Size = size;
    // One byte is enough here, since the trimming counts Size and not the memory really held.
    r.Set.Pixels = std::make_unique<uint8_t[]>(1);
    role.BodyUsage += size;
  }
}

// Puts the number from FillBodySlots together again, 44 + 256 * 1 = 300, so a test can see which
// set ended up in which slot. A free slot gives -1.
int32_t Id(const BodyFrameSetRec& r) { return r.InUse() ? r.Action + 256 * r.Direction : -1; }

TEST_F(RoleCaches, TrimReleasesTheSetsAfterTheNewOneFirst) {
  FillBodySlots(*role, 100);
  role->BodyCursor = 10;
  // The usage is 40000 and the budget 38000, so 20 sets of 100 must go. They are taken from behind
  // the cursor, and the later ones close the gap: slot 11 then holds set 31.
  role->BodyBudget = 400 * 100 - 20 * 100;  // fits once slots 11..30 are gone
  role->TrimBodySets();
  EXPECT_EQ(role->BodyCursor, 10);
  EXPECT_EQ(role->BodyUsage, role->BodyBudget);
  for (int32_t i = 0; i <= 10; ++i) EXPECT_EQ(Id(role->BodySets[static_cast<size_t>(i)]), i);
  for (int32_t i = 11; i < 380; ++i) ASSERT_EQ(Id(role->BodySets[static_cast<size_t>(i)]), i + 20) << i;
  for (int32_t i = 380; i < 400; ++i) EXPECT_EQ(Id(role->BodySets[static_cast<size_t>(i)]), -1) << i;
}

TEST_F(RoleCaches, TrimWrapsToTheFrontAndMovesTheNewSetDown) {
  FillBodySlots(*role, 100);
  role->BodyCursor = 390;
  // 14 sets must go, but only 9 lie behind the cursor, so the release goes on at the front.
  role->BodyBudget = 400 * 100 - 9 * 100 - 5 * 100;  // slots 391..399, then 0..4
  role->TrimBodySets();
  // The five sets freed at the front pull everything down by 5. The cursor has to follow its set
  // from 390 to 385, or it would point past the last set in use.
  EXPECT_EQ(role->BodyCursor, 385);
  EXPECT_EQ(Id(role->BodySets[385]), 390);
  for (int32_t i = 0; i <= 385; ++i) ASSERT_EQ(Id(role->BodySets[static_cast<size_t>(i)]), i + 5) << i;
  for (int32_t i = 386; i < 400; ++i) EXPECT_EQ(Id(role->BodySets[static_cast<size_t>(i)]), -1) << i;
  EXPECT_EQ(role->BodyUsage, 386 * 100);
}

// The budgets must hold a useful size from construction on. With a budget of 0 each load would
// push out the set before it, and the two repeated loads would decode again.
TEST_F(RoleCaches, ACompositorKeepsItsSetsBeforeTheShellGivesItsBudgets) {
  role_test::UseFolder use(role_test::SampleRoot());
  Tmainrole fresh;
  EXPECT_EQ(fresh.BodyBudget, 4194304);
  EXPECT_EQ(fresh.EquipBudget, 4194304);
  EXPECT_EQ(fresh.LookBudget, 4194304);
  int32_t a = -1, b = -1;
  fresh.LoadBodySet(1, 2, 4, 0, a);
  fresh.LoadBodySet(1, 2, 3, 0, b);
  ASSERT_GE(a, 0);
  const int32_t decoded = fresh.SetsDecoded;
  fresh.LoadBodySet(1, 2, 4, 0, a);
  fresh.LoadBodySet(1, 2, 3, 0, b);
  EXPECT_EQ(fresh.SetsDecoded, decoded);
}

// The set just loaded is never released, even when it alone is above the budget, because the
// caller is about to use its slot. The others go, so it ends in slot 0 with the cursor on it.
TEST_F(RoleCaches, SetLargerThanTheBudgetStaysAlone) {
  role->BodyBudget = 1000;  // one body set of the sample is 15 frames of several thousand bytes
  int32_t slot = -1;
  for (int32_t d = 0; d < 4; ++d) {
    role->LoadBodySet(1, 1, d, 0, slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(role->BodyCursor, 0);
    EXPECT_EQ(role->BodySets[0].Direction, d);
    EXPECT_FALSE(role->BodySets[1].InUse());
    EXPECT_EQ(role->BodyUsage, role->BodySets[0].Set.Size);
  }
}

TEST_F(RoleCaches, UsageStaysWithinTheBudget) {
  // Room for three sets of the smallest size among those loaded.
  int32_t smallest = 1 << 30, slot = -1;
  // Measures the sets first, under the budget the sample role comes with.
  for (int32_t figure : {1, 2, 3, 128})
    for (int32_t d = 0; d < 8; ++d) {
      role->LoadBodySet(figure, 2, d, 0, slot);
      ASSERT_GE(slot, 0);
      smallest = std::min(smallest, role->BodySets[static_cast<size_t>(slot)].Set.Size);
    }
  // Starts again with an empty cache, so the small budget holds from the first load on.
  role = role_test::SampleRole();
  role->BodyBudget = 3 * smallest;
  for (int32_t figure : {1, 2, 3, 128})
    for (int32_t d = 0; d < 8; ++d) {
      role->LoadBodySet(figure, 2, d, 0, slot);
      ASSERT_GE(slot, 0);
      EXPECT_LE(role->BodyUsage, role->BodyBudget);
      const BodyFrameSetRec& r = role->BodySets[static_cast<size_t>(slot)];
      EXPECT_EQ(r.Figure, figure);
      EXPECT_EQ(r.Direction, d);
      // The slots in use are a prefix.
      int32_t used = 0;
      while (role->BodySets[static_cast<size_t>(used)].InUse()) ++used;
      for (int32_t i = used; i < BodySetSlots; ++i) ASSERT_FALSE(role->BodySets[static_cast<size_t>(i)].InUse());
      // No set is smaller than the one measured, so at most three fit into the budget.
      EXPECT_LE(used, 3);
    }
}

TEST(RoleCacheNames, EntryNamesAndArchives) {
  role_test::FreshFolder f;
  f.WriteRequiredPalettes();
  f.Write("dat\\item3.dat", {});
  // The order of the records matters: G1MA01 is record 0, which is also the fallback, and M4MB01
  // is record 1.
  datawriter::Bytes girlPal = datawriter::RolePaletteRecord("G1MA01", {});
  datawriter::Append(girlPal, datawriter::RolePaletteRecord("M4MB01", {}));
  f.Write("role\\girl.pal", girlPal);
  datawriter::MrgWriter boy04, boy06, horse, npc, npc11, npc33;
  boy04.Add("role\\m4MB01.cp3", Entry(1, 0x0004));
  boy06.Add("role\\m60000.cp8", Entry(1, 0x0006));
  horse.Add("role\\m20000.cp8", Entry(1, 0x0002));
  npc.Add("role\\0007w.cp", Entry(1, 0x0007));
  npc11.Add("role\\0007w.cp", Entry(1, 0x0011));  // searched before NPC.mrg
  npc33.Add("role\\12345.cp", Entry(2, 0x0033));
  f.Write("role\\boy04.mrg", boy04.Build());
  f.Write("role\\boy06.mrg", boy06.Build());
  f.Write("role\\Horse.mrg", horse.Build());
  f.Write("role\\NPC.mrg", npc.Build());
  f.Write("role\\npc11.mrg", npc11.Build());
  f.Write("role\\npc33.mrg", npc33.Build());
  datawriter::MrgWriter boy01;
  boy01.Add("role\\m1MA02.cp2", Entry(1, 0));
  f.Write("role\\boy01.mrg", boy01.Build());
  // In a picture code the first four characters are the prefix and the last two the cv: MB0102
  // gives MB01 and 2.
  const role_test::LoadedItems items{{300, "", "MB0102"}, {301, "", "MA0202"}};
  Tmainrole role;
  int32_t slot = -1, cv = -1;
  // Figure 4 in MB pieces: stand and attack are exchanged, key included.
  role.LoadEquipSet(4, 2, 0, 300, slot, cv);
  ASSERT_GE(slot, 0);
  // Action 2 was asked for, but the slot is keyed with 3, the action whose .cp3 entry was read.
  EXPECT_EQ(role.EquipSets[static_cast<size_t>(slot)].Action, 3);
  EXPECT_EQ(cv, 2);
  EXPECT_EQ(role.EquipSets[static_cast<size_t>(slot)].PaletteIndex, 1);  // M4MB01
  role.LoadEquipSet(4, 3, 0, 300, slot, cv);
  EXPECT_EQ(slot, -1);  // would be .cp2
  // Figure 6 reads actions 8 and 9 from its own archive, figure 2 from the horses.
  role.LoadBodySet(6, 8, 0, 0, slot);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(role.BodySets[static_cast<size_t>(slot)].Set.Palette[1], 0x0006);
  role.LoadBodySet(2, 8, 0, 0, slot);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(role.BodySets[static_cast<size_t>(slot)].Set.Palette[1], 0x0002);
  role.LoadLookSet(7, 1, 0, slot);
  ASSERT_GE(slot, 0);
  // Code 7 is looked up as 0007w. Both NPC archives hold that name, and the colour shows that the
  // one in npc11.mrg was taken.
  EXPECT_EQ(role.LookSets[static_cast<size_t>(slot)].Set.Palette[1], 0x0011);
  role.LoadLookSet(12345, 4, 5, slot);
  ASSERT_GE(slot, 0);
  // The five-digit code is used as the name without a w. Of the 16 frames in the entry only the
  // two of direction 5 are kept.
  EXPECT_EQ(role.LookSets[static_cast<size_t>(slot)].Set.FrameCount, 2);
  // No palette record of the name: record 0.
  role.LoadEquipSet(1, 2, 0, 301, slot, cv);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(role.EquipSets[static_cast<size_t>(slot)].PaletteIndex, 0);
}

}  // namespace
