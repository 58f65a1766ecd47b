// The battle link's command sender: every battle command of the client goes
// through SendBattleCommand (kind 0xD2..0xF9, a sub-choice and an argument),
// which reads the battle object and hands the request to the message
// builder. Kinds not built yet send nothing; the kinds 0xDC, 0xE9..0xEB
// and 0xF5 are never sent by the client and send nothing.
#pragma once
#include <cstdint>

void SendBattleCommand(uint8_t kind, uint8_t sub, int32_t arg);
