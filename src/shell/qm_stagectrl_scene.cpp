// The scene controller's hooks into the layers above the scene: the message
// log, the stage controller, the message builder and the settings. Each hook
// reaches its object through the global at call time.
#include <algorithm>
#include <iterator>
#include <array>
#include <vector>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "features/building/building_module.h"
#include "features/competitions/competitions_module.h"
#include "features/crafting/crafting_module.h"
#include "features/lists/lists_module.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/npcservices/npcservices_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/quiz/quiz_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/chat.h"
#include "handlers/handlers.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_musicchoice.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/docks.h"
#include "protocol/requests/game.h"
#include "protocol/requests/home.h"
#include "protocol/requests/move.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "scene/scene_feature_hooks.h"
#include "scene/scene_hover_labels.h"
#include "scene/scene_yard.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/drel_childmanager.h"
#include "world/home_figures.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_car.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"
#include "world/role_item_lock.h"
#include "world/social_hooks.h"
#include "world/work_pick.h"

namespace {

// The one place where an event talk is shown. Until the shared talk window
// is built, the speaker says the first page in its speech bubble and every
// page goes to the message log under the speaker's name; the action ends
// at once.
bool ShowEventTalk(TObject* speaker, const std::string& title, const std::vector<std::string>& pages) {
  // The talk window shows the pages and ends the action when it closes.
  if (NpcTalkModule::Get().HasTalkWindow() && NpcHooks.OpenTalk) {
    const uint32_t opened = NpcTalkModule::Get().TalkOpenings();
    NpcHooks.OpenTalk(speaker, pages);
    if (NpcTalkModule::Get().TalkOpenings() != opened) return true;
  }
  // Without it the first page goes over the speaker and every page into the
  // log; the action ends at once.
  std::string first;
  for (const std::string& page : pages) {
    if (page.empty()) continue;
    if (first.empty()) first = page;
    AddNote(title.empty() ? page : title + ": " + page, 0);
  }
  if (first.empty()) return false;
  if (auto* npc = dynamic_cast<Tqm_NPC*>(speaker)) npc->Say(first);
  else if (auto* man = dynamic_cast<Tqm_Man*>(speaker)) man->Say(first);
  return false;
}

// The server's question in the talk window: the name line, the question
// (or the page the window shows), the answers, the callback.
bool AskEventQuestion(TObject* speaker, const std::string& title, bool keepPage, const std::string& question,
                      const std::vector<std::string>& answers, std::function<void(int32_t index)> onAnswer) {
  NpcTalkModule::TalkQuestion q;
  q.Title = title;
  q.Page = question;
  q.KeepPage = keepPage;
  q.Partner = speaker;
  q.AnswerCount = static_cast<int32_t>(answers.size());
  q.Answers = answers;
  q.OnAnswer = std::move(onAnswer);
  return NpcTalkModule::Get().AskInTalkWindow(std::move(q));
}

// A map event's choice list in the talk window: its texts as the answers
// (the window holds six), the speaker's name as its title. Choosing one or
// closing the window ends the event's action.
bool ShowEventChoices(TObject* speaker, const std::string& title, const std::vector<std::string>& texts,
                      const std::vector<uint16_t>&) {
  return NpcTalkModule::Get().AskEventChoices(speaker, title, texts);
}

// The own role starts its work through the work zones; the map view draws
// the spots and fields from them.
void InstallWorkZoneHooks() {
  RoleHooks.StartZoneWorkAt = [](int32_t x, int32_t y, uint8_t itemByte, uint16_t word, uint16_t itemId) {
    return BuildingModule::Get().StartWorkAt(x, y, itemId, word, itemByte);
  };
  RoleHooks.FieldTakenAt = [](int32_t x, int32_t y) { return BuildingModule::Get().FieldTakenAt(x, y); };
  ArmWorkPick = [] {
    if (MibDraw) MibDraw->WorkPickFlag = 1;
  };
  PickedWorkField = [] { return MibDraw ? MibDraw->PickedGroundRecord : 0; };
  RestorePickedWorkField = [](int32_t field) {
    if (MibDraw) MibDraw->PickedGroundRecord = field;
  };
  if (!MibDraw) return;
  TMib_DrawHooks& d = MibDraw->Hooks;
  d.WorkZoneUnder = [](int32_t x, int32_t y, int32_t kind) {
    return BuildingModule::Get().WorkZoneAt(x, y, kind).value_or(0);
  };
  d.WorkZoneResource = [](int32_t kind, int32_t zone) {
    return BuildingModule::Get().IsWorkSpotBusy(kind, zone);
  };
  // The child pick records the work skill the own child was sent to use.
  d.ChildMode = [] { return ChildManager ? ChildManager->ChosenSkill : uint8_t{0}; };
  d.FarmPlotState = [](int32_t plot) {
    return BuildingModule::Get().FarmPlotStage(plot);
  };
  d.FarmPlotItem = [](int32_t plot) {
    return BuildingModule::Get().FarmPlotCrop(plot);
  };
}

}  // namespace

