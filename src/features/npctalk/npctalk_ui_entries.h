// What the NPC talk feature adds to the shared windows (ui/registries.h):
// the command panel's leave-the-school and delete-the-role commands and the
// password change window of the system menu.
#pragma once

void RegisterNpcTalkUiEntries();
