#include "kits_gallery/gallery.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/kits/b_animation.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/kits/b_jpganim.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_canvas.h"
#include "base/qm_frameclock.h"

namespace kitsgallery {

std::vector<std::string> DataFamilies() { return {"pictures_menu", "pictures_kits", "fonts"}; }

void WriteData(const std::string& root) {
  for (const std::string& family : DataFamilies()) gendata::GenerateFamilies(root, family);
}

namespace {

// A plain window of the look's wood colour with a caption line.
class Panel : public Tqm_Form {
 public:
  Panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    Enabled = true;
    SetBounds(x, y, w, h);
  }
  void Paint() override {
    Tqm_WidgetCanvas& canvas = WidgetCanvas();
    canvas.FillRect(TRect{Left, Top, Left + Width, Top + Height}, 0x2104);
    canvas.FillRect(TRect{Left + 1, Top + 1, Left + Width - 1, Top + Height - 1}, 0x6204);
  }
  void Draw(Tqm_MenuHandler& handler) override {
    if (!Visible) return;
    Paint();
    HoverIfInside(handler, ScreenRect());
    DrawChildren(handler);
    if (AfterChildren) AfterChildren();
  }
  std::function<void()> AfterChildren;
};

}  // namespace

struct Gallery::State {
  Tqm_MenuHandler* handler = nullptr;
  // The data globals as they were.
  std::string share;
  uint16_t fontSet = 0;
  Tqm_Chinese* font = nullptr;
  std::unique_ptr<Tqm_CachePicDB> picDB;
  std::unique_ptr<Tqm_Chinese> ownFont;

  Panel* listWindow = nullptr;
  Panel* pyaWindow = nullptr;
  std::unique_ptr<TPya_Scroll> scroll;
  std::unique_ptr<TB_SGameMsgForm> box;
  std::unique_ptr<TB_SGameBtn> gameButton;
  std::unique_ptr<TB_SGameLabel> label;
  TB_Timer timer;
  std::unique_ptr<TPya_Ani> ani;
  Panel* animWindow = nullptr;
  TB_Animation* walker = nullptr;
  bool ownSelect = false;
};

