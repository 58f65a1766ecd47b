/*
 * Checks the facts reported about the machine and program, first as found and then as replaced by
 * overrides. The overrides are one process-wide object, which the queries consult and
 * ResetSystemFacts clears. Locale numbers are tested apart, as they are plain arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/sysinfo.h"

namespace {

// Resets after each test, even one that stopped at a failure, so that no override reaches the
// next.
struct SysInfo : ::testing::Test {
  void TearDown() override { platform::ResetSystemFacts(); }
};

TEST_F(SysInfo, MachineFactsArePlausible) {
  EXPECT_GT(platform::PhysicalMemoryBytes(), 16ull * 1024 * 1024);
  EXPECT_GE(platform::FreeVideoMemoryBytes(), 6300ull * 1024);
  EXPECT_FALSE(platform::ProgramVersionText().empty());
  EXPECT_FALSE(platform::HostName().empty());
#if defined(__x86_64__)
  EXPECT_TRUE(platform::CpuHasMmx());
#endif
  for (const auto& ip : platform::LocalIPv4Addresses()) {
    int dots = 0;
    // The comparison adds 1 for a dot and 0 otherwise; a dotted IPv4 address has three.
    for (char c : ip) dots += c == '.';
    EXPECT_EQ(dots, 3) << ip;
  }
}

TEST_F(SysInfo, OverridesReplaceEachFact) {
  auto& o = platform::SystemFactOverrides();
  o.physicalMemory = 64ull * 1024 * 1024;
  o.mmx = false;
  o.locale = platform::kLocaleTraditionalChinese;
  o.version = "";
  std::vector<std::string> many;
  for (int i = 1; i <= 20; ++i) many.push_back("10.0.0." + std::to_string(i));
  o.ipv4Addresses = many;
  o.hostName = "box";
  EXPECT_EQ(platform::PhysicalMemoryBytes(), 64ull * 1024 * 1024);
  EXPECT_FALSE(platform::CpuHasMmx());
  EXPECT_EQ(platform::SystemLocale(), 0x0404u);
  EXPECT_EQ(platform::ProgramVersionText(), "");
  EXPECT_EQ(platform::LocalIPv4Addresses().size(), 20u);
  EXPECT_EQ(platform::HostName(), "box");
  platform::ResetSystemFacts();
  EXPECT_EQ(platform::SystemLocale(), platform::kLocaleSimplifiedChinese);
}

TEST(Locale, SimplifiedChineseIsLanguage4SubLanguage2) {
  // The low 10 bits hold the language and the bits above them the sub-language: 0x0804 is 2 * 1024
  // + 4. 0x0404 has the same language with sub-language 1, and 0x0409 is language 9.
  struct Case { uint32_t lcid; bool simplified; } cases[] = {
      {0x0804, true}, {0x0404, false}, {0x0C04, false}, {0x1004, false /* Singapore: sub-language 4 */},
      {0x0409, false}, {0x0004, false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsSimplifiedChineseLocale(c.lcid), c.simplified) << std::hex << c.lcid;
  EXPECT_EQ(platform::LocalePrimaryLanguage(0x0804), 4u);
  EXPECT_EQ(platform::LocaleSubLanguage(0x0804), 2u);
}

}  // namespace