void Tqm_StageCtrl::InstallSceneHooks() {
  // The map view asks the scene controller which scene and map it shows.
  MapViewHooks.SceneKind = [] { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : uint8_t{0}; };
  MapViewHooks.MapNumber = [] { return qm_SceneCtrl ? qm_SceneCtrl->MapId : uint16_t{0}; };
  // The player homes show the scenes' figures at three quarters.
  InHomeMapHook = [] { return qm_SceneCtrl && qm_SceneCtrl->InHomeMap != 0; };
  // After the characters' step: the own character greets its master near by.
  ManStepHook = [] { SkillsModule::Get().GreetMasterNearBy(); };
  // The walking pets ask for the trip start, the home map and the day's period.
  PetHooks.PetTripStart = [] { return qm_SceneCtrl ? qm_SceneCtrl->PetTripStart : 0u; };
  PetHooks.InHomeMap = [] { return qm_SceneCtrl && qm_SceneCtrl->InHomeMap != 0; };
  PetHooks.Period = [] { return qm_SceneCtrl ? qm_SceneCtrl->Period : uint8_t{2}; };
  // Followers of a character riding a cart are hidden (the cart manager
  // knows who rides).
  CarHooks.RidingCart = [](const Tqm_Man& character) -> uint16_t {
    return SeaModule::Get().RidingCart(character);
  };
  // The mercenaries' seasonal and festival lines read the game calendar.
  CarHooks.Calendar = [](uint8_t& month, uint8_t& day) {
    if (qm_SceneCtrl) month = qm_SceneCtrl->Month, day = qm_SceneCtrl->Day;
  };
  // The map view's walk test is the ground's block cells (once a map is loaded).
  if (!MapViewHooks.MapBlocked)
    MapViewHooks.MapBlocked = [](int32_t x, int32_t y) { return MibDraw && MibDraw->MapWidth > 0 && MibDraw->IsBlocked(x, y); };
  InstallNpcHooks();
  // The shipyard's step and drawing while the scene shows it (scene kind 5).
  SceneYardHooks.Step = [] { SeaModule::Get().ShipYardStep(); };
  SceneYardHooks.Frame = [](Tqm_MemSur& dest) { SeaModule::Get().ShipYardFrame(dest); };
  // The self-made art screens: the light builder (scene kind 11), stepped
  // by the tick and drawn, and the light preview (10), drawn, then stepped.
  SceneArtScreenHooks.LightBuilderStep = [] { SkillsModule::Get().StepLightBuilder(); };
  SceneArtScreenHooks.LightBuilder = [](Tqm_MemSur& dest) {
    SkillsModule::Get().DrawLightBuilder(dest);
  };
  SceneArtScreenHooks.LightPreview = [](Tqm_MemSur& dest) {
    SkillsModule::Get().DrawLightPreview(dest);
  };
  // The social tables write to the message log and ask the stage's lists.
  SocialHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  SocialHooks.MessageBox = [](const std::string& text) { ShowMessage(text); };
  SocialHooks.HasBannedWord = [](std::string_view text) { return qm_StageCtrl && qm_StageCtrl->HasBannedWord(text); };
  SocialHooks.IdHidden = [](int32_t id) { return qm_StageCtrl && qm_StageCtrl->Records.IsIdListed(id); };
  SocialHooks.CrossServerSchoolName = [](uint16_t page, uint16_t school, std::string& name) {
    if (!Commute || !Commute->AlternateServer) return false;
    name = CompetitionsModule::Get().CrossServerSchoolName(page, school);
    return true;
  };
  SocialHooks.CutForNarrowPlace = [](std::string_view text) {
    return qm_StageCtrl ? TruncateName(*qm_StageCtrl, text) : std::string(text);
  };
  SocialHooks.KeepMemberName = [](const std::string& name) {
    if (qm_SceneCtrl) qm_SceneCtrl->MemberName = name;
  };
  BuildingModule::Get().WireHolyBeasts();
  // The organisation's building in a city is the holy beast of its slot:
  // the beast's kind and level (code 169 sub-code 51).
  CraftingModule::Get().WireCityBuildings([](int32_t city, uint8_t& kind, uint8_t& level) {
    int32_t feeding = 0, picture = 0;
    return BuildingModule::Get().SacredBeast(city, kind, level, feeding, picture);
  });
  // The own role's item actions ask the stage, the scene and the inventory.
  // A teleport cast by the own character empties the quick-use bar entry of
  // the item it was started from.
  RoleHooks.ClearTeleportShortcut = [] {
    if (qm_Cursor && qm_Cursor->ShortcutSlot >= 0 && qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
  };
  RoleHooks.InMatch = [] { return qm_StageCtrl && qm_StageCtrl->Records.InContest != 0; };
  RoleHooks.SceneMode = [] { return qm_SceneCtrl ? int{qm_SceneCtrl->SceneKind} : -1; };
  // A weapon put on or taken off in a battle changes the battle's commands.
  RoleHooks.RebuildBattleCommands = [] {
    if (QoFight) QoFight->RebuildCommandTable();
  };
  // The battle's effects that bind the equipment: an attribute weapon's
  // effect still running, the clay figure used; in the battle of a martial
  // art being made, the weapon skill code of its kind (11..15, 18 the palm).
  RoleHooks.AttributeWeaponActive = [] {
    if (!QoFight) return false;
    for (int k = 1; k <= 4; ++k)
      if (QoFight->EffectBusy[k] == 1) return true;
    return false;
  };
  RoleHooks.ClayFigureActive = [] { return QoFight && QoFight->PuppetItemId != 0; };
  RoleHooks.CreatedArtWeaponClass = [] { return SkillsModule::Get().MadeArtWeaponClass(); };
  // The lobby's item lock (set and cleared by the server) stops drops.
  RoleItemLocked = [] { return CompetitionsModule::Get().CrossServerItemLocked(); };
  // The scenes that forbid using items.
  RoleCommandBlocked = [](int32_t kind) { return qm_SceneCtrl && qm_SceneCtrl->IsCommandBlocked(kind); };
  InstallWorkZoneHooks();
  SeaModule::Get().InstallFrameHooks();
  MapModule::Get().WireGushItemsView();
  SkillsModule::Get().WireItemNpcs();
  MapViewHooks.TalkLine = [](const std::string& text, uint8_t colour) { AddTalkLine(text, colour, 0, false); };
  // The game master's watch reads the battle screen's answer to it.
  MapViewHooks.WatchedValue = [] { return qm_Qo ? qm_Qo->ArtsValues[2] : 0u; };
  // The label of the hovered map object of a feature.
  SceneHoverHooks.DrawFeatureLabel = [](TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& frame) {
    return BuildingModule::Get().DrawHoverLabel(hovered, originX, originY, frame) ||
           SeaModule::Get().DrawHoverLabel(hovered, originX, originY, frame) ||
           QuizModule::Get().DrawHoverLabel(hovered, originX, originY, frame) ||
           SkillsModule::Get().DrawHoverLabel(hovered, originX, originY, frame);
  };
  // The plots of a village or town map: the sold plots' label, the
  // signboards and the title of the house at whose door the own character
  // stands; the festival's snowballs and bursts.
  SceneHoverHooks.DrawPlotLabels = [](int32_t originX, int32_t originY, Tqm_MemSur& frame) {
    BuildingModule::Get().DrawPlotTexts(frame, originX, originY);
  };
  SceneHoverHooks.DrawAmmunition = [](Tqm_MemSur& frame) { SeaModule::Get().DrawAmmunition(frame); };
  TSceneHooks& h = SceneHooks;
  h.WorkFrame = [] { BuildingModule::Get().FrameStep(); };
  h.ClearHouseTitle = [] { BuildingModule::Get().ClearHouseTitle(); };
  h.PlacementFrame = [] { BuildingModule::Get().PlacementStep(); };
  h.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  // The map name on the control panel's information line.
  h.ShowMapName = [](const std::string& name) {
    if (qm_ControlForm) qm_ControlForm->SceneName = name;
  };
  h.KeptOwnPose = [] { return qm_CommandForm ? qm_CommandForm->OwnPoseCode : uint16_t{0}; };
  // The headquarters' scenes; the guardian beast under the mouse shows its
  // name by its war record (records in the order of the beasts 93, 94, 95, 97, 96, 160, 161, 162).
  BuildingModule::Get().WireHeadquartersScene([](int32_t kind, uint8_t& state, uint8_t& level) {
    static constexpr int32_t kOrder[8] = {93, 94, 95, 97, 96, 160, 161, 162};
    const int32_t* at = std::find(std::begin(kOrder), std::end(kOrder), kind);
    if (at == std::end(kOrder)) return;
    int32_t feeding = 0, picture = 0;
    BuildingModule::Get().SacredBeast(static_cast<int32_t>(at - kOrder) + 1, state, level, feeding, picture);
  });
  h.NoticeQueued = [](const std::string& text) {
    if (!qm_NoteForm) return false;
    for (const Tqm_NoticeTicker::Notice& n : qm_NoteForm->Notices)
      if (n.text == text) return true;
    return false;
  };
  h.NoteLogged = [](const std::string& text) {
    return qm_NoteForm && std::find(qm_NoteForm->Lines.begin(), qm_NoteForm->Lines.end(), text) != qm_NoteForm->Lines.end();
  };
  h.DirectEncounter = [] {
    return SkillsModule::Get().EncountersDirectly();
  };
  h.ShipEncounterDue = [] { return SeaModule::Get().SailedEncounterDistance(); };
  // The battle screen's tick; a battle that is over ends here.
  h.BattleTick = [] {
    if (!qm_Qo) return false;
    bool over = qm_Qo->UpdateBattleScene();
    // The battle's own tick: the per-frame work (it consumes the change
    // flags of the battle messages before it), the gauges, beats and talk.
    if (!over && QoFight) {
      QoFight->BattleTick();
      over = QoFight->BattleOver != 0;
    }
    if (over) qm_Qo->EndBattle();
    return over;
  };
  BattleRuleHooks.ServerSaving = [] { return SavingInProgress != 0; };
  // The frame timer's rate, which the time of a skill's effect takes.
  BattleRuleHooks.FrameRate = [] { return Form1 ? static_cast<int32_t>(Form1->FrameRate) : 0; };
  // The own role's automatic school charge (code 50) fills the own gauge
  // at its fastest.
  BattleRuleHooks.AutoChargeOn = [] { return qm_Role1 && qm_Role1->AutoCharge != 0; };
  // Item 27173 worn (handlers/men.cpp) halves the own fighter's ranges.
  BattleRuleHooks.SlowEffectOn = [] { return qm_StageCtrl && qm_StageCtrl->Records.SlowMove != 0; };
  // The link to the game server as the connection knows it.
  BattleRuleHooks.LinkUp = [] { return Commute && Commute->Connected; };
  // Commands 12..15 press the control panel's side buttons (1 the skills, 2
  // the attributes, 3 the inventory, 5 the system) at the cursor.
  BattleRuleHooks.PressPanelWindow = [](int32_t window, int32_t x, int32_t y) {
    if (!qm_ControlForm || window < 1 || window > Tqm_ControlForm::kSysButtonCount) return;
    qm_ControlForm->SysButtons[static_cast<size_t>(window - 1)].MouseDown(0, x, y);
  };
  BattleRuleHooks.KeepMoveRange = [](uint8_t range) {
    if (qm_StageCtrl) qm_StageCtrl->Records.SlowMoveSavedRange = range;
  };
  BattleRuleHooks.SacredBeast = [](int32_t record, uint8_t& level, int32_t& figure) {
    uint8_t kind = 0;
    int32_t feeding = 0;
    return BuildingModule::Get().SacredBeast(record, kind, level, feeding, figure) && kind != 0;
  };
  h.DrawBattle = [](Tqm_MemSur& screen) {
    if (qm_Qo) qm_Qo->DrawFrame(screen);
  };
  h.CancelPendingMove = [] {
    if (qm_StageCtrl) qm_StageCtrl->CancelPendingMove();
  };
  h.ForgetInterruptedActivity = [] {
    if (qm_StageCtrl) qm_StageCtrl->ClearPendingAction();
  };
  h.SendPosition = [](uint16_t x, uint16_t y, uint8_t facing) {
    if (qm_MsgSender) ::SendPosition(*qm_MsgSender, x, y, facing);
  };
  h.SendSceneLoaded = [](uint8_t value) {
    if (qm_MsgSender) SendSceneLoaded(*qm_MsgSender, value);
  };
  h.SendRestEnd = [] {
    if (qm_MsgSender) ::SendRestEnd(*qm_MsgSender);
  };
  h.SendPickedMan = [](uint32_t id) {
    if (qm_MsgSender) ::SendPickedMan(*qm_MsgSender, id);
  };
  h.HomeOpen = [](int32_t map) {
    return BuildingModule::Get().IsHouseOpen(map);
  };
  h.HqWarOn = [](int32_t k) {
    const TQo* field = qm_Qo;
    return field && k >= 1 && k <= 8 && field->HqWarFlags[static_cast<size_t>(k)] != 0;
  };
  h.SendOption5 = [](uint8_t value) {
    if (qm_MsgSender) SendOption5(*qm_MsgSender, value);
  };
  h.SendChangeSceneLogged = [](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    if (qm_MsgSender) SendSceneChange(*qm_MsgSender, map, x, y, dir);
  };
  h.SendGroupSceneChange = [](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    // The forwarder takes the direction byte before the third word.
    if (qm_StageCtrl) qm_StageCtrl->SendMark(map, x, dir, y);
  };
  h.AskSeaBeastState = [] {
    if (qm_MsgSender) SendBeastStateRequest(*qm_MsgSender);
  };
  h.SceneChanged = [] {
    if (qm_StageCtrl) OnSceneChanged(qm_StageCtrl->Handlers, std::string());
    else if (qm_SceneCtrl) qm_SceneCtrl->SceneWait = 0;
  };
  h.AccountName = []() -> std::string { return qm_StageCtrl ? qm_StageCtrl->Account : std::string(); };
  h.SendGameAction = [](uint8_t subCode, std::string_view text) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, subCode, text);
  };
  h.FirstServerKind = [] { return Form1 && Form1->ServerMode[0] != 0; };
  h.PracticeTimeMs = []() -> int32_t { return SpWugonOpen ? SpWugonProcessTime : -1; };
  // The yes/no dialog's one pending byte: the violet oil taken with a book.
  h.YesNoPending = [] { return qm_OKCancelForm && qm_OKCancelForm->OilAccepted != 0; };
  h.SendEventRequest = [](uint16_t event, std::span<const int32_t> conditions, std::span<const int32_t> effects,
                          int32_t value) {
    if (qm_MsgSender) SendMapEventReport(*qm_MsgSender, event, conditions, effects, value);
  };
  h.MemoryNotEnough = [] { return TQo::MemoryNotEnough(); };
  h.SendEventFight = [](uint16_t event, uint16_t effect) {
    if (qm_MsgSender) SendMapEventNotice(*qm_MsgSender, event, effect);
  };
  h.SendJumpTo = [](uint16_t map, uint16_t x, uint16_t y) {
    if (qm_MsgSender) SendJumpTo(*qm_MsgSender, map, x, y);
  };
  h.ShowSceneTalk = ShowEventTalk;
  h.AskQuestion = AskEventQuestion;
  h.ShowChoices = ShowEventChoices;
  h.SendFightRequest = [](int64_t target, uint8_t kind, uint8_t optionB, uint8_t optionA, uint8_t fieldKind,
                         uint8_t optionC, uint8_t optionD, int64_t fieldId, int64_t randomValue, uint16_t effect,
                         uint16_t monster) {
    if (qm_MsgSender)
      SendFightRequest(*qm_MsgSender, target, kind, optionB, optionA, fieldKind, optionC, optionD, fieldId, randomValue,
                       effect, monster);
  };
  // The monster that last touched the own character names the battle of a
  // hunted map object.
  h.EngagedMonsterId = []() -> uint16_t {
    return HunterManager ? static_cast<uint16_t>(HunterManager->LastTouchedId) : uint16_t{0};
  };
  h.OwnShipKind = []() -> int32_t { return SeaModule::Get().OwnShipKind(); };
  h.BattleSetup = []() -> TBattleSetup* { return QoFight ? &QoFight->Setup : nullptr; };
  h.ShipAtSea = [] { return SeaModule::Get().ShipOut(); };
  TSceneFeatureHooks& f = SceneFeatureHooks;
  f.ShipBuildingShown = [] { return SeaModule::Get().ShipYardOpen(); };
  f.HomeLayout = []() -> const std::vector<int32_t>* {
    return qm_StageCtrl ? &BuildingModule::Get().SettlementLayout() : nullptr;
  };
  f.AllMazeAreasOpen = [] {
    return qm_ControlForm && std::all_of(qm_ControlForm->MazeAreas.begin(), qm_ControlForm->MazeAreas.end(),
                                         [](uint8_t open) { return open != 0; });
  };
  h.SendDiceRequest = [](uint8_t action) {
    if (qm_MsgSender) SendDiceRequest(*qm_MsgSender, action);
  };
  h.LetPorterGo = [] {
    if (!SkillsModule::Get().DropPorter()) return false;
    if (qm_MsgSender) SendCancelPorter(*qm_MsgSender);
    return true;
  };
  h.SendRideHorse = [](uint8_t value) {
    if (qm_MsgSender) SendRideHorse(*qm_MsgSender, value);
  };
  h.SendStableHorse = [] {
    if (qm_MsgSender) SendStableHorse(*qm_MsgSender);
  };
  h.SendStateFlag = [](uint8_t action, uint8_t value) {
    if (qm_MsgSender) SendStateFlag(*qm_MsgSender, action, value);
  };
  // The mini games: the effect that starts one and the hub that runs it.
  MiniGamesModule::Get().SetUpSceneMiniGames();
  // The skill study with a teacher NPC (the scene sends the state flag).
  SkillsModule::Get().WireStudyWindow();
  InstallNpcServiceHooks();
}

