// The battle field scene object of the game stage.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/qo_boatunit.h"
#include "battle/qo_myimage.h"
#include "battle/wex_kfeffects.h"
#include "graphics/mem8bit.h"
#include "scene/wex_scenehandle.h"

struct Human;
class TQo_Fight;
class Tqm_MemSur;
class Tqm_MrgFile;

class TQo {
 public:
  TQo() = default;
  TQo(TQo&&) = default;
  TQo& operator=(TQo&&) = default;
  virtual ~TQo() = default;
  // The battle screen's mouse input (qm_qo_input.cpp): handed to the
  // battle object; a click is no command while a hot key's skill waits.
  virtual void BattleMouseDown(int32_t x, int32_t y, uint8_t button);
  virtual void BattleMouseUp(int32_t x, int32_t y, uint8_t button);
  virtual void BattleMouseMove(int32_t x, int32_t y);
  // Opens the hire list when the own mercenary stands on the cell under the mouse.
  virtual void BattleDblClick();
  // ---- the top band, the victory summary and the test overlay (qm_qo_info.cpp) ----
  struct InfoText {
    int32_t X = 0, Y = 0;
    std::string Text;
    uint16_t Colour = 0;
  };
  // One frame of a picture of the formation panel: frame Frame of
  // Twelve[Picture], Width x Height, at (X, Y).
  struct InfoFrame {
    int32_t Picture = 0;
    int32_t Frame = 0, Width = 0, Height = 0;
    int32_t X = 0, Y = 0;
  };
  struct BattleInfoView {
    bool HoverBar = false;      // the band's bar under the mouse
    bool SummaryPanel = false;  // the victory summary's panel
    std::vector<InfoFrame> Formation;  // the own formation panel, in drawing order
    std::vector<InfoText> Texts;
  };
  // What the top band (at 300, 5), the victory summary and the test
  // overlay show this frame. Once the 15 seconds after a decided outcome
  // have run out it runs the outcome rules (and their report) on every
  // frame.
  BattleInfoView ComposeBattleInfo();
  // Draws them onto the work picture (the frame's info step).
  void DrawBattleInfo(Tqm_MemSur& screen);
  // ---- the command bar and the command menu (qm_qo_panels.cpp) ---------------------------
  // Drawn after the windows while the battle screen shows: opens the
  // player's command phase when a turn has begun, then the bar and the menu.
  void DrawBattlePanels(Tqm_MemSur& screen);
  // One icon of the bar: the picture, its frame (left, top, width, height)
  // or no icon (picture null).
  struct BarIcon {
    TMyImage* Picture = nullptr;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  };
  BarIcon CommandIcon(int32_t command, bool pointed, bool simplified);
  void DrawCommandBar(Tqm_MemSur& screen);
  // The open menu's entries: text, colours and whether it may be chosen.
  struct MenuLine {
    std::string Text;
    uint16_t Normal = 0xFFE0, Pointed = 0xFFFF;
    bool Selectable = true;
  };
  std::vector<MenuLine> CommandMenuLines();
  void DrawCommandMenu(Tqm_MemSur& screen);
  // ---- the battle talk window (qm_qo_talk.cpp) ------------------------------------------
  // The line of a scripted battle talk that shows while the talk has hidden
  // the control panel: the speaker's portrait, name and words.
  enum class TalkPortrait : uint8_t { OwnFace, OwnFigure, NpcFace, NpcFigure };
  struct TalkView {
    bool Shown = false;
    TalkPortrait Portrait = TalkPortrait::OwnFace;
    int32_t FaceNumber = 0;  // OwnFace: the face 1..16 of the portrait table; NpcFace: picture "f" + number
    uint8_t Sex = 1;         // OwnFace: 1 or 2
    int32_t Figure = 0;      // OwnFigure, NpcFigure
    std::array<uint16_t, 3> Looks{};  // OwnFigure: the visible equipment
    std::string Name;        // with its colon, at most 21 bytes
    std::string Text;
    int32_t TextX = 220;
  };
  TalkView ComposeBattleTalk() const;
  // Draws the window over the frame about to be shown (the frame's talk step).
  void DrawBattleTalk();

  // The title of an event countdown's kind (empty for an unknown kind).
  static std::string EventCountdownTitle(uint8_t kind);

