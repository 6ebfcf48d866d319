// pmpeer's client window: prints every message from WM_USER up and WM_CLOSE
// that reaches it, and answers as the options say.
#pragma once

#include "options.h"
#include "pmwin.h"

constexpr PCSZ PEER_CLIENT_CLASS = "PmPeerClient";

// The options the client answers by, before its first message.
void client_use(const PeerOptions &options);
MRESULT client_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// The posted message that the main loop dispatches now (nullptr after), so
// that the client tells posts from sends.
void client_dispatching(const QMSG *qmsg);