void Tqm_StageCtrl::InstallNpcServiceHooks() {
  TNpcServiceHooks& n = NpcServiceHooks;
  n = TNpcServiceHooks();
  n.OnlineCounter = [] { return qm_StageCtrl ? qm_StageCtrl->Records.ServerValue : 0u; };
  n.GuardianDeityHeld = [](int32_t entry) { return ListsModule::Get().GuardianDeityHeld(entry); };
  n.MainFlag = [](int32_t index) -> uint8_t {
    return Form1 && index >= 0 && index < 4 ? Form1->ServerMode[static_cast<size_t>(index)] : uint8_t{0};
  };
  // The shark record: a cleared record is no shark.
  n.SharkOwned = [] { return MiniGamesModule::Get().SharkOwned(); };
  n.SharkHunger = [] { return MiniGamesModule::Get().SharkSatiety(); };
  NpcServicesModule::Get().WireWeaponTables();
  // The headquarters holders come with the role notices (0x9D 6).
  n.HoldsSeaHeadquarters = [] {
    return qm_OrgManager && qm_Role1 && qm_OrgManager->HoldsSeaHeadquarters(qm_Role1->GetOwnOrgId());
  };
  n.PetCarriesItems = [] { return PetsModule::Get().PetBagHoldsItems(); };
  // The way out of the house the own character stands in: the point in
  // front of the house on its village or town map, facing away from it.
  n.HomeExit = [](uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
    return BuildingModule::Get().HouseExit(map, x, y, dir);
  };
}