  // Too little memory to start a battle: never while a battle runs;
  // otherwise when the free physical memory and the free swap together are
  // below 4,000,000 bytes. Map events stop at a fight while it holds.
  static bool MemoryNotEnough();

  // Reply slots of request 0x96, one per sub-code 0..10.
  std::array<uint32_t, 11> ArtsValues{};
  // The sub-code of the last self-made arts message (0xB6) and the nine
  // flags its sub-code 1 sets.
  uint8_t ArtsState = 0;
  std::array<uint8_t, 9> ArtsFlags{};

  // The battle screen's keys. The key-down flag (1 for Shift+A) changes
  // nothing; Ctrl+F1..F12 puts a skill of the martial-skill panel in hand.
  void BattleKeyDown(uint16_t key, uint8_t flag);
  void BattleKeyUp(uint16_t key);
  void BattleKeyPress() {}
  void BattleHotkeyAssign(uint16_t key);
  // Steps of BattleKeyDown: a Ctrl letter's command, then the id entry of
  // a privileged viewer (Ctrl+Z asks for the id of the fighter to watch).
  void CommandHotkey(uint16_t key);
  void EnterWatchedFighterId(uint16_t key);
  // The developer characters are the test characters: their test keys
  // (Insert, Pause) work, they see behind the battle screen (the privileged
  // viewers), their internal-power menu has two more entries and the cells
  // show their coordinates.
  static bool IsDeveloperChar(int32_t id);

  // ---- the battle (qm_qo_battle.cpp) ------------------------------------------------------
  // The battle number: the first two bytes of the battle start.
  uint16_t BattleNumber = 0;
  // The Npcs slots of the four gate fighters of the world-map battles (-1 none).
  std::array<int32_t, 4> GateSlots{-1, -1, -1, -1};
  // When the team battle's effects 5, 6, 7, 8, 11 and 12 last started (ms).
  std::array<uint32_t, 6> EffectTimes{};
  // The headquarters core's corner as last seen, how often it was seen (at
  // most 2) and whether it is found (the search then stops).
  uint16_t CoreCol = 0, CoreRow = 0;
  uint8_t CoreSightings = 0, CoreFound = 0;
  // Set while the battle talk runs: the view scrolling holds still.
  uint8_t TalkPause = 0;
  // The 256 by 256 random table of the battle (row first); all zero until
  // one is given.
  uint8_t RandomTable(int32_t row, int32_t col) const;
  void SetRandomTable(std::vector<uint8_t> table);
  // Creates the battle object when none exists (a running one is reused) and
  // sets the fields the start owns; SideCapacity by the starting battle's
  // mode and map. False when the object could not be made: no battle then.
  bool StartBattle(uint8_t mode, int32_t map);
  // The event scores the control panel shows (escorted and killed
  // villagers, kills, the camps' scores) start from 0 in every battle.
  void ResetEventScores();
  // A new battle: battle id, side flag (0 or 1), and the battle's bytes and
  // values as the battle start gives them.
  void SetupBattle(uint32_t battleId, uint8_t side, uint8_t b8, uint8_t b9, uint8_t mode, uint8_t b11, uint8_t b12,
                   int32_t map, uint32_t d, uint16_t e);
  // Joining a running battle (join id j).
  void SetupBattleJoin(uint32_t battleId, uint8_t zero, uint16_t join, uint32_t d, uint8_t b8, uint8_t rawSide,
                       int32_t map, uint8_t mode, uint8_t b11, uint8_t b12, uint8_t b9);
  // After the battle field's ground is loaded: the set-up by battle mode.
  void SetUpField();
  // The end of the battle: frees the battle object, the skill effects'
  // players and pictures and the per-battle pictures.
  void EndBattle();
  // ---- per-battle pictures and the memory check (qm_qo_start.cpp) -------------------------
  // The entry as a keyed picture; null when the archive lacks it (or it is
  // damaged, logged).
  static std::unique_ptr<Tqm_Mem8bit> LoadArchivePicture(Tqm_MrgFile& archive, const std::string& entry);
  // The head marks 1..7 ("Thirteen1s".. of pic\Thirteen.mrg), made anew for
  // every battle (the old ones freed).
  void LoadThirteenPictures();
  // The picture of a player's timed charge effect ("014", 14 cells of 150
  // by 150), looked up in the skill data's picture archives; made anew for
  // every battle, null when no archive has it.
  void LoadChargeEffectPicture();
  // Battle mode 19 and the battle maps 1736603 and 1739900: the war
  // pictures 31..62 of pic\twelve.mrg, the numbers 1..9 of pic\twelve2.mrg
  // and the marks 1..4 ("Quellanor1".. of pic\Quellanor.mrg) not yet made;
  // the names an archive lacks go on one warning line. Sets
  // War19PicturesTried.
  void LoadWar19Pictures();
  // The drawing's and the field set-up's load: LoadWar19Pictures while the
  // number picture 5 is not made, once a battle (a picture the data lacks
  // does not make every frame open the archives again).
  void LoadWar19PicturesOnce();
  // LoadWar19Pictures ran in this battle (cleared by StartBattle).
  bool War19PicturesTried = false;
  // Battle mode 19: the war pictures 31..62 ("twelve31".. of pic\twelve.mrg)
  // not yet made.
  void LoadTwelvePictures();
  // True (with " 所剩记忆体不足" in the message log when notify is 1) when
  // less than 4,000,000 bytes of memory are left; never during a battle.
  bool IsLowOnMemory(uint8_t notify);

