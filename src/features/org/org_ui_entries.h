// What the organisation feature adds to the shared windows (ui/registries.h):
// the command panel's channel, organisation and mail commands and the note
// colour window of the message log's line menu.
#pragma once

void RegisterOrgUiEntries();
