// The start-up of the widget toolkit: the cursor, the window manager and the
// shared dialogs that every subsystem uses, made once when the drawing
// surface is first initialised (before the stage controller exists).
#pragma once

// Creates the cursor, the message box, the window manager and the shared
// dialogs, registering the dialogs with the manager; what exists is kept.
void InitWidgetToolkit();
// Gives the cursor its game part (CursorHooks): the scene's timed action, the
// drop of a dragged map object, what an NPC or resource spot under the mouse
// is. InitWidgetToolkit does it; a cursor made on its own needs it too.
void InstallCursorHooks();
// Gives the scene handle its hooks (SceneHandleHooks): the control panel's plot
// flags and whether a battle runs. InitWidgetToolkit does it.
void InstallSceneHandleHooks();
// Gives the own role its hooks: the message log, the battle and the map.
void InstallRoleHooks();
// Frees what InitWidgetToolkit made (at the program's end).
void FreeWidgetToolkit();
