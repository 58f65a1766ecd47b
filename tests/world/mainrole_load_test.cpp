/*
 * Checks what building a Tmainrole takes from its folder: palette records from several role files,
 * joined in one table, and item picture codes that GetEquipCode later splits for a figure. Each
 * loading test first writes its files to a FreshFolder, because the constructor does the reading,
 * and then queries the finished role. The last test needs no folder and runs the free functions
 * for default codes, layer order and number padding over small tables.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/qm_textutil.h"
#include "gamedata/item_table.h"
#include "mainrole_fixture.h"

namespace {

using role_test::FreshFolder;

TEST(RoleLoading, RequiredPaletteFilesAlone) {
  FreshFolder f;
  datawriter::Bytes girl = datawriter::RolePaletteRecord("g1ma01", {});
  datawriter::Append(girl, datawriter::RolePaletteRecord("G1PA01", {}));
  f.Write("role\\girl.pal", girl);
  // A trailing partial record is not counted.
  datawriter::Bytes boy = datawriter::RolePaletteRecord("M1MA01", {{0x1111}});
  boy.resize(boy.size() + 100, 0);
  f.Write("role\\boy01.pal", boy);
  f.Write("role\\boy02.pal", datawriter::RolePaletteRecord("M1MA01", {{0x2222}}));
  Tmainrole role;
  // Records are numbered in reading order: girl.pal gives 0 and 1, boy01.pal gives 2 and boy02.pal
  // gives 3.
  EXPECT_EQ(role.PaletteCount, 4);
  EXPECT_EQ(role.Palettes[0].Name, "G1MA01");  // uppercased
  // The earlier file's record of a name is the one found.
  EXPECT_EQ(role.FindPalette("M1MA01"), 2);
  EXPECT_EQ(role.Palettes[2].Palettes[0][0], 0x1111);
  EXPECT_EQ(role.FindPalette("M9MA01"), -1);
  EXPECT_TRUE(platform::TakeShownDialogs().size() == 1);  // only the missing item file
}

TEST(RoleLoading, OptionalFilesAreReadInTheirOrder) {
  FreshFolder f;
  f.WriteRequiredPalettes();
  // Both optional files hold F1MA01. Finding 0x0003 below shows that boy03 is read ahead of
  // girl09, although it is written later here.
  f.Write("role\\girl09.pal", datawriter::RolePaletteRecord("F1MA01", {{0x0009}}));
  f.Write("role\\boy03.pal", datawriter::RolePaletteRecord("F1MA01", {{0x0003}}));
  Tmainrole role;
  EXPECT_EQ(role.PaletteCount, 5);
  EXPECT_EQ(role.Palettes[static_cast<size_t>(role.FindPalette("F1MA01"))].Palettes[0][0], 0x0003);
}

TEST(RoleLoading, MissingRequiredPaletteFileStopsConstruction) {
  for (const char* missing : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) {
    // A new folder each round leaves exactly one of the three files missing, so a failure points
    // at that file.
    FreshFolder f;
    f.WriteRequiredPalettes();
    std::filesystem::remove(f.Path(missing));
    EXPECT_THROW(Tmainrole role, std::runtime_error) << missing;
  }
}

TEST(RoleLoading, PaletteFilesBeyondTheTableAreCut) {
  FreshFolder f;
  f.WriteRequiredPalettes();
  datawriter::Bytes many;
  // The three required records come first. With X557 in the last slot, X0 to X557 (558 records)
  // fit, which makes 561 entries; the other 42 are dropped without an exception.
  for (int i = 0; i < 600; ++i)
    datawriter::Append(many, datawriter::RolePaletteRecord(JoinText({"X", std::to_string(i)}), {}));
  f.Write("role\\boy03.pal", many);
  Tmainrole role;
  EXPECT_EQ(role.PaletteCount, kRolePaletteCapacity);
  EXPECT_EQ(role.Palettes.back().Name, "X557");
}

TEST(RoleLoading, ItemPictureCodes) {
  FreshFolder f;
  f.WriteRequiredPalettes();
  // An empty item file is enough to avoid the dialog. The codes come from the records below, whose
  // columns are id, female code, male code.
  f.Write("dat\\item3.dat", {});
  const role_test::LoadedItems items{{100, "", "wc0304"},
                                     {101, "", "MA0203"},
                                     {102, "ga0101", ""},
                                     {0, "MA0101", "MA0101"},
                                     {101, "PB0405", "MB0502"},  // a later record of an id wins
                                     {103, "MAX1", "MA01zz"}};
  Tmainrole role;
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // Id 0 yields no code although the list has a record for it; 65535 is the id that returns
  // MA0101.
  EXPECT_TRUE(role.ItemPicCode(0).MaleCode.empty());
  EXPECT_EQ(role.ItemPicCode(65535).MaleCode, "MA0101");
  EXPECT_EQ(role.ItemPicCode(65535).FemaleCode, "MA0101");
  struct Case {
    uint16_t item;
    uint8_t figure;
    const char* prefix;
    int32_t variant;
  };
  // A code splits into a four-character prefix and a two-digit variant: wc0304 becomes WC03 and 4.
  // Figures 1 and 5 read the male column, 128 and 131 the female one, and an empty column falls
  // back to the other. For 131 the class default is taken first, so PB0405 gives PA01 and 0.
  const Case cases[] = {
      {100, 20, "WC01", 0},   // class default of the newer figures
      {100, 1, "WC03", 4},
      {100, 128, "WC03", 4},  // no female code: the male one
      {101, 1, "MB05", 2},
      {101, 128, "PB04", 5},
      {101, 131, "PA01", 0},
      {102, 128, "GA01", 1},
      {102, 5, "GA01", 1},    // the other column, unchanged
      {103, 1, "MA01", 0},    // colour digits that are not digits
      {103, 128, "MAX1", 0},
      {7, 1, "", 0},          // no code
      {100, 19, "", 0},       // not a figure
  };
  for (const Case& c : cases) {
    // No case expects these start values, so rows without a code also prove that both outputs are
    // overwritten.
    std::string prefix = "?";
    int32_t variant = -1;
    role.GetEquipCode(c.item, c.figure, prefix, variant);
    EXPECT_EQ(prefix, c.prefix) << c.item << "/" << int{c.figure};
    EXPECT_EQ(variant, c.variant) << c.item << "/" << int{c.figure};
  }
}

TEST(RoleLoading, MissingItemFileLeavesNoCodes) {
  FreshFolder f;
  f.WriteRequiredPalettes();
  // The records are in memory, yet without item3.dat none of them reaches the role.
  const role_test::LoadedItems items{{100, "MA0101", "MA0101"}};
  Tmainrole role;
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find("item3.dat not found!"), std::string::npos);
  EXPECT_TRUE(role.ItemPicCode(100).MaleCode.empty());
  EXPECT_TRUE(role.ItemPicCode(65535).MaleCode.empty());
}

TEST(RoleLoading, DefaultCodesAndLayerOrder) {
  const std::pair<const char*, const char*> codes[] = {
      {"MA0304", "MA0100"}, {"MB0101", "MA0100"}, {"MC9999", "MA0100"}, {"PD0102", "PA0100"}, {"WA0305", "WA0100"},
      {"WF0101", "WF0100"}, {"WG0101", "WG0101"}, {"GA0101", "GA0101"}, {"", ""},            {"M", "M"}};
  for (auto [in, out] : codes) EXPECT_EQ(DefaultEquipCode(in), out) << in;

  struct Case {
    int32_t figure, direction;
    std::array<uint16_t, 4> order;
  };
  // Directions 8 and -1 lie outside 0 to 7 and must leave the array untouched, which the 9s
  // reveal.
  const Case cases[] = {{4, 6, {0, 2, 1, 3}}, {21, 0, {0, 1, 2, 3}}, {128, 3, {0, 2, 1, 3}},
                        {146, 3, {0, 1, 2, 3}}, {4, 8, {9, 9, 9, 9}}, {4, -1, {9, 9, 9, 9}}};
  for (const Case& c : cases) {
    std::array<uint16_t, 4> order{9, 9, 9, 9};
    RoleLayerOrder(c.figure, c.direction, order);
    EXPECT_EQ(order, c.order) << c.figure << "/" << c.direction;
  }
  // Padding only adds zeros; 12345 is already longer than four digits and is not cut.
  for (auto [n, text] : {std::pair{7, "0007"}, std::pair{42, "0042"}, std::pair{999, "0999"},
                         std::pair{12345, "12345"}})
    EXPECT_EQ(PadNumber4(n), text);
}

}  // namespace
