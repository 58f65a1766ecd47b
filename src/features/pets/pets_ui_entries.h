// What the pets feature adds to the shared windows (ui/registries.h): the
// command panel's pet window, mercenary and self-castration commands and
// the organisation merge and dissolution prompts (their answers live with
// the pets' text input window).
#pragma once

void RegisterPetsUiEntries();
