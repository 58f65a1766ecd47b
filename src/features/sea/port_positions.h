// The landing places of the ports: where a ship's passengers come ashore.
#pragma once
#include <cstdint>

// The landing place (x, y, map) of a port code; another code leaves them.
void PortPosition(int32_t code, int32_t& x, int32_t& y, int32_t& map);
