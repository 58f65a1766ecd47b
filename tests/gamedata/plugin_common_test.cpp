/*
 * Writes a destination file by hand, loads it into a TPlugIn_Common and checks the resulting list,
 * and checks that a missing file is reported by a false result and a dialog.
 */
#include "gamedata/plugin_common.h"

#include <gtest/gtest.h>

#include "data_folder.h"
#include "gamedata/byte_field.h"

using namespace gamedata;
using gamedata_test::DataFolder;

TEST(PlugInCommon, LoadsDestinationsWithTheirOwnIndex) {
  DataFolder dir;
  // The file starts with a four-byte record count, followed by the encoded records.
  std::vector<std::uint8_t> file(4);
  PutI32(file, 0, 2);
  // Both records store the number 77, but the loader numbers them by position, 0 and 1. A record
  // with shown 0 is still listed.
  for (auto p : {PlaceRecord{1, 77, "洛阳城", 1, 400, 300}, PlaceRecord{0, 77, "测试场", 99, 5, 6}}) {
    auto b = EncodePlaceRecord(p);
    file.insert(file.end(), b.begin(), b.end());
  }
  dir.Write("dat\\PlugIn_MoveMap.dat", file);
  TPlugIn_Common pc;
  ASSERT_TRUE(pc.LoadMoveMaps(dir.Path("dat\\PlugIn_MoveMap.dat")));
  ASSERT_EQ(pc.Places().size(), 2u);
  EXPECT_EQ(pc.Places()[0].name, "洛阳城");
  EXPECT_EQ(pc.Places()[0].number, 0);
  EXPECT_EQ(pc.Places()[1].number, 1);
  EXPECT_EQ(pc.Places()[1].shown, 0);
  EXPECT_EQ(pc.Places()[0].third, 300);
  EXPECT_EQ(AssistantResourceNames[3], "炭火");
}

TEST(PlugInCommon, MissingFileLeavesTheList) {
  DataFolder dir;
  TPlugIn_Common pc;
  EXPECT_FALSE(pc.LoadMoveMaps(dir.Path("dat\\PlugIn_MoveMap.dat")));
  EXPECT_EQ(platform::TakeShownDialogs().front(), "PlugIn_MoveMap.dat Not Found");
  EXPECT_TRUE(pc.Places().empty());
}
