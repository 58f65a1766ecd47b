// The first and fourth pages of the command panel: every chat-channel and
// list command, and every emote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandform_fixture.h"

namespace commandform_chat_test {

using commandform_test::CommandRow;

// Adds nothing to the shared command-table fixture except the suite's name. The tests drive
// commands by number through Run and compare the control panel, the notes, the messages sent and
// the cursor with what is expected, and they call ResetTable before a case so that it does not see
// the last one's effects.
class ChatCommandsTest : public commandform_test::CommandTableTest {};

TEST_F(ChatCommandsTest, EveryChannelAndListCommand) {
  struct Channel {
    int32_t id;
    int32_t channel;  // the control panel's channel afterwards (it starts on 2)
  };
  // The channel commands choose their channel on the visible control panel.
  const Channel channels[] = {{1000, 0}, {1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {1005, 5}, {1006, 6},
                              {1010, 3}, {1012, 8}};
  for (const Channel& c : channels) {
    SCOPED_TRACE(c.id);
    ResetTable();
    settings.HotKeyChannels.fill(1);
    Run(c.id);
    EXPECT_EQ(panel->Channel(), c.channel);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(WindowOpened(), "");
  }
  RunRows({
      {"the refuse-to-hear list", [] {}, 1007, "", {}, "listen list", 0},
      {"the friend list", [] {}, 1008, "", {}, "listen list", 0},
      {"the friends on line", [] {}, 1009, "", {}, "list:线上好友", 0},
      {"the channel keys", [] {}, 1011, "", {}, "channel keys", 0},
      {"the channel keys while fainted", [this] { role.FStatus[9] = static_cast<uint16_t>(71); }, 1011, "昏迷中......", {}, "", 0},
      {"the channel keys on a cart", [this] { role.FCarriageId = 101; }, 1011, "在马车上，不得执行本指令", {}, "",
       0},
      {"the friends on line with the alternate limits", [this] { link.AlternateServer = 1; }, 1009, "", {}, "", 0},
      {"the gun list without a gun", [] {}, 1013, "你身上没有可装填的枪枝", {}, "", 0},
      {"the gun list", [this] { role.Bags[0][0] = RoleItemRec{14903, 0, 0, 1, 0, 0}; role.UsedSlots[0] = 1; }, 1013,
       "", {}, "list:请选择欲装填枪枝", 0},
      {"the item removal list", [] {}, 1014, "", {}, "list:物品消除", 0},
      {"migration", [] {}, 1015, "", {}, "list:转伺服器", 0},
      {"migration from the jail", [this] { scene.MapId = 5202; }, 1015, "监狱中不能移民", {}, "", 0},
      {"migration with a pet out", [this] { role.FPetIndex = 1; }, 1015, "请先寄放宠物", {}, "", 0},
  });
  // The gun and pet rows wrote straight into the role. Emptying the slot and the pet index here
  // keeps those rows from reaching the hidden-panel check below.
  role.FPetIndex = 0;
  role.Bags[0][0] = RoleItemRec{};
  role.UsedSlots[0] = 0;
  // Nothing opens while the panel is hidden.
  ResetTable();
  // Command 1003 chose channel 3 in the table above, so a channel still at the starting 2 shows
  // that the command was ignored.
  panel->SetVisible(false);
  Run(1003);
  EXPECT_EQ(panel->Channel(), 2);
}

TEST_F(ChatCommandsTest, EveryEmoteButOneArmsItsPick) {
  for (int32_t id = 4000; id <= 4025; ++id) {
    SCOPED_TRACE(id);
    ResetTable();
    // 99 lies outside the emote numbers 0 to 25 that ids 4000 to 4025 give, so a value the command
    // left alone can be told from one it wrote. Id 4007, for example, must leave 7, while 4023
    // must leave the 99 and arm no pick.
    form->PendingEmote = 99;
    Run(id);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Notes().empty());
    if (id == 4023) {
      EXPECT_EQ(cursor.PickMode, 0);
      EXPECT_EQ(form->PendingEmote, 99);
    } else {
      EXPECT_EQ(cursor.PickMode, 1);
      EXPECT_EQ(cursor.CurrentCursor, 7);
      EXPECT_EQ(form->PendingEmote, id - 4000);
    }
  }
}

}  // namespace commandform_chat_test
