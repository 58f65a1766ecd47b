// The channel colour window and its chooser, and the channel switch window:
// the colour parts, typed parts out of range, the reset colours, and the
// switch flags that change only on OK.
#include "features/org/drel_channelsettings.h"
#include "org_fixture.h"
#include "support/views/org_view.h"

namespace channelsettings_test {

using org_test::OrgTest;

class ChannelSettingsTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    settings.ResetDefaults();
  }
  void PressAt(Tqm_GrBasic& form, int32_t x, int32_t y) {
    handler.SetMousePos(form.Left + x, form.Top + y);
    form.MouseDown(0, handler.MouseX, handler.MouseY);
  }
};

TEST_F(ChannelSettingsTest, ColourPartsAndTypedPartsOutOfRange) {
  OpenSetNoteColor();
  TDrel_SetNoteColor& window = *OrgView().DrelSetNoteColor();
  settings.ChannelColors[7] = 0xF816;
  PressAt(window, 120, 72 + 20 * 7 + 5);  // "拍卖资讯"
  ASSERT_NE(OrgView().DrelSelectColor(), nullptr);
  TDrel_SelectColor& chooser = *OrgView().DrelSelectColor();
  EXPECT_EQ(chooser.Channel, 7);
  EXPECT_EQ(handler.ModalRoot, &chooser);
  EXPECT_EQ(chooser.RedEditor->Text, "31");
  EXPECT_EQ(chooser.GreenEditor->Text, "0");
  EXPECT_EQ(chooser.BlueEditor->Text, "22");

  const struct {
    const char* name;
    Tqm_Editor* editor;
    const char* typed;
    const char* after;
    uint16_t colour;
  } steps[] = {
      {"red 40 is emptied, then counts 0", chooser.RedEditor, "40", "", 0x0016},
      {"green 63 is taken", chooser.GreenEditor, "63", "63", 0x07F6},
      {"red 31 again", chooser.RedEditor, "31", "31", 0xFFF6},
      {"blue 31", chooser.BlueEditor, "31", "31", 0xFFFF},
      {"blue emptied counts 0", chooser.BlueEditor, "", "", 0xFFE0},
      {"blue 0 typed", chooser.BlueEditor, "0", "0", 0xFFE0},
      {"letters count 0", chooser.RedEditor, "ab", "ab", 0x07E0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.editor->SetText(s.typed);
    chooser.EditorStep();
    chooser.EditorStep();
    EXPECT_EQ(s.editor->Text, s.after);
    EXPECT_EQ(chooser.Color, s.colour);
  }
  chooser.Apply();
  EXPECT_EQ(settings.ChannelColors[7], 0x07E0);
  EXPECT_EQ(OrgView().DrelSelectColor(), nullptr);
  EXPECT_EQ(handler.ModalRoot, &window);
  Tick();

  // "重设" at (240, 55) gives channels 0..7 their reset colours at once;
  // 好友交谈 becomes yellow and 拍卖资讯 pink, not a fresh object's red and
  // yellow.
  PressAt(window, 245, 60);
  EXPECT_EQ(std::vector<uint16_t>(settings.ChannelColors.begin(), settings.ChannelColors.begin() + 8),
            (std::vector<uint16_t>{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816}));
  window.CloseForm();
  EXPECT_EQ(OrgView().DrelSetNoteColor(), nullptr);
  EXPECT_NE(handler.ModalRoot, &window);
  Tick();
}

TEST_F(ChannelSettingsTest, SwitchFlagsChangeOnlyOnOk) {
  commands.RunCommand(1011);
  ASSERT_NE(OrgView().DrelChannelHotKey(), nullptr);
  TDrel_ChannelHotKey& w = *OrgView().DrelChannelHotKey();
  EXPECT_EQ(handler.ModalRoot, &w);
  // Press areas start 5 pixels above the drawn label: 3 above the text of
  // channel 3 ("门派交谈", column 1, row 1, drawn at 130, 70) toggles it.
  const struct {
    int32_t x, y, channel;
  } presses[] = {{130, 67, 3}, {130, 65, 3}, {130, 64, -1}, {130, 60, 1}, {20, 45, 0}, {116, 45, -1}, {130 + 96, 67, -1}};
  for (const auto& p : presses) EXPECT_EQ(TDrel_ChannelHotKey::ChannelAt(p.x, p.y), p.channel) << p.x << "," << p.y;

  PressAt(w, 130, 67);
  PressAt(w, 130, 67);
  EXPECT_EQ(w.Flags[3], 1);  // twice: as it was
  PressAt(w, 20, 45);
  EXPECT_EQ(w.Flags[0], 0);
  EXPECT_EQ(settings.HotKeyChannels[0], 1);  // not before OK
  EXPECT_EQ(TDrel_ChannelHotKey::Label(0, false), "千里传音 关");
  EXPECT_EQ(TDrel_ChannelHotKey::Label(7, true), "客服中心 开");
  w.CancelButton->OnMouseDown();
  EXPECT_EQ(settings.HotKeyChannels[0], 1);
  EXPECT_NE(handler.ModalRoot, &w);

  handler.Modal = false;
  commands.RunCommand(1011);
  EXPECT_EQ(OrgView().DrelChannelHotKey(), &w);  // the same window shows again
  EXPECT_EQ(w.Flags[0], 1);
  PressAt(w, 20, 45);
  w.OkButton->OnMouseDown();
  EXPECT_EQ(settings.HotKeyChannels[0], 0);
  // Flags 8..29 are not touched.
  EXPECT_EQ(settings.HotKeyChannels[8], 1);
}

}  // namespace channelsettings_test