void Tqm_StageCtrl::InstallNpcHooks() {
  TNpcHooks& n = NpcHooks;
  n.DoubleHour = [] { return qm_SceneCtrl ? static_cast<uint8_t>(qm_SceneCtrl->Period % 12) : uint8_t{0}; };
  n.Quarter = [] { return qm_SceneCtrl ? qm_SceneCtrl->Quarter : uint8_t{0}; };
  n.EventText = [](int32_t id) { return Mib_Event ? Mib_Event->GetText(id) : std::string(); };
  n.CheckObject = [](int32_t objId) { return MibObjects && MibObjects->CanUseKind3(objId); };
  n.HappenNpc = [](int32_t id, TObject* source) {
    if (Mib_Event) Mib_Event->Happen(id, source);
  };
  n.HappenObject = [](int32_t objId) {
    if (Mib_Event && MibObjects && objId >= 0 && objId < TMib_objArray::kCapacity)
      Mib_Event->Happen(objId, &MibObjects->Items[static_cast<size_t>(objId)]);
  };
  n.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  n.ErrorLog = [](const std::string& line) { AddErrorLog(line); };
  n.CommonLog = [](const std::string& line) { AddLog(line); };
  n.AccountName = []() -> std::string { return qm_StageCtrl ? qm_StageCtrl->Account : std::string(); };
  // The NPC is named by its number on the map (the request's first word).
  n.AttackNpc = [](uint16_t number, uint16_t mapId) {
    if (!qm_SceneCtrl || !qm_MsgSender) return;
    int64_t target = number;
    qm_SceneCtrl->PrepareBattle(target, 1, 1, 0, 0, 1);
    const TFightRequest& r = qm_SceneCtrl->FightRequest;
    SendFightRequest(*qm_MsgSender, target, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD,
                     r.FieldId, r.RandomValue, mapId, 0);
  };
  InstallNpcClickHooks();
}

