// The side-button column, the system menu and the command panel of the game
// stage: registered with the window manager when the stage begins, taken
// down before the control panel is freed.
#pragma once

class Tqm_ControlForm;

void SetUpSideButtons(Tqm_ControlForm* panel);
void TakeDownSideButtons(Tqm_ControlForm* panel);
