// The services' part in the game's input (the camera's screenshot companion).
#pragma once

struct Tqm_InputRegistry;

// Adds the services' steps to the input router's lists (WireGameInput).
void RegisterServicesInput(Tqm_InputRegistry& input);
