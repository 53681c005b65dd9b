#pragma once
#include <windows.h>

// Where the progress window of a slot goes, given the main dialog's window
// rectangle, the work area of its monitor, the window's size and the cascade
// step. Slot 0 lies beside the main dialog: below it, or to its right when
// there is no room below (then above, then to its left). Each further slot
// cascades one step down and right from the one before, wrapping to the top
// or the left of that room when it would leave it, so no window covers the
// main dialog and every one lies wholly inside the work area. Only when no
// side has room does a window lie over the main dialog, inside the work area.
POINT ProgressPlace(const RECT& mainDialog, const RECT& workArea, SIZE window, int step, int slot);
