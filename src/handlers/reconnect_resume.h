// After an automatic reconnect the scene-changed message (0x31) takes up the
// activity the reconnect interrupted (the skill practice waits for the first
// page of the art list, 0xB6).
#pragma once

struct HandlerContext;

// Resumes the interrupted activity (the work, study, repair or training
// with its cursor, the supply slots and the owl's errand) from the stage
// controller's reconnect record.
void ResumeAfterReconnect(HandlerContext& ctx);
