// What the quiz feature: the quiz contest's score inquiry adds to the shared windows (ui/registries.h).
#pragma once

void RegisterQuizUiEntries();