  // ---- the battle field (qm_qo_field.cpp) -------------------------------------------------
  // The battle field must be prepared (set with the battle start), its data
  // is complete (set by the battle messages), the set-up's last step is due.
  uint8_t FieldPending = 0;
  // The fog drifting over this battle's field (MovingPic) is drawn after
  // each frame.
  uint8_t MovingPicOn = 0;
  // The fog of a battle of kind 14 on field 645600; any other battle has none.
  void StartMovingPic(uint8_t kind, int32_t field);
  uint8_t FieldReady = 0;
  uint8_t FinishPending = 0;
  // The layer 0..9 of the battle scene that forms the field.
  uint8_t FieldLayer = 0;
  // The battle field's event flag that code 50 sub-code 91 sets (1) and
  // clears (0), with or without a battle: 1 while the summit battle runs.
  // Battle mode 3 on maps 19002 and 19003 then takes its field from the
  // field scene, and the headquarters NPC's talk reads it as its talk mode.
  uint8_t EventFieldFlag = 0;
  // The war flags of headquarters 1..8 (entry 0 unused): set while that
  // headquarters' war is on.
  std::array<uint8_t, 9> HqWarFlags{};
  uint8_t PanelHidden = 0;
  // The battle scene's view byte: 6 keeps the test characters' NpcAiBlocked
  // clear.
  uint8_t ViewByte = 0;
  int32_t Camp1Score = 0, Camp2Score = 0;
  int32_t EnemiesAlive = 0;
  // The event count the control panel shows in the event battles (enemies
  // slain, torches picked up, trees left): the server's, kept from one
  // battle to the next and set with or without a battle.
  int32_t RemainingCount = 0;
  // The marked cells of the hero battles (code 169 sub-codes 25 and 26),
  // kept from one battle to the next and put into each new battle's cells:
  // entries 1..12 (entry 0 unused), kind (0 free, 40941 a marked cell), x
  // and y.
  struct FieldMark {
    int32_t Kind = 0;
    uint16_t X = 0, Y = 0;
  };
  std::array<FieldMark, 13> FieldMarks{};
  // The team battle's members (code 169 sub-code 207), entries 1..4 (entry
  // 0 unused): 1..3 the others, 4 the own player; the control panel shows
  // them.
  struct TeamEntry {
    int32_t PlayerId = 0;
    std::string Name;  // up to 16 bytes
    uint16_t Value = 0;
  };
  std::array<TeamEntry, 5> TeamEntries{};
  // The character is one of the three other members (entries 1..3).
  bool IsTeamMember(int32_t id) const;
  // The full path of a relative Windows-style name under the game's data
  // folder, where the battle tables are read and the button layouts kept.
  static std::string DataPath(const std::string& name);

