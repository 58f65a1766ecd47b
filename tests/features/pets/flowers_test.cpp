// Giving flowers and sky lanterns: the requests, the chat lines and the
// message log's echo, the message built from the memo and the phrase and
// wish picks.
#include "features/org/org_fixture.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_giveflowerform.h"
#include "gamedata/const_texts.h"
#include "graphics/input_router.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/pets_view.h"
#include "ui/input/qm_inputrouter.h"
#include "world/qm_man.h"

namespace flowers_test {

using org_test::OrgTest;

class FlowerTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    SetChineseTypeReader([] { return 1; });
    pal.Id = 501;
    pal.Name = "Pal";
  }
  void TearDown() override {
    SetChineseTypeReader(nullptr);
    handler.Hover = nullptr;
    Tick();
    PetsView().FreeGiveFlowerForm();
    PetsView().FreeAirLightForm();
    OrgTest::TearDown();
  }
  // The last talk line, its wrapped continuations (indented) joined again.
  std::string LastLine() const {
    std::string line;
    for (auto it = log->Lines.rbegin(); it != log->Lines.rend(); ++it) {
      const bool continuation = it->rfind("    ", 0) == 0;
      line = (continuation ? it->substr(4) : *it) + line;
      if (!continuation) break;
    }
    return line;
  }

  Tqm_Man pal;
};

TEST_F(FlowerTest, AFlowerSendsTheRequestTheChatLineAndTheEcho) {
  OpenGiveFlowerForm(37001);
  ASSERT_NE(PetsView().GiveFlowerForm(), nullptr);
  Trf_GiveFlowerForm& form = *PetsView().GiveFlowerForm();
  form.Memo->Lines = {"  roses  \r", " for you\r"};
  EXPECT_EQ(form.BuildMessage(), "roses for you ");

  // A typed name of a player who is not online sends nothing.
  form.AskName();
  form.NameAnswer(true, "Nobody");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "无此玩家或玩家未上线，所以无法送花");

  form.NameAnswer(true, "Pal");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(test_support::Hex(sent[0]), "80 89 90 00 00 C8 F5 01 00 00");
  EXPECT_EQ(sent[1], std::string("\x02\x0B\x00\xF5\x01\x00\x00", 7) + "roses for you ");
  EXPECT_EQ(LastLine(), "<情>me: Pal,roses for you ");
  EXPECT_EQ(PetsView().PendingFlowerReceiver(), "Pal");

  // A map pick in name mode does nothing; in map mode it needs a character.
  sent.clear();
  form.MapPick();
  EXPECT_TRUE(sent.empty());
  form.PickOnMap();
  form.MapPick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Notes().back(), "欲送花请点选玩家!");
  handler.Hover = &pal;
  form.MapPick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(6), std::string("\xF5\x01\x00\x00", 4));
}

TEST_F(FlowerTest, PhraseListShowsHidesAndFillsTheMemo) {
  OpenGiveFlowerForm(37001);
  Trf_GiveFlowerForm& form = *PetsView().GiveFlowerForm();
  form.ToggleList();
  ASSERT_NE(form.PhraseList, nullptr);
  EXPECT_EQ(form.PhraseList->Entries.size(), gamedata::LovePhrases.size());
  form.Memo->MouseDown(0, form.Memo->Left + 1, form.Memo->Top + 1);
  EXPECT_EQ(form.ListShown, 0);
  form.ToggleList();
  EXPECT_EQ(form.ListShown, 1);

  size_t longest = 0;
  for (size_t i = 0; i < gamedata::LovePhrases.size(); ++i)
    if (gamedata::LovePhrases[i].size() > gamedata::LovePhrases[longest].size()) longest = i;
  const std::string phrase(gamedata::LovePhrases[longest]);
  form.ChoosePhrase(static_cast<int32_t>(longest));
  EXPECT_EQ(form.PhraseLabel->Caption, phrase.substr(0, std::min<size_t>(phrase.size(), 52)));
  EXPECT_EQ(form.Memo->Content(), phrase);
  EXPECT_EQ(form.ListShown, 0);

  // The list scrolls until entry 50 is in its first row.
  for (int i = 0; i < 60; ++i) form.PhraseList->ScrollDown();
  EXPECT_EQ(form.PhraseList->TopEntry, 50);
}

