// The game's input at start-up: the input router and what every feature
// registers with it.
#pragma once

class Tqm_InputRouter;

// Makes a fresh input router, has every feature add its steps to it (each
// feature's Register<F>Input, then the steps that need two features) and
// hands it to the window manager and the cursor (qm_InputRouting) and to the
// toolkit (qm_InputRouter). The program calls it before the toolkit
// start-up; tests of the routing call it too. A router made earlier goes.
Tqm_InputRouter& WireGameInput();

// Takes the router away again (at the program's end, after the toolkit was
// freed): the window manager's and the cursor's entries then do nothing.
void UnwireGameInput();
