#pragma once

// Builds the feature modules, each once, in the listed order: a module comes
// after every module it depends on.
void BuildModules();
