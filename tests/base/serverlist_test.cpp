// The server list of server.ini: names, addresses, entry numbers.
#include <gtest/gtest.h>

#include "base/qm_serverlist.h"
#include "base/qm_textutil.h"

namespace serverlist_test {

TEST(ServerList, EachLineIsOneEntryOfNameAndAddress) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"three servers", "东区*10.0.0.1\r\n西区*10.0.0.2\r\n南区*10.0.0.3\r\n",
       {{"东区", "10.0.0.1"}, {"西区", "10.0.0.2"}, {"南区", "10.0.0.3"}}},
      {"a second star ends the address", "东区*10.0.0.1*7000*x\n", {{"东区", "10.0.0.1"}}},
      {"the address is kept as it stands", "A* gate.example:7000 \n", {{"A", " gate.example:7000 "}}},
      {"no final line break", "A*1", {{"A", "1"}}},
      // A line naming no server keeps its place: the entries after it keep
      // their numbers.
      {"a line without a star", "A*1\nplain line\nC*3\n", {{"A", "1"}, {"", ""}, {"C", "3"}}},
      {"an empty line", "A*1\n\nC*3\n", {{"A", "1"}, {"", ""}, {"C", "3"}}},
      {"nothing before the star", "*1\n", {{"", "1"}}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ServerListEntry> entries = ParseServerList(c.text);
    // This has to stop the test on a mismatch: the loop below indexes the expected list by the
    // parsed list's size and would read past its end if the parser returned extra entries.
    ASSERT_EQ(entries.size(), c.entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].Name, c.entries[i].first) << i;
      EXPECT_EQ(entries[i].Address, c.entries[i].second) << i;
    }
  }
}

// Guards against a fixed upper limit on entries. The last one is compared as well as the count, so
// a list of the right length with wrong contents fails too.
TEST(ServerList, EveryLineOfALongFileIsAnEntry) {
  std::string text;
  for (int i = 1; i <= 120; ++i) text += JoinText({"S", std::to_string(i), "*", std::to_string(i), "\n"});
  const std::vector<ServerListEntry> entries = ParseServerList(text);
  ASSERT_EQ(entries.size(), 120u);
  EXPECT_EQ(entries.back().Name, "S120");
  EXPECT_EQ(entries.back().Address, "120");
}

TEST(ServerList, AMissingFileOffersNoServers) {
  EXPECT_TRUE(ReadServerList(::testing::TempDir() + "no_such_server_list.ini").empty());
}

}  // namespace serverlist_test
