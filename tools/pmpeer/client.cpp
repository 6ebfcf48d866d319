/*
 * Tells apart the messages that the main loop takes from its queue and those that other processes
 * send straight to the window. The loop records the message it is about to dispatch, and the
 * window procedure compares what it receives with that record. Options and record are held as
 * plain pointers, so the caller's objects must outlive their use here.
 */
#include "client.h"

#include <unistd.h>

#include <cstdio>

#include "drop.h"

namespace {

const PeerOptions *options = nullptr;
const QMSG *dispatching = nullptr;

// Once: a send made from inside the posted message's handling is a send.
bool take_posted(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // A match clears the record, so an identical message sent during the handling finds nullptr
    // and counts as sent.
    const QMSG *q = dispatching;
    if (q == nullptr || q->hwnd != hwnd || q->msg != msg || q->mp1 != mp1 || q->mp2 != mp2) return false;
    dispatching = nullptr;
    return true;
}

void print_message(bool posted, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    printf("%s msg 0x%04x mp1 0x%08lx mp2 0x%08lx\n", posted ? "posted" : "sent", msg,
           static_cast<unsigned long>(LONGFROMMP(mp1)), static_cast<unsigned long>(LONGFROMMP(mp2)));
    fflush(stdout);
}

// Stands for a program that hangs: no reply, no input, until it is killed.
[[noreturn]] void hang()
{
    for (;;)
        pause();
}

void call_back(MPARAM mp2)
{
    MRESULT answer = WinSendMsg(HWNDFROMMP(mp2), WM_USER, MPFROMLONG(7), MPVOID());
    printf("call-back answer %lu\n", static_cast<unsigned long>(LONGFROMMR(answer)));
    fflush(stdout);
}

} // namespace

void client_use(const PeerOptions &peer_options) { options = &peer_options; }

void client_dispatching(const QMSG *qmsg) { dispatching = qmsg; }

MRESULT client_proc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2)
{
    // WM_CLOSE lies below WM_USER, so it is named apart.
    if (msg != WM_CLOSE && msg < WM_USER) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    bool posted = take_posted(hwnd, msg, mp1, mp2);
    print_message(posted, msg, mp1, mp2);
    // Closing ends the program.
    if (msg == WM_CLOSE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (options->silent && !posted) hang();
    // Runs before the return, so the sender is still waiting for its reply when WM_USER reaches
    // it.
    if (options->call_back && msg == WM_USER + 1 && !posted) call_back(mp2);
    if (options->receive && msg == WM_USER + 1 && posted) print_drop(LONGFROMMP(mp1));
    return MRFROMLONG(options->answer);
}
