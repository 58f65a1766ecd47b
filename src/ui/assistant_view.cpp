/*
 * Defines the single hook table, value-initialised so every hook starts null.
 */
#include "ui/assistant_view.h"

TAssistantViewHooks AssistantViewHooks{};