  // Reads the random table from the file (FightDat\RandomTab.Dat under the
  // data folder when path is empty): whole 256-byte rows, the rest stay 0.
  // A missing file is written to the warning log; a read error too.
  void LoadRandomTab(const std::string& path = std::string());
  // The battle field script of battle mode 3: the entries named after the
  // battle field id in rol\Rol.mrg, rol\Tlk.mrg, rol\Sce.mrg, rol\Beh.mrg and
  // rol\Lim.mrg. A missing archive or entry loads nothing.
  void LoadFieldScript(int32_t fieldId);
  // The five loaders over an open archive and the entry name; each answers
  // whether the entry was there. A bad entry is logged and loads nothing.
  static bool LoadFieldRoles(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name);
  static bool LoadFieldTalk(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name);
  static bool LoadFieldBehaviour(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name);
  static bool LoadFieldLimits(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name);
  // The field's scene name and layer from a rol\Sce.mrg entry: the name is
  // at most 10 letters, digits or '_' and the layer 0..9; otherwise false
  // and why in error.
  static bool ReadFieldSceneEntry(std::string_view bytes, std::string& scene, uint8_t& layer, std::string& error);
  bool LoadFieldScene(Tqm_MrgFile& archive, const std::string& name);
  // Cuts the battle field from the loaded scene's layer FieldLayer: field
  // size, scene shift, grid size (at most 250) and the grid's cells. False
  // (logged) when the scene has no such layer.
  bool CutFieldFromScene();
  // Once per battle when the field is pending and its data ready: the field
  // by battle mode, the sides and the loading reports.
  void PrepareBattleField();
  void PlaceArenaField(int32_t map);
  // The elements of the battle scene's sorted layer (slots 0..199, as many
  // as the layer holds): position relative to the battle view, the number
  // in the picture's name (0 when it has none) and the picture's size; the
  // field areas of battle mode 8 are made of them.
  std::vector<Qo_BoatUnit::AreaElement> SceneAreaElements() const;
  // Element slot of the battle scene's sorted layer, seen from the battle
  // view's origin (the view and the scene shift): its offset, the number of
  // its picture's name mod 1000 (0 when the name has none) and the layer's
  // element count. False (all 0) without a scene or a battle.
  bool BattleElementInfo(int32_t slot, int32_t& dx, int32_t& dy, int32_t& number, int32_t& count) const;
  // How the siege battle (mode 8) shows an element of code c standing on
  // area slot `slot`: the part of its picture (variant) and the draw effect;
  // false when it is not drawn.
  static bool SiegeElementLook(const TQo_Fight& f, int32_t slot, int32_t code, uint8_t& variant, uint8_t& effect);
  void FinishBattleSetUp();
  // ---- the opening talk and the school lookups (qm_qo_talklines.cpp) ----------------------
  // The talk table of a battle of mode 6 (the schools of both sides) or
  // mode 9, before the field is cut.
  void PrepareTalkLines();
  // The text id of a school's speaker and the line it opens a battle with
  // against the same or another school (0 for no school of the game).
  static int32_t SchoolTalkId(int32_t school);
  static int32_t SchoolTalkLine(int32_t school, bool same);
  // The same for a fighter (an NPC by its NPC record index, a player on the
  // map by its id); 0 for a player not on the map.
  static int32_t FighterSchoolTalkId(int32_t fighterId, int32_t npcIndex);
  static int32_t FighterSchoolTalkLine(int32_t fighterId, int32_t npcIndex, bool same);
  // The server changed the own mercenary's mode: its behaviour anew.
  void ApplyMercenaryMode(uint8_t mode);
  // Every tick of the battle: prepares the field once, runs the battle's
  // frame step, finishes the set-up once; true when the battle is over.
  bool UpdateBattleScene();

