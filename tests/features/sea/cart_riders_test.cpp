// The cart messages and the characters they seat, reached through the
// dispatcher: who rides a vehicle, the escort carts of the own group at a
// cart click, and an escort cart refusing a boarding invitation.
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_invitman.h"
#include "handlers/dispatch_fixture.h"
#include "loopback/loopback_men.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/players.h"
#include "support/views/sea_view.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace cart_riders_test {

class CartRiders : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    riderGlobals.Set(qm_NowTime, 500000u);
    riderGlobals.Set(ManManager, &men);
    riderGlobals.Set(qm_Role1, &role);
    riderGlobals.Set(qm_MapCtrl, &view);
    riderGlobals.Set(qm_GroupManager, &groups);
    view.SetMapSize(4000, 3000);
    Tqm_StageCtrl::InstallSceneHooks();
    men.CreateOwnMan(21, 1000, 1000);
    role.SetCharacterId(21);
    for (uint32_t id : {22u, 23u}) men.Items(men.AddMan(id))->PlaceAt(1200, 1000, 4);
  }
  void TearDown() override {
    riderGlobals.Restore();
    DispatchTest::TearDown();
  }
  static std::string Seated(uint32_t id, uint8_t seat) { return PackLong(id) + std::string(1, static_cast<char>(seat)); }
  static loopback::ManLook Look(uint32_t id) {
    loopback::ManLook m;
    m.id = id;
    m.map = 1001;
    m.x = 1200, m.y = 1000;
    m.name = "n" + std::to_string(id);
    return m;
  }
  // Vehicle 101 of line 1 stands at a station that the own character
  // reaches, with room and not at the end of its trip.
  TDrel_Cart& StandingCart() {
    stage.Dispatch(0xB9, Bytes({1}) + PackWord(101) + Bytes({1, 0}));
    TDrel_Cart& c = *carts.Items(carts.FindCart(101));
    c.X = 1000, c.Y = 1000;
    c.Moving = 0, c.AtStation = 1, c.NotLast = 1;
    return c;
  }

  test_support::SavedGlobals riderGlobals;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_MapCtrl view;
  Tqm_GroupManager groups;
  // Held by the test's module, which frees it.
  TDrel_CartManager& carts = SeaView().PlaceCartManager(std::make_unique<TDrel_CartManager>());
};

// A character seated by a cart message rides the vehicle (it is not drawn on
// the map) while it stays there; one who leaves the map takes the ride with
// it, and comes back walking.
TEST_F(CartRiders, ARiderWhoLeftTheMapComesBackOnFoot) {
  stage.Dispatch(0xB9, Bytes({1}) + PackWord(102) + Bytes({1, 2}) + Seated(22, 1) + Seated(23, 2));
  ASSERT_NE(men.FindMan(22), nullptr);
  EXPECT_EQ(men.FindMan(22)->RideCartId(), 102);
  EXPECT_EQ(men.FindMan(23)->RideCartId(), 102);
  // 22 leaves the map while seated and enters it again.
  stage.Dispatch(0x62, PackLong(22));
  EXPECT_EQ(men.FindMan(22), nullptr);
  stage.Dispatch(0x61, loopback::MenEnter({Look(22)}));
  ASSERT_NE(men.FindMan(22), nullptr);
  EXPECT_EQ(men.FindMan(22)->RideCartId(), 0);
  EXPECT_EQ(men.FindMan(23)->RideCartId(), 102);
  // 23 gets off (sub-code 5): it rides nothing.
  stage.Dispatch(0xB9, Bytes({5}) + PackWord(102) + PackLong(23));
  EXPECT_EQ(men.FindMan(23)->RideCartId(), 0);
}

// The cart refuses a group while one of its members has an escort cart
// behind him, as the bodyguard messages give and take it.
TEST_F(CartRiders, AGroupMembersEscortCartKeepsTheGroupOffTheCart) {
  TDrel_Cart& cart = StandingCart();
  const std::string refused = "很抱歉，运镖不能搭马车";
  const std::string noTicket = "身上无此路线的车票";
  struct Case {
    const char* name;
    uint32_t leader;
    uint32_t member;  // the member whose bodyguard changes
    uint16_t bodyguard;
    std::string note;
  } cases[] = {
      {"a member takes an escort on the map", 21, 22, 47040, refused},
      {"that escort ends", 21, 22, 0, noTicket},
      {"the own character's fellow member escorts", 23, 22, 47040, refused},
      {"the fellow member's escort ends", 23, 22, 0, noTicket},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    groups.AddGroup(c.leader, "g");
    for (uint32_t id : {21u, 22u, 23u})
      if (id != c.leader) groups.AddMemberToGroup(c.leader, *men.FindMan(id));
    stage.Dispatch(0x86, PackLong(c.member) + PackWord(c.bodyguard));
    notes.Notices.clear();
    cart.Click();
    EXPECT_EQ(LastNote(), c.note);
    groups.DeleteGroup(c.leader);
  }
  // A man who enters the map with an escort and loses it boards again.
  loopback::ManLook escort = Look(24);
  escort.bodyguard = 47040;
  stage.Dispatch(0x61, loopback::MenEnter({escort}));
  groups.AddGroup(21, "g");
  groups.AddMemberToGroup(21, *men.FindMan(24));
  cart.Click();
  EXPECT_EQ(LastNote(), refused);
  stage.Dispatch(0x86, PackLong(24) + PackWord(0));
  notes.Notices.clear();
  cart.Click();
  EXPECT_EQ(LastNote(), noTicket);
}

// A captain's invitation is refused while the picked player has an escort
// cart behind him, as the bodyguard messages give and take it: one who
// starts an escort while in view is refused, one whose escort ended (also
// one who came on the map with it) is invited.
TEST_F(CartRiders, AnEscortCartKeepsThePickedPlayerOffTheShip) {
  riderGlobals.Set(qm_MsgSender, &sender);
  test_support::AddPlayers(players, {{22, "mate"}, {24, "n24"}});
  for (uint32_t id : {21u, 22u}) {
    men.FindMan(id)->SetFigure(1);
    men.FindMan(id)->SetMapNumber(1001);
  }
  OpenInvitManGetOnShip();
  TDrel_InvitManGetOnShip& w = *SeaView().InvitManGetOnShip();
  const auto invite = [&](uint32_t id) {
    notes.Notices.clear();
    w.SetVisible(false);
    w.InvitePicked(men.FindMan(id));
    EXPECT_TRUE(w.Visible);
  };
  const std::string refused = "运镖不能上船";
  stage.Dispatch(0x86, PackLong(22) + PackWord(47040));
  invite(22);
  EXPECT_EQ(LastNote(), refused);
  EXPECT_TRUE(SentHex().empty());
  stage.Dispatch(0x86, PackLong(22) + PackWord(0));
  invite(22);
  EXPECT_EQ(LastNote(), "");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 0D 16 00 00 00"});
  loopback::ManLook escort = Look(24);
  escort.bodyguard = 47040;
  stage.Dispatch(0x61, loopback::MenEnter({escort}));
  men.FindMan(24)->SetFigure(1);
  invite(24);
  EXPECT_EQ(LastNote(), refused);
  EXPECT_TRUE(SentHex().empty());
  stage.Dispatch(0x86, PackLong(24) + PackWord(0));
  invite(24);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 0D 18 00 00 00"});
  CloseInvitManGetOnShip();
}

}  // namespace cart_riders_test
