// The item windows of the game stage: the inventory window and the item
// description pop-up, created hidden when the stage begins and registered
// with the window manager; the control panel's inventory button opens the
// inventory window.
#pragma once

class Tqm_ControlForm;

// Also gives the item rules their hooks into the stage controller and the
// main window.
void SetUpItemWindows(Tqm_ControlForm* panel);
void InstallItemRuleHooks();
// Undoes SetUpItemWindows and frees both windows; the stage controller's
// GameLeaving subscriber.
void TakeDownItemWindows();