  // ---- the battle screen (qo_fight_draw*.cpp) -------------------------------------------
  // The battle pictures (made by LoadBattlePictures, freed by
  // FreeBattlePictures) and the skill effects the battle tick plays.
  TBattlePictures Pictures;
  Wex_KFBattleEffects KFEffects;
  void LoadBattlePictures();
  void FreeBattlePictures();
  // The siege battle's set-up: the monster and effect sheets of
  // FightPic\FightM.mrg not yet made.
  void LoadExtraBattlePictures();
  // The game's start: the pictures are made when the first battle starts
  // (StartBattle), not before the first frame.
  void LoadBattlePicturesAtFirstBattle() { BattlePicturesPending = true; }
  bool BattlePicturesPending = false;
  // The animation clocks (frame-clock ms of their last step) and the frame
  // rows they step: Frame300 0..5 every 300 ms, Frame80A 0..10 and Frame80B
  // 0..28 every 80 ms.
  uint32_t Clock80Time = 0, Clock200Time = 0, Clock300Time = 0;
  uint8_t Frame300 = 0, Frame80A = 0, Frame80B = 0;
  // The frame row of the event targets' rank marks: 5..12 every 200 ms in
  // battle mode 14 on battle map 1713200.
  int32_t Map1713200Frame = 0, Map1713300Frame = 0;
  // The notice clock (the scene controller's notice flag ends 3000 ms after
  // it) and the mode-19 effect (it ends 20000 ms after War19EffectTime).
  uint32_t NoticeTime = 0, War19EffectTime = 0;
  uint8_t War19EffectOn = 0;
  // The crown of battle map 1713300: over kind 60718 (1) or 60719 (2), and
  // when it was set (qm_NowTime); it shows for six whole seconds.
  uint8_t CrownTarget = 0;
  uint32_t CrownTime = 0;
  // The visible elements of the battle scene's sorted layer, as the ground
  // drawing listed them this frame.
  std::vector<Wex_SceneHandle::SortedItem> BattleElementList;

  // One frame of the battle screen onto the work picture.
  void DrawFrame(Tqm_MemSur& screen);
  void DrawBattleGround(Tqm_MemSur& screen);
  void DrawBattleTopLayers(Tqm_MemSur& screen);
  // ---- the headquarters buildings on the field (qo_fight_draw_buildings.cpp) ----------------
  // The drawing origin that lays the headquarters layout's cells onto the
  // battle field's cells as the view stands.
  void BattleBuildingOrigin(int32_t& x, int32_t& y) const;
  // Battle modes 5 and 15: every collapsing standing building (effect flag
  // 2) drawn over the fighters with its collapse frame; after 20 frames it
  // is destroyed when its life is gone, and stops collapsing either way.
  void DrawBattleBuildings(Tqm_MemSur& screen);
  // The building's picture on its own cell, when that cell is usable and
  // open (it is looked for within three rows and columns of the building).
  void DrawBuildingCells(int32_t slot, Tqm_MemSur& screen);
  // Placed building n as the depth-sorted pass reaches it: nothing for a
  // core building; a ruin frame for a destroyed one; else its pictures with
  // the battle's highlight, and its life bar when it is clicked or Ctrl held.
  void DrawBattleObject(int32_t building, Tqm_MemSur& screen);
  // The cells' screen points of the frame and their marks, on the cell sheet.
  void DrawGridCells(TMyImage* sheet, Tqm_MemSur& screen);
  // The cursor frame on the cell under the mouse and the own cell's flash.
  void DrawCellCursor(TMyImage* sheet, Tqm_MemSur& screen);
  // Battle mode 14's event maps: the mark of the cell's entry-list entry.
  void DrawEventListMark(int32_t r, int32_t c, int32_t x, int32_t y, int32_t frame, Tqm_MemSur& screen);
  // Whether the control panel's pair tables mark the cell (battle maps
  // 211200, 211400 and 1713300 of battle mode 14).
  static bool IsPanelMarkedCell(const TQo_Fight& f, int32_t r, int32_t c);
  // The depth list of the frame, then everything on it in depth order.
  void BuildDepthList();
  void DrawDepthSorted(Tqm_MemSur& screen);
  void DrawSortedFighter(int32_t index, Tqm_MemSur& screen);
  // The status animation of a player fighter whose received effect codes call for one.
  void DrawStatusAnimation(Human& h, int32_t X, int32_t Y, Tqm_MemSur& screen);
  // A player's timed charge effect at its anchor (X, Y): its end (the own
  // character reports it) and its picture's next frame.
  void DrawChargeEffect(Human& h, bool ownCharacter, int32_t X, int32_t Y, Tqm_MemSur& screen);
  void DrawSortedObject(int32_t index, Tqm_MemSur& screen);
  // Battle mode 14's marked-cell maps: object n of the depth list, the
  // figure or the tree of its cell's entry in entry list 1.
  void DrawMarkedCellObject(int32_t object, Tqm_MemSur& screen);
  // The marked-cell maps' trees step in this frame (its clock a multiple of 3).
  uint8_t TreesAdvance = 0;
  // The body of display fighter i at its anchor (X, Y): mode 0 a player
  // figure, 1 an NPC; other modes draw nothing.
  void DrawMergedFighter(int32_t mode, int32_t i, int32_t X, int32_t Y, int32_t frame, int32_t direction,
                         Tqm_MemSur& screen);
  // The action shown for a proposed one, the tint code of a fighter (kind
  // 0 full, 1 the command arrows only, 2 the owner's statuses), and whether
  // a piece of visible equipment earns the aura.
  int32_t ResolveFighterAction(int32_t action, int32_t i) const;
  int32_t FighterTint(int32_t kind, int32_t i) const;
  static bool HasAuraEquipment(uint16_t code1, uint16_t code2, uint16_t code3);
  // One square frame row of a picture sheet (size x size) added onto the
  // screen with its top-left at (x, y), through the figure canvas.
  void DrawFrameAdditive(TMyImage& picture, int32_t row, int32_t size, int32_t x, int32_t y, Tqm_MemSur& screen);
  // The rank mark of an event target of the given state (2..4; others
  // none) over the fighter at (X, Y), in the frame row Map1713200Frame.
  void DrawTargetRankMark(uint8_t state, int32_t X, int32_t Y, Tqm_MemSur& screen);
  // Moves a sacred beast's figure by the level of its kind's record (kinds
  // 44003..44007, 41391..41393); any other kind, or a level outside 1..5,
  // stays where it is.
  static void SacredBeastShift(uint16_t kind, int32_t& X, int32_t& Y);
  // The battle tick: the fighters' and field items' action effects (the end
  // of an effect is reported to the server), then the animation clocks.
  // screen is null while the frame is not drawn.
  void BattleTick(Tqm_MemSur* screen);
  // The battle's update of a frame that is not drawn (the window inactive):
  // the battle tick without a screen, so that actions still land.
  void UpdateWithoutDrawing() { BattleTick(nullptr); }
  // The shot kind (5..8) of a gate or tower kind; 0 for a kind that does
  // not shoot.
  static uint8_t FieldItemEffectKind(uint16_t kind);
  // One frame of the effect of a side-1 (kind 1) or side-2 (kind 2) fighter
  // or a field item (kinds 5..8) in slot.
  void AdvanceFighterEffect(uint8_t kind, int32_t slot, int32_t sourceX, int32_t sourceY, int32_t targetX,
                            int32_t targetY, Tqm_MemSur* screen);
  // The blinking text colour and a camp's colour.
  uint16_t BlinkColour() const;
  uint16_t CampColour(uint8_t camp) const;

