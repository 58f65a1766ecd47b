// The game stage's control panel in the program: its hooks into the stage
// controller, its registration with the window manager and the chat line
// the message builder and the keys reach.
#pragma once

class Tqm_ControlForm;

// Installs the hooks, registers and shows the panel, makes its chat line the
// game's chat line and selects the quiet channel.
void SetUpControlForm(Tqm_ControlForm& panel);
// Undoes SetUpControlForm before the panel is freed.
void TakeDownControlForm(Tqm_ControlForm& panel);
