// After an automatic reconnect the scene-changed message (0x31) takes up the
// activity the reconnect interrupted.
#pragma once

struct HandlerContext;

// Resumes the interrupted activity (the work, study, repair or training
// with its cursor, the supply slots and the owl's errand) from the stage
// controller's reconnect record.
void ResumeAfterReconnect(HandlerContext& ctx);