  // ---- the fighter overlays (qo_overlay*.cpp), field items and landmarks -------------------
  // The gain text over one player fighter: StartGainText sets it going
  // from step 0; the label pass raises it and ends it at step 25.
  uint8_t GainOn = 0, GainStep = 0;
  int32_t GainFighterId = 0;
  uint32_t GainStart = 0;
  std::string GainText;
  void StartGainText(int32_t fighterId, uint16_t value);
  // The large objects of battle mode 19 (records 1..5): kind, cell and the
  // radius of its area.
  struct War19Slot {
    int32_t SlotKind = 0, SlotCol = 0, SlotRow = 0, SlotRadius = 0;
  };
  std::array<War19Slot, 6> War19Slots{};
  // [1..7] ids of the mode-19 display (-1 none); [0] a looping frame counter.
  std::array<int32_t, 8> War19Marks{};
  // The area animations' frames 0..41 of objects 1 and 3.
  uint8_t War19FrameB = 0, War19FrameD = 0;
  // Battle mode 19: the hero level-ups, the shots (skill 4090) and the time
  // the battle weather started.
  int32_t War19LevelUps = 0, War19Shots = 0;
  uint32_t War19WeatherTime = 0;
  void ClearWar19Slots() { War19Slots.fill(War19Slot{}); }
  // The mode-19 pictures (1..9; null until made) and the head marks (1..7).
  std::array<std::unique_ptr<Tqm_Mem8bit>, 10> TwelveNumPics;
  std::array<std::unique_ptr<Tqm_Mem8bit>, 8> ThirteenPics;
  std::unique_ptr<Tqm_Mem8bit> ChargeEffectPic;

