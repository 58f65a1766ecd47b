// Kit pictures of feature windows that the shared kits do not cover. A
// background has the window's size; a button strip holds the normal and the
// pressed face side by side (twice the button's width); a simplified-mode
// form ("s") has the size of its pair.
#include "gendata/pictures_kits.h"

namespace gendata {

const std::vector<KitPicture>& FeatureWindowKitPictures() {
  using K = KitKind;
  static const std::vector<KitPicture> pictures = {
      // The service window's two boards (small and full) and the gauge of
      // its elixirs and of the inlay window's levels (empty and lit
      // 19 x 20 faces); the inlay window's stone board.
      {"Back001", 480, 133, K::Panel, 1, ""},     {"Back002", 523, 458, K::Panel, 1, ""},
      {"Suit002", 38, 20, K::Button, 2, ""},      {"Suit001", 402, 500, K::Panel, 1, ""},
      // The children's menu buttons (normal and highlighted faces of 93 x 42)
      // and the tab strip of the children's and the sect's pages.
      {"Child01", 186, 42, K::Button, 2, ""},     {"Life01", 323, 34, K::Plate, 1, ""},
      // The ticket office: its board, the arrows of its lists and its buy
      // button.
      {"ctg001", 738, 351, K::Panel, 1, ""},      {"ctg001s", 738, 351, K::Panel, 1, ""},
      {"Ctg003", 50, 25, K::Down, 2, ""},         {"Ctg004", 194, 30, K::Button, 2, "购买"},
      // The poke board: its face, the counters' label and a poked cell's mark.
      {"HaPoke1", 680, 520, K::Panel, 1, ""},
      {"HaPoke2", 200, 40, K::Plate, 1, ""},      {"HaPoke2s", 200, 40, K::Plate, 1, ""},
      {"HaPoke6", 14, 14, K::Thumb, 1, ""},       {"HaPoke6s", 14, 14, K::Thumb, 1, ""},
      // The slot machines: the board, the lever (five frames of 49 x 257)
      // and their bonus forms; the ring machine's take, right and left
      // buttons (two faces of 92 x 41), spin button, light, marker and
      // prize plate; the online machine's board, spin button, light, the
      // spinning face and the collect face.
      {"Laba01", 622, 450, K::Panel, 1, ""},      {"Laba01n", 622, 450, K::Panel, 1, ""},
      {"Laba02", 245, 257, K::Button, 5, ""},     {"Laba02n", 245, 257, K::Button, 5, ""},
      {"LabaB1", 184, 41, K::Button, 2, "领取"},  {"LabaB2", 184, 41, K::Button, 2, "右"},
      {"LabaB3", 184, 41, K::Button, 2, "左"},    {"LabaB4", 80, 40, K::Button, 2, "转"},
      {"LabaB5", 44, 44, K::Outline, 1, ""},      {"LabaB6", 12, 12, K::Thumb, 1, ""},
      {"LabaB8", 326, 60, K::Plate, 1, ""},
      {"trbox03", 313, 264, K::Panel, 1, ""},     {"trbox04", 48, 24, K::Button, 2, "转"},
      {"trbox05", 40, 40, K::Outline, 1, ""},     {"trbox06", 70, 30, K::Button, 1, "转动中"},
      {"trbox07", 70, 30, K::Button, 1, "领取"},
      {"trbox01", 166, 139, K::Paper, 1, ""},     {"trbox02", 166, 139, K::Plate, 1, ""},
      {"flw001", 200, 100, K::Panel, 1, ""},
      // The stone maker's board.
      {"MDan1", 516, 326, K::Panel, 1, ""},
      // The shark room: the care window's board, the feeding picture, the
      // list arrows and the ready button's two blinking faces.
      {"PyaF005", 534, 420, K::Panel, 1, ""},     {"PyaSF1", 120, 90, K::Paper, 1, ""},
      {"PyaB017U", 36, 20, K::Up, 2, ""},         {"PyaB017D", 36, 20, K::Down, 2, ""},
      {"PyaCk1", 160, 30, K::Button, 2, "准备"},  {"PyaCk1s", 160, 30, K::Button, 2, "准备"},
      {"PyaCk2", 160, 30, K::Button, 2, "准备"},  {"PyaCk2s", 160, 30, K::Button, 2, "准备"},
      // The battle's talk frame along the foot of the screen.
      {"TalkWin1", 800, 140, K::Panel, 1, ""},
      // The join question of an organisation and its notice.
      {"org017", 610, 450, K::Panel, 1, ""},      {"org017s", 610, 450, K::Panel, 1, ""},
      {"org018", 118, 28, K::Button, 2, "同意"},  {"org018s", 118, 28, K::Button, 2, "同意"},
      {"org019", 118, 28, K::Button, 2, "拒绝"},  {"org019s", 118, 28, K::Button, 2, "拒绝"},
      {"org031", 469, 370, K::Panel, 1, ""},      {"add025s", 469, 370, K::Panel, 1, ""},
      // The organisation's rule and rank windows: their buttons, the rank
      // editor's board and the badge.
      {"org002", 296, 28, K::Button, 2, "查看职位"}, {"org002s", 296, 28, K::Button, 2, "查看职位"},
      {"org003", 296, 28, K::Button, 2, "修改规章"}, {"org003s", 296, 28, K::Button, 2, "修改规章"},
      {"org005", 296, 28, K::Button, 2, "查看规章"}, {"org005s", 296, 28, K::Button, 2, "查看规章"},
      {"org006", 296, 28, K::Button, 2, "修改职位"}, {"org006s", 296, 28, K::Button, 2, "修改职位"},
      {"org012", 352, 160, K::Panel, 1, ""},      {"org012s", 352, 160, K::Panel, 1, ""},
      {"org013", 352, 160, K::Panel, 1, ""},      {"org013s", 352, 160, K::Panel, 1, ""},
      {"myteam07", 60, 60, K::Plate, 1, ""},      {"myteam08", 60, 60, K::Plate, 1, ""},
      // The sect rules: a rule's button, the title plates and the footer.
      {"org014", 96, 20, K::Button, 2, ""},
      {"myteam03", 200, 40, K::Title, 1, "门派规章"}, {"myteam04", 200, 40, K::Title, 1, "门派规章"},
      {"myteam05", 300, 30, K::Plate, 1, ""},
      // The mail windows: boards, heading, thumb, footer and buttons.
      {"bok006", 274, 315, K::Panel, 1, ""},      {"bok006s", 274, 315, K::Panel, 1, ""},
      {"bok015", 323, 186, K::Panel, 1, ""},      {"bok015s", 323, 186, K::Panel, 1, ""},
      {"bok008", 80, 52, K::Title, 1, "信件"},    {"bok008s", 80, 52, K::Title, 1, "信件"},
      {"bok005", 12, 12, K::Thumb, 1, ""},        {"rea002", 240, 40, K::Paper, 1, ""},
      {"bok009", 96, 20, K::Button, 2, "回信"},   {"bok009s", 96, 20, K::Button, 2, "回信"},
      {"bok011", 96, 20, K::Button, 2, "写信"},   {"bok011s", 96, 20, K::Button, 2, "写信"},
      // The pet face-off, the weapon choice, the trade window and the
      // player trade's money button.
      {"cfc001", 410, 476, K::Panel, 1, ""},      {"child02", 290, 340, K::Panel, 1, ""},
      {"frm005", 549, 433, K::Panel, 1, ""},      {"frm005s", 549, 433, K::Panel, 1, ""},
      {"sil001", 76, 23, K::Button, 2, "金"},     {"sil001s", 76, 23, K::Button, 2, "金"},
      // The prize window: board, confirm and cancel buttons and arrows.
      {"gif001", 511, 413, K::Panel, 1, ""},      {"gif001s", 511, 413, K::Panel, 1, ""},
      {"gif002", 194, 30, K::Button, 2, "确定"},  {"gif003", 194, 30, K::Button, 2, "取消"},
      {"gif004", 32, 18, K::Up, 2, ""},           {"gif005", 32, 18, K::Down, 2, ""},
      // The alchemy furnace's refine button.
      {"gstove4", 180, 40, K::Button, 2, "炼制"}, {"gstove4s", 180, 40, K::Button, 2, "炼制"},
      // The bank book and the player box.
      {"home14", 527, 401, K::Panel, 1, ""},      {"home15", 619, 418, K::Panel, 1, ""},
      // The art teaching window: board, list arrows and thumb.
      {"lrn004", 735, 407, K::Panel, 1, ""},      {"lrn004s", 735, 407, K::Panel, 1, ""},
      {"lrn001", 36, 20, K::Up, 2, ""},           {"lrn002", 36, 20, K::Down, 2, ""},
      {"lrn003", 24, 20, K::Thumb, 1, ""},
      // The master's teaching window: the plate of the master's sect and
      // its simplified-mode trim.
      {"teach02", 160, 32, K::Plate, 1, ""},      {"teach02s", 146, 22, K::Outline, 1, ""},
      // The flower and sky-lantern windows, their buttons and arrows, and
      // the phrase list.
      {"lvr001", 613, 237, K::Panel, 1, ""},      {"lvr001s", 613, 237, K::Panel, 1, ""},
      {"lvr002", 180, 25, K::Button, 2, "地图"},  {"lvr002s", 180, 25, K::Button, 2, "地图"},
      {"lvr003", 180, 25, K::Button, 2, "输入"},  {"lvr003s", 180, 25, K::Button, 2, "输入"},
      {"lvr004", 26, 13, K::Up, 2, ""},           {"lvr005", 26, 13, K::Down, 2, ""},
      {"lvr007", 452, 95, K::Panel, 1, ""},
      {"lvr008", 24, 12, K::Up, 2, ""},           {"lvr009", 24, 12, K::Down, 2, ""},
      {"tnd001", 640, 300, K::Panel, 1, ""},      {"tnd001s", 640, 300, K::Panel, 1, ""},
      {"tnd001s1", 160, 30, K::Plate, 1, ""},     {"tnd001s2", 200, 24, K::Plate, 1, ""},
      {"tnd002", 26, 12, K::Up, 2, ""},           {"tnd003", 26, 12, K::Down, 2, ""},
      {"tnd004", 32, 18, K::Down, 2, ""},
      // The wedding windows: gift list, booking, proposal and invitation.
      {"mag001", 567, 448, K::Panel, 1, ""},      {"mag001s", 567, 448, K::Panel, 1, ""},
      {"mag002", 739, 370, K::Panel, 1, ""},      {"mag002s", 739, 370, K::Panel, 1, ""},
      {"mag008", 352, 255, K::Panel, 1, ""},
      {"mag011", 504, 261, K::Panel, 1, ""},      {"mag011s", 504, 261, K::Panel, 1, ""},
      // The repair box's board and candidate list; the grill's board.
      {"market02", 640, 414, K::Panel, 1, ""},    {"market04", 440, 280, K::Paper, 1, ""},
      {"merc08", 392, 200, K::Panel, 1, ""},
      // The skill repair's grids.
      {"advskl02", 162, 84, K::Paper, 1, ""},     {"advskl03", 168, 126, K::Paper, 1, ""},
      // The pet trade and the pet bank: boards, page arrows, the items
      // button, the weight column, the money icon and the load field; the
      // errand icons (22 x 22, a column per errand, simplified row below)
      // and the errand window's board.
      {"pad012", 536, 425, K::Panel, 1, ""},
      {"pad013", 42, 17, K::Up, 2, ""},           {"pad014", 42, 17, K::Down, 2, ""},
      {"pad23", 48, 38, K::Button, 2, "物"},
      {"seaf05", 17, 217, K::Track, 1, ""},       {"pad023", 240, 40, K::Plate, 1, ""},
      {"pad024", 24, 32, K::Plate, 1, ""},        {"seaf18", 130, 26, K::Editor, 1, ""},
      {"seaf19", 130, 26, K::Editor, 1, ""},
      {"pad026", 132, 44, K::Plate, 1, ""},       {"pad027", 469, 465, K::Panel, 1, ""},
      // The celebration's small pictures (strips of five 36 x 36 cells), the
      // radar's arrows (41 x 41, one a direction), the ship's timer frames,
      // a cannon ball and the mark over a boat's name.
      {"qmbd001", 180, 36, K::Button, 5, ""},     {"qmbd002", 180, 36, K::Button, 5, ""},
      {"radar01", 328, 41, K::Up, 8, ""},
      {"tbr001", 120, 12, K::Track, 1, ""},       {"tbr002", 120, 12, K::Thumb, 1, ""},
      {"seaf64", 16, 16, K::Thumb, 1, ""},        {"seaf78", 28, 28, K::Plate, 1, ""},
      {"snowball", 16, 16, K::Thumb, 1, ""},
      // The radar's board and its buttons' disabled looks.
      {"radar", 101, 102, K::Panel, 1, ""},
      {"UnApp", 40, 20, K::Plate, 1, ""},         {"UnCan", 40, 20, K::Plate, 1, ""},
      {"AppRes", 80, 20, K::Button, 2, "申请"},   {"AppRes_s", 80, 20, K::Button, 2, "申请"},
      {"CanSer", 80, 20, K::Button, 2, "取消"},   {"CanSer_s", 80, 20, K::Button, 2, "取消"},
      // The trade window's training point and coin buttons.
      {"TrainP", 152, 23, K::Button, 2, "修炼点"}, {"TrainP_s", 152, 23, K::Button, 2, "修炼点"},
      {"Pya_Coin", 152, 23, K::Button, 2, "游戏币"}, {"Pya_Coins", 152, 23, K::Button, 2, "游戏币"},
      // The sect rules' two tabs; the organisation windows' arrows and
      // page buttons.
      {"myteam01", 296, 28, K::Button, 2, "门规"}, {"myteam02", 296, 28, K::Button, 2, "门规"},
      {"myteam09", 296, 28, K::Button, 2, "惩罚"}, {"myteam10", 296, 28, K::Button, 2, "惩罚"},
      {"org010", 32, 20, K::Down, 2, ""},
      {"org020", 24, 12, K::Up, 2, ""},           {"org021", 24, 12, K::Down, 2, ""},
      {"org032", 72, 20, K::Button, 2, "上页"},   {"org033", 72, 20, K::Button, 2, "下页"},
      // The notice ticker's strip, the ring machine's
      // board, the trade window's number box, the river game's go button in
      // simplified mode, the furnace.
      {"GamePost", 270, 34, K::Paper, 1, ""},
      {"LabaForm", 522, 480, K::Panel, 1, ""},    {"NumBx", 100, 24, K::Editor, 1, ""},
      {"RPBtns", 80, 30, K::Button, 1, "过河"},   {"gstove", 210, 236, K::Plate, 1, ""},
      // The big slot machine's frame and light mark, the treasure box's two
      // faces (166 x 139 each), the month card's reset and submit buttons,
      // the first organisation's mark.
      {"m10_002", 720, 600, K::Outline, 1, ""},   {"m10_015", 120, 120, K::Outline, 1, ""},
      {"m10_016", 332, 139, K::Button, 2, ""},
      {"m10_001", 720, 600, K::Panel, 1, ""},     {"m10_017", 720, 600, K::Panel, 1, ""},
      // The stone maker's start button; the art pop-up's board (the battle
      // bar's archive holds one of its own); the skill of the third maps'
      // heroes that has a picture of its own.
      {"MDanB", 224, 36, K::Button, 2, "开始"},   {"MDanB_s", 224, 36, K::Button, 2, "开始"},
      {"cwugon29", 200, 240, K::Panel, 1, ""},    {"Dota3_00", 36, 36, K::Plate, 1, ""},
      {"m9_001", 96, 20, K::Button, 2, "重置"},   {"m9_002", 96, 20, K::Button, 2, "提交"},
      {"org1st", 120, 20, K::Title, 1, "天下第一帮"},
  };
  return pictures;
}

}  // namespace gendata
