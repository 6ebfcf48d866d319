// The answer this process sends to another's request for a selection it
// holds, as the clipboard and a drag both give one.
#pragma once

#include "xlib.h"

// The answer to request, naming where the data goes: the property the
// requestor named, or for an old client that named none, the target. A
// refusal sets the property to None before sending.
XSelectionEvent selection_reply(const XSelectionRequestEvent &request);