  // Everything that floats over the fighters, after their bodies: labels,
  // marks, detail lines, gauges, arrows, numbers, head and outcome marks,
  // then the objective cells' markers.
  void DrawFighterOverlays(Tqm_MemSur& screen);
  // The layers of display fighter i at its label point (lx, ly), body x bx.
  void DrawFighterLabels(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen);
  void DrawModeMarks(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen);
  void DrawBeastMark(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen);
  void DrawDetailLines(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen);
  void DrawFighterNumbers(int32_t i, int32_t lx, int32_t ly, Tqm_MemSur& screen);
  // The detail lines of display fighter i over the point (x, y).
  void DrawSchoolLine(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawOrganisationLine(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawStatusLines(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawEffectLines(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawLifeText(int32_t i, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawSummonLifeText(int32_t i, int32_t j, int32_t x, int32_t y, Tqm_MemSur& screen);
  // The school name of a display fighter (empty when unknown).
  static std::string SchoolName(int32_t school);
  std::string FighterSchoolName(int32_t i) const;
  // The firearm bar's right edge after s whole seconds (5..40).
  static int32_t FirearmBarRight(int32_t seconds);
  // A number (mode 0), a sign (1: "+" for an empty text, else "-") or the
  // miss text (2) in the colour of the kind, in font or picture digits;
  // nothing while the battle numbers are switched off.
  void DrawBattleNumber(int32_t x, int32_t y, uint8_t mode, const std::string& text, int32_t colourKind,
                        Tqm_MemSur& screen);
  // A battle text, wrapping lineStep lower: style 1 the small font (wrap
  // 468), 2 the small font (wrap 448), 3 the small font's glyph cells on red
  // (wrap 468), 4 the large font in white, 5 the large font (wrap 600); any
  // other style draws nothing.
  void DrawFightText(int32_t x, int32_t y, const std::string& text, uint16_t colour, int32_t style,
                     Tqm_MemSur& screen, int32_t lineStep = 15);
  // A fighter's bar of at most 35 steps: style 0 the energy strip, 1 the
  // life strip of the cell sheet, 2 a framed bar of the bar sheet.
  void DrawLifeBar(int32_t maximum, int32_t style, int32_t x, int32_t y, int32_t value, Tqm_MemSur& screen);
  // The items lying on the field's cells, by battle mode.
  void DrawFieldItems(Tqm_MemSur& screen);
  // The landmarks of a usable, on-screen cell at (x, y): the marks drawn
  // with the cell's marks (late false) and those drawn last (late true).
  void DrawCellLandmarks(int32_t row, int32_t col, int32_t x, int32_t y, bool late, Tqm_MemSur& screen);

  // ---- battle-mode extras (qo_fight_draw_modes.cpp, qo_fight_draw_bosses.cpp) ----------------
  // Modes 4 and 9: the backdrop of the map (mode 4, hundreds digit 2) and
  // the flat objects on the cells; the fighter scan of the frame order.
  void DrawFieldBackdrop(Tqm_MemSur& screen);
  void DrawCellObjects(Tqm_MemSur& screen);
  void EmptyFighterScan() {}
  // The cells' screen points and on-screen flags, and the fixed figures of
  // the battle maps; then the kill value and the falling snakes.
  void DrawCellFigures(Tqm_MemSur& screen);
  void DrawMapFigures(Tqm_MemSur& screen);
  // The fixed figure of a cell (0 none); map is the battle map, the own
  // man's map number in mode 19.
  static int32_t MapFigureAt(int32_t mode, int32_t col, int32_t map, int32_t row);
  // The bomb field's blasts: each runs about 100 frames as a cross of fire.
  void DrawCellBlasts(Tqm_MemSur& screen);
  void DrawBlast(uint8_t kind, int32_t row, int32_t col, Tqm_MemSur& screen);
  // The cells a blast of the kind at (row, col) visits, in order (the arms'
  // crossing twice; nothing for a kind that is not drawn), before the
  // field's limits are applied.
  static std::vector<std::pair<int32_t, int32_t>> BlastCells(uint8_t kind, int32_t row, int32_t col);
  // The falling snakes: started by LoadSnakePictures (pic\twelve2.mrg, the
  // old pictures freed first), stepped by the battle tick, ended by the
  // drawing at step 41.
  std::array<std::unique_ptr<Tqm_Mem8bit>, 5> SnakePics;  // 1..4
  int32_t SnakeFrame = 0, SnakeStep = 0;
  void LoadSnakePictures();
  // The burst over the fighter of kind 60443 (pic\twelve2.mrg "twelve_9"):
  // made once, on the fighter's entry, and its one-shot animation started
  // (Twelve9Frame 1; the battle tick runs it up to 39 in battle mode 21,
  // then back to 0). A missing archive or entry makes nothing.
  std::unique_ptr<Tqm_Mem8bit> Twelve9Pic;
  int32_t Twelve9Frame = 0;
  void LoadTwelve9Pic();
  // pic\twelve2.mrg of the data folder, or null (a warning naming what
  // was wanted) when it cannot be opened.
  std::unique_ptr<Tqm_MrgFile> OpenTwelveArchive(const char* what) const;
  void DrawFallingSnakes(Tqm_MemSur& screen);
  // The boss sheets (made on demand; a boss whose sheet is missing is not
  // drawn): body mode 2 of DrawMergedFighter, the three effect sheets the
  // bosses set off and the split boss's effects of mode 8.
  void DrawBossFighter(int32_t i, int32_t X, int32_t Y, Tqm_MemSur& screen);
  void PlaySmokeSheet(bool alpha, uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen);
  void PlayFireSheet(uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen);
  void PlayWoodSheet(uint8_t trigger, int32_t x, int32_t y, Tqm_MemSur& screen);
  void DrawSplitBossEffects(Tqm_MemSur& screen);
  // The frame row of a boss sheet for its pose and action step (part: the
  // part number of boss 50002, else ignored); -1 keeps the row it has.
  static int32_t BossSheetRow(int32_t kind, int32_t part, uint8_t pose, int32_t stamp);
  // Shadow clones (kinds 38179, 38520) in their owner's figure and gear.
  void DrawShadowClone(int32_t owner, int32_t i, int32_t X, int32_t Y, int32_t frame, int32_t direction,
                       Tqm_MemSur& screen);
  // Battle mode 19: a player's figure (tinted on maps 17011..17090); the
  // first player drawn in a frame also draws the two screen effects of the
  // tick (once per frame, however many players there are).
  void DrawWarFighter(int32_t X, int32_t Y, int32_t i, int32_t action, int32_t direction, int32_t frame,
                      Tqm_MemSur& screen);
  bool War19ScreenEffectsDrawn = false;
  uint8_t War19FrameA = 0, War19FrameC = 0, War19BurstA = 0, War19BurstB = 0;
  std::array<std::unique_ptr<Tqm_Mem8bit>, 63> TwelveWarPics;  // 31..62
  // The marks of battle mode 19 (1..4; null until made); [1] stands over a
  // fighter under one of the marking war effects.
  std::array<std::unique_ptr<Tqm_Mem8bit>, 5> QuellanorPics;

  // ---- the battle field entries (qm_qo_entries.cpp) ----------------------------------------
  // A random point of the entrance area of a side (kind 0 watchers, 1
  // defenders, 2 attackers) on the map shown (the scene controller's map,
  // which the headquarters dialogue sets before an entry); b stays as given
  // where the area has none.
  void PickEntryPoint(uint8_t kind, uint16_t& a, uint16_t& b);
  // The headquarters war (maps 9601..9613) and the campaign of map 6111:
  // each asks for the scene change and then for the battle.
  void JoinWarAttackers();
  void JoinWarDefenders();
  void WatchWar();
  void JoinCampaign6111();
  void WatchCampaign6111();

 private:
  std::vector<uint8_t> randomTable_;
};

// What the battle needs of the shell, set at start-up.
struct TBattleHooks {
  // The client's test switch lists the own character as a test character.
  std::function<bool()> OwnIsListedTestId;
  // The debug switch of the own role's record (the tester flag) is on: the
  // battle notes the effect of each action it sends.
  std::function<bool()> DebugInfoOn;
};
extern TBattleHooks BattleHooks;

// The battle field object (null outside the game stage).
extern TQo* qm_Qo;

// Sends the own character to the campaign of map 6111 (its join entry)
// unless the battle field object refuses; nothing without that object.
void SendExitToMap6111();

// Alt+F1..F12 in a battle: chooses the martial skill kept on the key.
void SelectWugonByHotkey(uint16_t key, int32_t mode);
