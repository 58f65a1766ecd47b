/*
 * Constructing the stage registers the map-change, map-entered and battle-start steps, in that
 * order.
 */
#include "handlers/handler_stage.h"

#include "battle/battle_start_steps.h"
#include "handlers/event_steps.h"
#include "world/own_map_change.h"

HandlerStage::HandlerStage(Tqm_MsgSender* sender) : Sender(sender) {
  SubscribeWorldMapChangeSteps();
  SubscribeMapEnteredSteps();
  SubscribeBattleStartSteps();
}