// The memo keeps the keyboard: after a phrase is chosen from the list, and
// after a press on the window's own buttons, the keys typed go on into it;
// a window of its own keeps its focus.
TEST_F(FlowerTest, TypedKeysGoOnIntoTheMemoAfterAPhraseIsChosen) {
  // The presses and keys come through the window manager, as in the game.
  globals.Keep(qm_InputRouting, qm_InputRouter);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  const auto frame = [&] {
    Tick();
    Frame();
  };
  const auto press = [&](int32_t x, int32_t y) {
    handler.SetMousePos(x, y);
    frame();
    handler.MouseDown(platform::mbLeft, 0, x, y);
    handler.MouseUp(platform::mbLeft, 0, x, y);
    frame();
  };
  const auto centre = [](const Tqm_GrBasic* w) {
    const TRect r = w->ScreenRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  int32_t picture = 0;
  for (const char* name : {"lvr001", "lvr004", "lvr006", "lvr007"}) canvas.names[name] = ++picture;
  OpenGiveFlowerForm(37001);
  frame();
  Trf_GiveFlowerForm& form = *PetsView().GiveFlowerForm();
  ASSERT_EQ(handler.Active, form.Memo);

  const TPoint arrow = centre(form.PhraseArrow);
  press(arrow.X, arrow.Y);
  ASSERT_NE(form.PhraseList, nullptr);
  ASSERT_TRUE(form.PhraseList->Visible);
  press(form.PhraseList->Left + 24, form.PhraseList->Top + 10 + 18 + 4);  // the second row's text
  ASSERT_FALSE(form.PhraseList->Visible);
  const std::string phrase(gamedata::LovePhrases[1]);
  ASSERT_EQ(form.Memo->Content(), phrase);
  handler.KeyPress('x');
  EXPECT_NE(form.Memo->Content().find('x'), std::string::npos);

  const TPoint up = centre(form.MemoUp);
  press(up.X, up.Y);
  handler.KeyPress('y');
  EXPECT_NE(form.Memo->Content().find('y'), std::string::npos);

  // Another window's widget keeps the keyboard while the flower window shows.
  widget_test::TestForm other;
  other.SetBounds(0, 0, 50, 50);
  other.Visible = true;
  handler.AddForm(&other);
  handler.SetActive(&other);
  frame();
  EXPECT_EQ(handler.Active, &other);
  handler.RemoveForm(&other);
}

// The row under the mouse is lit over the whole row, past its text, while
// a press takes only the text.
TEST_F(FlowerTest, APhraseRowIsLitPastItsText) {
  OpenGiveFlowerForm(37001);
  Trf_GiveFlowerForm& form = *PetsView().GiveFlowerForm();
  form.ToggleList();
  ASSERT_NE(form.PhraseList, nullptr);
  Trf_ListBoxForm& list = *form.PhraseList;
  // The second row's text, and a point 4 pixels past its end.
  const std::string second = list.Entries[1].substr(0, Trf_ListBoxForm::kShownBytes);
  const auto pastText = static_cast<int32_t>(20 + 12 * second.size() + 4);
  ASSERT_LT(pastText, 633);
  const struct {
    const char* where;
    int32_t x, y;
    bool lit;
  } cases[] = {{"left margin", 12, 30, true},
               {"past the text", pastText, 30, true},
               {"past the row's end", 640, 30, false},
               {"above the rows", 200, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    handler.MouseX = list.Left + c.x;
    handler.MouseY = list.Top + c.y;
    canvas.calls.clear();
    list.Paint();
    int32_t colour = -1;
    for (const widget_test::Call& call : canvas.calls)
      if (call.what == "text" && call.text == second) colour = call.textColor;
    EXPECT_EQ(colour, c.lit ? 0x07E0 : 0xF800);
  }
  EXPECT_EQ(list.EntryAt(list.Left + pastText, list.Top + 30), -1);  // no press there
}

TEST_F(FlowerTest, LanternThemeIsPaddedAndTheEchoFitsTheWish) {
  struct Case {
    std::string theme;
    std::string themeBytes;
  } cases[] = {
      {"", "20 20 20 20 20 20 20 20"},
      {"abcd", "61 62 63 64 20 20 20 20"},
      {"abcdefg", "61 62 63 64 65 66 67 20"},
      {"abcdefgh", "61 62 63 64 65 66 67 68"},
  };
  for (const Case& c : cases) {
    sent.clear();
    OpenAirLightForm(38001);
    ASSERT_NE(PetsView().AirLightForm(), nullptr);
    PetsView().AirLightForm()->ThemeEditor->SetText(c.theme);
    PetsView().AirLightForm()->Memo->SetText("  make a wish \r");
    PetsView().AirLightForm()->NameAnswer(true, "Pal");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(test_support::Hex(sent[0]), "98 01 F5 01 00 00 71 94 " + c.themeBytes);
    std::string wish("\x02\x0D\x00\xF5\x01\x00\x00", 7);
    wish += "make a wish";
    EXPECT_EQ(sent[1], wish);
    EXPECT_EQ(LastLine(), "<愿>me: Pal,make a wish");
  }

  // A silent lantern to oneself, picked on the map.
  sent.clear();
  OpenAirLightForm(38001);
  PetsView().AirLightForm()->PickOnMap();
  PetsView().AirLightForm()->MapPick();
  EXPECT_EQ(Notes().back(), "赠送天灯请点选玩家");
  EXPECT_TRUE(sent.empty());
  handler.Hover = men.OwnMan;
  PetsView().AirLightForm()->MapPick();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string("\x02\x0D\x00\xD2\x04\x00\x00", 7));
  EXPECT_EQ(LastLine(), "<愿>你默然不语地送了一个天灯给自己");
  handler.Hover = &pal;
  PetsView().AirLightForm()->MapPick();
  EXPECT_EQ(LastLine(), "<愿>你默然不语地送了一个天灯给Pal");

  PetsView().AirLightForm()->NameAnswer(true, "Nobody");
  EXPECT_EQ(Notes().back(), "无此玩家或玩家未上线，所以无法送天灯");
}

TEST_F(FlowerTest, LanternPicksFillTheThemeAndTheWish) {
  OpenAirLightForm(38001);
  Trf_AirLightForm& form = *PetsView().AirLightForm();
  form.ToggleThemeList();
  ASSERT_NE(form.ThemeList, nullptr);
  EXPECT_EQ(form.ThemeList->Entries.size(), gamedata::SkyLanternThemes.size());
  form.ThemeList->OnPick(0, 2);
  EXPECT_EQ(form.ThemeEditor->Text, gamedata::SkyLanternThemes[2]);
  EXPECT_EQ(form.ThemeLabel->Caption, gamedata::SkyLanternThemes[2]);
  EXPECT_EQ(form.ThemeListShown, 0);

  size_t longest = 0;
  for (size_t i = 0; i < gamedata::SkyLanternWishes.size(); ++i)
    if (gamedata::SkyLanternWishes[i].size() > gamedata::SkyLanternWishes[longest].size()) longest = i;
  const std::string wish(gamedata::SkyLanternWishes[longest]);
  form.ToggleWishList();
  EXPECT_EQ(form.WishList->Entries[longest], wish.substr(0, 56));
  form.WishList->OnPick(1, static_cast<int32_t>(longest));
  EXPECT_EQ(form.WishLabel->Caption, wish.substr(0, 56));
  EXPECT_EQ(form.BuildWish(), wish);

  // Every use starts afresh.
  OpenAirLightForm(38002);
  EXPECT_TRUE(form.ThemeEditor->Text.empty());
  EXPECT_EQ(form.ItemId, 38002);
  EXPECT_EQ(form.ThemeLabel->Caption, "主题范例");
}

}  // namespace flowers_test
