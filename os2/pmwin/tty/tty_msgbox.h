// Message boxes: a centred box with the caption, the text wrapped and an
// OK button, above every window, until Enter, Escape, Space or a click on
// OK. The program's windows stay as they were painted meanwhile.
#pragma once

#include "pmwin.h"

namespace tty {

USHORT tty_message_box(PCSZ text, PCSZ caption);

} // namespace tty