void Tqm_StageCtrl::InstallNpcClickHooks() {
  TNpcHooks& n = NpcHooks;
  n.SeaBlocked = [](int32_t x, int32_t y) { return MibDraw && MibDraw->IsSeaCellBlocked(x, y); };
  n.AboardShipState = []() -> int32_t { return SeaModule::Get().OwnShipState(); };
  n.SpecialScene = [] { return qm_ControlForm && qm_ControlForm->InSpecialScene(); };
  n.OwnIsListedTestId = [] { return qm_StageCtrl && IsListedTestId(qm_StageCtrl->Handlers, 0); };
  n.AdvancedSkillFlag = [] {
    return SkillsModule::Get().EncountersDirectly();
  };
  n.StartNpcTalk = [](uint16_t number, uint16_t map) { NpcTalkModule::Get().OpenTalkPanel(number, map); };
  // A statue figure blocks the scene's cells under it.
  n.BlockFigureCells = [](int32_t figure, int32_t x, int32_t y) {
    if (!SceneHandle || figure < 0 || figure > 0xFFFF || x < 0 || x > 0xFFFF || y < 0 || y > 0xFFFF) return;
    SceneHandle->BlockObjectFootprint(static_cast<uint16_t>(figure), static_cast<uint16_t>(x),
                                      static_cast<uint16_t>(y));
  };
  n.ResourceNpcClicked = [](uint16_t number, int32_t x, int32_t y, uint8_t mode) {
    if (qm_ControlForm) qm_ControlForm->ClickResourceNpc(number, x, y, mode);
  };
  n.SetPanelRequest = [](const std::string& bytes) {
    if (qm_ControlForm) qm_ControlForm->PendingRequest = bytes;
  };
  n.ListGuideNpcs = [](int32_t mode) {
    if (qm_ControlForm) qm_ControlForm->CollectGuideNpcs(mode);
  };
  n.RankingSide = [](int32_t entry) { return OrgModule::Get().RankingSide(entry); };
  n.RankingName = [](int32_t entry) { return OrgModule::Get().RankingName(entry); };
  // The practice ground's beast stands in the figure of the sea
  // headquarters' sacred beast of the level the server last told.
  n.PracticeGroundState = []() -> uint8_t { return SeaModule::Get().SeaBeastKind(); };
}
