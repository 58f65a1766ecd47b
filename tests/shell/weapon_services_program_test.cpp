// The real program, headless, against the loopback server: the NPC services
// of the raised and the ancient weapons read the weapon tables that the
// server's messages fill (code 50: a raised weapon received, sub-code 74;
// an ancient weapon received, sub-code 105) and send their requests for the
// weapon in hand, or refuse.
#include <cstdint>
#include <string>

#include "base/qm_textutil.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class WeaponServicesProgramTest : public ProgramLoopbackTest {
 protected:
  // A weapon record as the server sends it: the weapon's second word, the
  // owner and, for the ancient weapons, the item id at byte 6.
  static std::string Record(size_t size, uint16_t word, uint32_t owner, uint16_t itemId) {
    std::string r(size, '\0');
    r[0] = static_cast<char>(word & 0xFF);
    r[1] = static_cast<char>(word >> 8);
    for (int i = 0; i < 4; ++i) r[static_cast<size_t>(2 + i)] = static_cast<char>((owner >> (8 * i)) & 0xFF);
    r[6] = static_cast<char>(itemId & 0xFF);
    r[7] = static_cast<char>(itemId >> 8);
    return r;
  }
  void GiveRaisedWeapon(uint16_t word) {
    server.SendShort(0x32, JoinText({std::string(1, '\x4A'), Record(24, word, qm_Role1->FCharacterId, 0)}));
  }
  void GiveAncientWeapon(uint16_t word, uint16_t itemId) {
    server.SendShort(0x32, std::string(1, '\x69') + Record(25, word, qm_Role1->FCharacterId, itemId));
  }
  void Hold(uint16_t itemId, uint16_t word) {
    qm_Role1->Equip[5].ItemId = itemId;
    qm_Role1->Equip[5].Word = word;
  }
  // Runs the service as the scene runs an NPC's service effect; answers the
  // last code 0x31 request the server then had ("" none) and leaves the
  // message log's last line in `line`.
  std::string Service(int32_t code, std::string& line) {
    server.Received.clear();
    qm_NoteForm->Notices.clear();
    SceneHooks.RunNpcServiceCode(code, nullptr);
    Step(3);
    line = qm_NoteForm->Notices.empty() ? "" : qm_NoteForm->Notices.back().text;
    return LastReceived(0x31);
  }
  // Waits until the log says the weapon came.
  bool WeaponCame() {
    return RunUntil([] { return !qm_NoteForm->Notices.empty() && qm_NoteForm->Notices.back().text == "获得属性武器"; },
                    50);
  }
};

TEST_F(WeaponServicesProgramTest, TheAncientWeaponServiceAsksForTheWeaponInHandOnlyWhenTheServerKeepsIt) {
  ASSERT_TRUE(EnterQuietGame());
  std::string line;
  Hold(11180, 0x0177);
  EXPECT_EQ(Service(183, line), "");
  EXPECT_EQ(line, "请先装备上古武器") << "no weapon is kept yet";
  GiveAncientWeapon(0x0177, 11180);
  ASSERT_TRUE(WeaponCame());
  const struct {
    const char* what;
    uint16_t itemId, word;
    const char* request;
  } cases[] = {
      {"the kept weapon", 11180, 0x0177, "31 75 77 01"},
      {"another word", 11180, 0x0178, ""},
      {"another weapon of the word", 11181, 0x0177, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hold(c.itemId, c.word);
    EXPECT_EQ(Service(183, line), c.request);
    EXPECT_EQ(line, *c.request ? "" : "请先装备上古武器");
  }
}

TEST_F(WeaponServicesProgramTest, TheRaisedWeaponServicesReadTheServersRaisedWeapons) {
  ASSERT_TRUE(EnterQuietGame());
  qm_Role1->FMoney = 1000000;
  ASSERT_TRUE(qm_Role1->AddItem(44015, 0, 0, 0));
  // The step with material sends for a raised weapon in hand, silently
  // nothing for another attribute weapon.
  std::string line;
  GiveRaisedWeapon(0x0203);
  ASSERT_TRUE(WeaponCame());
  Hold(15901, 0x0203);
  EXPECT_EQ(Service(143, line), "31 39 03 02");
  Hold(15901, 0x0204);
  EXPECT_EQ(Service(143, line), "");
  EXPECT_EQ(line, "");

  // Choosing a weapon to raise is refused once two are raised (the server
  // counts the online time first).
  server.SendShort(0x33, std::string("\0\0\0\0\xB0\x04\0\0", 8));
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.ServerValue == 1200; }, 50));
  EXPECT_EQ(Service(142, line), "");
  EXPECT_EQ(line, "所需原料不足") << "one raised weapon leaves room";
  GiveRaisedWeapon(0x0204);
  ASSERT_TRUE(WeaponCame());
  EXPECT_EQ(Service(142, line), "");
  EXPECT_EQ(line, "养成武器数量上限已满");
}

}  // namespace
}  // namespace shelltest
