// Message boxes: a dialog window of their own, centred on the owner's
// shell, with a title bar showing the caption, an exclamation sign, the
// text and an OK button.
#pragma once

#include "pmwin.h"

// Modal until Enter, Space, Escape, a click on OK or the window manager's
// close; the answer is MBID_OK.
USHORT x11_message_box(HWND hwndOwner, PCSZ text, PCSZ caption, USHORT style);
