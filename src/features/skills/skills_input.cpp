// The martial skills' steps in the game's input: the practice window keeps
// the mouse and the side-button keys and is clicked again after each step;
// the advanced skills' resource spots and automatic work; the lantern
// builder's scene (kind 11) and the martial demo's (kind 10); the snowman
// and sand-castle cursors.
#include "features/skills/skills_module.h"

#include <optional>

#include "features/minigames/minigames_module.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_wishlight.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_state.h"
#include "features/skills/zor_kfdemo.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_commandform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"

void SkillsModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  // ---- keys
  input.SideKeysOff.Add(0, [] { return DrillWugon != nullptr; });
  input.SceneKeys.Add(0, [](int sceneKind, uint16_t& key) {
    if (sceneKind == 10 && SkillsState::Of(SkillsModule::Get()).KFDemo) SkillsState::Of(SkillsModule::Get()).KFDemo->KeyScroll(key);
  });

  // ---- the mouse
  input.FirstPresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 10 && SkillsState::Of(SkillsModule::Get()).KFDemo)
      SkillsState::Of(SkillsModule::Get()).KFDemo->SceneClick(m.X, m.Y, static_cast<uint8_t>(m.Button));
  });
  // The practice cursor: a press the cursor-mode press does not take idles
  // the practice.
  input.CustomCursorPresses.Add(
      R::kCustomCursorPractice,
      R::CustomCursorPress{[](const Tqm_Cursor& c) {
                             return c.CursorMode != 1 && c.CursorMode != 2 && c.CustomActive && DrillWugon &&
                                    c.CurrentCursor == 45;
                           },
                           [] {
                             if (DrillWugon) DrillWugon->Idle = 1;
                           }});
  // The advanced skills' custom modes: a press stops the action; the
  // compose cursor (88) goes.
  input.CursorModePresses.Add(R::kCursorModeAdvancedSkill, [](Tqm_Cursor* c) -> std::optional<bool> {
    if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill) return std::nullopt;
    SkillsState::Of(SkillsModule::Get()).HighLevelSkill->PracticeAt = 0;
    if (c && c->CurrentCursor == 88) {
      c->ChangeCursor(0);
      c->SetCustomActive(false);
      return true;
    }
    return false;
  });
  input.WorkSpots.Add(0, [](TObject* hover) { return dynamic_cast<TDrel_ItemNpc*>(hover) != nullptr; });
  // The practice window keeps the mouse (its own buttons, the chat channel
  // and the shared boxes excepted) unless the cursor is in a work mode.
  input.MouseKeepers.Add(R::kKeeperPractice, [](const TKeeperPress& p) {
    if (!DrillWugon || (p.Cursor && p.Cursor->CursorMode >= 1 && p.Cursor->CursorMode <= 3)) return false;
    return p.Hover != DrillWugon && !DrillWugon->IsButton(p.Hover) && !p.OnChannel && !p.MessageShown &&
           !p.OkCancelShown;
  });
  // Advanced-skill work runs: any press but one on a resource spot ends it.
  input.WorkPresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind != 0 || !SkillsState::Of(SkillsModule::Get()).HighLevelSkill ||
        SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AutoWorkIdle != 0)
      return false;
    if (!dynamic_cast<TDrel_ItemNpc*>(m.Handler.Hover)) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->EndWork();
    return true;
  });
  input.MapObjectPresses.Add(R::kMapObjectWishLight,
                             [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
                               auto* light = dynamic_cast<TPelk_WishLight*>(hover);
                               if (!light) return std::nullopt;
                               light->Select();
                               return TMapPressEnd::Close;
                             });
  input.MapObjectPresses.Add(R::kMapObjectResourceSpot,
                             [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
                               auto* spot = dynamic_cast<TDrel_ItemNpc*>(hover);
                               if (!spot) return std::nullopt;
                               spot->Select();
                               return TMapPressEnd::Close;
                             });
  // The lantern builder's scene (kind 11).
  input.ScenePresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 11 && SkillsState::Of(SkillsModule::Get()).BuildLight)
      SkillsState::Of(SkillsModule::Get()).BuildLight->MouseDown(static_cast<uint8_t>(m.Button), m.Shift, m.X, m.Y);
  });
  input.Releases.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 11 && SkillsState::Of(SkillsModule::Get()).BuildLight)
      SkillsState::Of(SkillsModule::Get()).BuildLight->MouseUp(static_cast<uint8_t>(m.Button), m.Shift, m.X, m.Y);
  });
  input.Moves.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 11 && SkillsState::Of(SkillsModule::Get()).BuildLight)
      SkillsState::Of(SkillsModule::Get()).BuildLight->MouseMove(m.Shift, m.X, m.Y);
  });

  // ---- the cursor
  // A click beside the placed objects builds the own snowman (59) or sand
  // castle (102) when the own character has none yet; a click on a placed
  // one is the object's.
  for (const int32_t cursor : {59, 102}) {
    input.CursorActions.Add(cursor, TCursorAction{[](Tqm_Cursor& c, int32_t, int32_t) {
                              const bool snowman = c.CurrentCursor == 59;
                              if (c.Hover.npcIsItemNpc != 0) {
                                if (c.Hover.itemNpcSelect) c.Hover.itemNpcSelect();
                              } else {
                                const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
                                const uint8_t kind = snowman ? 4 : 6;
                                const bool hasOne = SkillsState::Of(SkillsModule::Get()).ItemNpcManager && own &&
                                                    SkillsState::Of(SkillsModule::Get()).ItemNpcManager->FindItemNpc(
                                                        static_cast<uint32_t>(own->Id), kind) != -1;
                                if (!hasOne && qm_CommandForm) {
                                  if (snowman) qm_CommandForm->PlaceSnowman();
                                  else qm_CommandForm->PlaceSandCastle();
                                }
                              }
                              c.ChangeCursor(0);
                              c.SavedCursor = 0;
                              return true;
                            },
                                                  nullptr, nullptr});
  }
  // A right press on the joint art's partner pick asks for the partner again.
  input.CursorActions.Add(50, TCursorAction{nullptr,
                                            [](Tqm_Cursor&) {
                                              if (SkillsState::Of(SkillsModule::Get()).MainWugon) AskJointInvite();
                                            },
                                            nullptr});
  // The automatic work on a resource zone: its next step (or its end).
  input.CursorActions.Add(63, TCursorAction{nullptr, nullptr, [](Tqm_Cursor&) {
                                              if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill ||
                                                  SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AutoWorkIdle != 0)
                                                return false;
                                              return SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AutoWorkStep();
                                            }});
  // The practice step ended: the practice window clicks its row again.
  for (const int32_t cursor : {45, 0}) {
    input.CursorActions.Add(cursor, TCursorAction{nullptr, nullptr, [](Tqm_Cursor& c) {
                                                    if (c.CurrentCursor != 45 && c.CursorMode != 0) return false;
                                                    FinishCursorAction(c);
                                                    if (DrillWugon && !DrillWugon->Idle)
                                                      DrillWugon->MouseDown(0, DrillWugon->ClickX, DrillWugon->ClickY);
                                                    return true;
                                                  }});
  }
  // A resource spot under the mouse: its kind and its own handling.
  input.HoverKinds.Add(0, [](TObject* object, Tqm_CursorHover& hover) {
    auto* spot = dynamic_cast<TDrel_ItemNpc*>(object);
    if (!spot) return false;
    hover.npcIsItemNpc = 1;
    hover.npcKind = spot->Kind;
    hover.itemNpcSelect = [spot] { spot->Select(); };
    hover.itemNpcTakeCampfire = [spot] { spot->TakeOwnCampfire(); };
    return true;
  });

  // ---- the toolkit
  // The small windows without a close button: the furnace's explanation,
  // the wish editor and reader and the greeting card go on Esc, the
  // explanation without opening the furnace and the editor without a wish;
  // the partner's joint art setting goes too, giving the joint art up.
  input.ModalEscapes.Add(R::kModalEscapeNotes, [](Tqm_GrBasic* modalRoot) {
    SkillsState& skills = SkillsState::Of(SkillsModule::Get());
    if (skills.MainWugon && modalRoot == skills.MainWugon.get()) return skills.MainWugon->CancelClick(), true;
    if (skills.ExplainForm && modalRoot == skills.ExplainForm.get()) return skills.ExplainForm->Close(), true;
    if (skills.EditWishMsg && modalRoot == skills.EditWishMsg.get()) return skills.EditWishMsg->Close(), true;
    if (skills.ReadWishMsg && modalRoot == skills.ReadWishMsg.get()) {
      skills.ReadWishMsg->MouseDown(TShiftState{}, 0, 0);
      return true;
    }
    return SkillsHooks.PressModalItemWindow && SkillsHooks.PressModalItemWindow(modalRoot);
  });
  // A yes/no answer that the command panel waits for stops martial practice
  // when another window (not the message box, nor the game-table lobby or its
  // table) turns modal.
  input.ModalChanges.Add(0, [](bool, Tqm_GrBasic* form) {
    if (!qm_OKCancelForm || !qm_CommandForm || !DrillWugon) return;
    const int32_t answer = qm_OKCancelForm->AnswerValue();
    if (answer == 0 || answer != qm_CommandForm->PendingValue) return;
    if (form == qm_MessageForm || MiniGamesModule::Get().IsGameTableWindow(form)) return;
    DrillWugon->Stop();
  });
  // The gold stove's refining: a press interrupts it (and the porter of an
  // advanced skill that carries it) and the cursor goes.
  input.CursorModePresses.Add(R::kCursorModeCompose, [](Tqm_Cursor* c) -> std::optional<bool> {
    if (!SkillsModule::Get().BreakOffComposing(c && c->CurrentCursor == 89, qm_MsgSender)) return std::nullopt;
    if (c) {
      c->ChangeCursor(0);
      c->SetCustomActive(false);
    }
    return true;
  });
}