Gallery::Gallery(const std::string& root, Tqm_MenuHandler& handler) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.handler = &handler;
  s.share = ShareFolder;
  s.fontSet = FontSet;
  s.font = ChineseFont;
  s.picDB = std::move(PicDB);
  ShareFolder = root + "/";
  FontSet = 0;  // the simplified set
  LoadFontData();
  SetupGlyphCaches(2);
  s.ownFont = std::make_unique<Tqm_Chinese>();
  ChineseFont = s.ownFont.get();
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  Tqm_WidgetCanvas& canvas = WidgetCanvas();

  // The list box on its window, some rows selected and coloured.
  s.listWindow = new Panel(10, 10, 263, 312);
  TB_ListBox* list = new TB_ListBox(s.listWindow);
  list->SetPosition(0, 0);
  list->SelectMode = 1;
  list->HoverHighlight = true;
  const char* const names[] = {"青龙堂", "白虎堂", "朱雀堂", "玄武堂", "天机阁", "聚贤庄", "落霞坞",
                               "听雨轩", "观星台", "藏经阁", "铸剑庐", "百草园"};
  for (int i = 0; i < 24; ++i) {
    const int32_t row = list->AddItem(std::string(names[i % 12]) + " " + std::to_string(100 + i * 7) + "号");
    if (i % 5 == 1) list->SetRowColor(row, 0xF800);
  }
  list->SetTopRow(2);
  list->Rows[3].Selected = list->Rows[6].Selected = true;
  handler.AddForm(s.listWindow);
  handler.ShowForm(s.listWindow, true);

  // The choose form with its list dropped down.
  OpenChooseForm();
  ChooseForm->Show("选择门派", nullptr);
  for (int i = 0; i < 12; ++i) ChooseForm->AddChoice(names[i]);
  ChooseForm->SetBounds(285, 10, 254, 240);
  TB_SelectForm* drop = ChooseForm->Combo->List;
  drop->SetLeft(drop->Left - 15);
  drop->SetTop(drop->Top - 160);
  drop->SelectIndex(2);
  drop->ScrollDown();
  ChooseForm->Combo->ToggleList();

  // The Pya controls: text buttons, a show bar and a paged scroll bar.
  s.pyaWindow = new Panel(560, 165, 230, 140);
  for (int i = 0; i < 3; ++i) {
    TPya_StrBtn* b = new TPya_StrBtn(s.pyaWindow);
    b->SetBounds(10, 10 + 26 * i, 120, 24);
    b->Index = static_cast<uint8_t>(i);
    b->SetText(i == 0 ? "商城" : i == 1 ? "鲨鱼" : "镶嵌", i == 2 ? 1 : 0, 0);
    b->Selected = i == 1;
  }
  TPya_ShowBar* bar = new TPya_ShowBar(s.pyaWindow, canvas.FindPicture("yes003"));
  bar->SetBounds(10, 90, 150, 40);
  bar->SetText("公告栏");
  s.scroll = std::make_unique<TPya_Scroll>(s.pyaWindow, 1);
  s.scroll->SetLayout(200, 5, 12, 130);
  s.scroll->SetPageSize(4);
  s.scroll->SetMax(6);
  s.scroll->ScrollDown();
  s.scroll->ScrollDown();
  TPya_Scroll* scroll = s.scroll.get();
  s.pyaWindow->AfterChildren = [scroll] { scroll->PaintTrack(); };
  handler.AddForm(s.pyaWindow);
  handler.ShowForm(s.pyaWindow, true);

  // The choice list, its second entry under the mouse.
  if (!PyaSelectForm) {
    PyaSelectForm = new TPya_SelectForm();
    s.ownSelect = true;
  }
  PyaSelectForm->SetBounds(10, 335, 194, 195);
  handler.AddForm(PyaSelectForm);
  PyaSelectForm->Open({"请选择", "参加比赛", "观看比赛并为自己喜欢的鲨鱼加油助威", "离开"}, nullptr);

  OpenAnimation();

  // The hint, shown with the mouse at the lower right corner.
  handler.SetMousePos(790, 590);
  ShowPyaHint({"欢迎光临商城", "本周新品：", "  青龙剑 九折", "  白虎甲 八折", "活动时间：每日十二时至十四时"});

  // A path animation of an arrow strip along the animation window's foot.
  s.animWindow = new Panel(215, 540, 260, 50);
  s.walker = new TB_Animation(s.animWindow);
  s.walker->Width = 12;
  s.walker->Height = 12;
  s.walker->SetAnimation(1, 2, {canvas.FindPicture("scr007")}, 200);
  s.walker->Loop = true;
  s.walker->StartAnimating();
  s.walker->SetX(5);
  s.walker->SetY(20);
  s.walker->SetSpeed(60);
  s.walker->SetPath({{240, 20}, {5, 20}});
  s.walker->StartMoving();
  handler.AddForm(s.animWindow);
  handler.ShowForm(s.animWindow, true);

  // The light objects: a message box, a game button, a blinking label, a clock.
  s.box = std::make_unique<TB_SGameMsgForm>();
  s.box->Left = 560;
  s.box->Top = 10;
  s.box->ShowText("对方请求和棋，是否同意？", 1, 0, nullptr);
  s.gameButton = std::make_unique<TB_SGameBtn>(nullptr, "yes001");
  s.gameButton->SetBounds(20, 545, 48, 20);
  s.label = std::make_unique<TB_SGameLabel>();
  s.label->SetBounds(80, 545, 120, 20);
  s.label->Text = "轮到你了";
  s.label->TextColor = 0xFFE0;
  s.label->SetBlink(true);
  s.timer.SetTime(0, 1, 30, 0);
  s.timer.SetRunning(true);
  s.ani = std::make_unique<TPya_Ani>(canvas.FindPicture("scr008"), 12, 12, 2, 1);
  s.ani->Start(20, 575, 250, 0);

  // The mouse rests on the choice list's second entry.
  handler.SetMousePos(10 + 97, 335 + 65);
}

Gallery::~Gallery() {
  State& s = *state_;
  Tqm_MenuHandler& handler = *s.handler;
  CloseJPGAnim();
  CloseChooseForm();
  handler.ResetForms();
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(s.listWindow), static_cast<Tqm_GrBasic*>(s.pyaWindow),
                         static_cast<Tqm_GrBasic*>(s.animWindow), static_cast<Tqm_GrBasic*>(PyaSelectForm),
                         static_cast<Tqm_GrBasic*>(PyaShowHint)})
    if (w) handler.RemoveForm(w);
  s.scroll.reset();
  delete s.listWindow;
  delete s.pyaWindow;
  delete s.animWindow;
  if (s.ownSelect) {
    delete PyaSelectForm;
    PyaSelectForm = nullptr;
  }
  delete PyaShowHint;
  PyaShowHint = nullptr;
  handler.SetModal(false, nullptr);
  PicDB = std::move(s.picDB);
  ChineseFont = s.font;
  FontSet = s.fontSet;
  ShareFolder = s.share;
}

void Gallery::OpenAnimation() {
  // The frame animation window, moved beside the choice list.
  OpenJPGAnim(0);
  JPGAnim->SetBounds(215, 335, 254, 194);
}

void Gallery::Frame(TDirectDrawSurface& target) {
  State& s = *state_;
  if (!JPGAnim) OpenAnimation();  // played out: again
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.Target = &target;
  target.Fill(0x3186);
  s.handler->HoverTransition();
  s.handler->DrawAll();
  s.timer.Tick();
  s.box->Draw(*s.handler);
  s.gameButton->Draw(*s.handler);
  s.label->Paint();
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d.%02d", s.timer.Minutes, s.timer.Seconds, s.timer.Hundredths);
  canvas.DrawText(0, 80, 570, 0, 0xFFFF, 0, 120, 15, clock, true);
  s.ani->Run();
  canvas.Target = nullptr;
}

}  // namespace kitsgallery
