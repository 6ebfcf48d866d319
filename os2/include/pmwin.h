// Window services: anchor block, message queue, window tree, window text,
// dialog items, the list box and message boxes.
#pragma once

#include "os2def.h"

typedef MRESULT (*PFNWP)(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

constexpr HWND HWND_DESKTOP = 1;
constexpr HWND HWND_OBJECT = 2;
constexpr HWND HWND_TOP = 3;
constexpr HWND HWND_BOTTOM = 4;

struct QMSG {
    HWND hwnd;
    USHORT msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
};
typedef QMSG *PQMSG;

// Messages.
constexpr USHORT WM_NULL = 0x0000;
constexpr USHORT WM_CREATE = 0x0001;
constexpr USHORT WM_DESTROY = 0x0002;
constexpr USHORT WM_ENABLE = 0x0004;
constexpr USHORT WM_SHOW = 0x0005;
constexpr USHORT WM_MOVE = 0x0006;
constexpr USHORT WM_SIZE = 0x0007;
constexpr USHORT WM_SETWINDOWPARAMS = 0x000A;
constexpr USHORT WM_QUERYWINDOWPARAMS = 0x000B;
constexpr USHORT WM_ACTIVATE = 0x000D;
constexpr USHORT WM_SETFOCUS = 0x000F;
constexpr USHORT WM_COMMAND = 0x0020;
constexpr USHORT WM_SYSCOMMAND = 0x0021;
constexpr USHORT WM_HELP = 0x0022;
constexpr USHORT WM_PAINT = 0x0023;
constexpr USHORT WM_TIMER = 0x0024;
constexpr USHORT WM_CLOSE = 0x0029;
constexpr USHORT WM_QUIT = 0x002A;
constexpr USHORT WM_CONTROL = 0x0030;
constexpr USHORT WM_INITDLG = 0x003B;
constexpr USHORT WM_MOUSEMOVE = 0x0070;
constexpr USHORT WM_BUTTON1DOWN = 0x0071;
constexpr USHORT WM_BUTTON1UP = 0x0072;
constexpr USHORT WM_BUTTON1DBLCLK = 0x0073;
constexpr USHORT WM_BUTTON2DOWN = 0x0074;
constexpr USHORT WM_BUTTON2UP = 0x0075;
constexpr USHORT WM_BUTTON2DBLCLK = 0x0076;
constexpr USHORT WM_CHAR = 0x007A;
constexpr USHORT WM_USER = 0x1000;

// Window styles (high half common to all classes).
constexpr ULONG WS_VISIBLE = 0x80000000;
constexpr ULONG WS_DISABLED = 0x40000000;
constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG WS_GROUP = 0x00010000;
constexpr ULONG WS_TABSTOP = 0x00020000;

// Preregistered classes are named by small numbers cast to a text pointer.
inline PCSZ WC_CLASS(ULONG n) { return reinterpret_cast<PCSZ>(static_cast<uintptr_t>(0xFFFF0000u | n)); }
#define WC_FRAME WC_CLASS(1)
#define WC_BUTTON WC_CLASS(3)
#define WC_MENU WC_CLASS(4)
#define WC_STATIC WC_CLASS(5)
#define WC_ENTRYFIELD WC_CLASS(6)
#define WC_LISTBOX WC_CLASS(7)

// Static text styles.
constexpr ULONG SS_TEXT = 0x0001;
constexpr ULONG SS_GROUPBOX = 0x0002;
constexpr ULONG DT_LEFT = 0x0000;
constexpr ULONG DT_CENTER = 0x0100;
constexpr ULONG DT_RIGHT = 0x0200;
constexpr ULONG DT_VCENTER = 0x0400;

// List box styles, messages, positions and notifications.
constexpr ULONG LS_MULTIPLESEL = 0x0001;
constexpr ULONG LS_OWNERDRAW = 0x0002;
constexpr ULONG LS_NOADJUSTPOS = 0x0004;
constexpr ULONG LS_HORZSCROLL = 0x0008;

constexpr USHORT LM_QUERYITEMCOUNT = 0x0160;
constexpr USHORT LM_INSERTITEM = 0x0161;
constexpr USHORT LM_SETTOPINDEX = 0x0162;
constexpr USHORT LM_DELETEITEM = 0x0163;
constexpr USHORT LM_SELECTITEM = 0x0164;
constexpr USHORT LM_QUERYSELECTION = 0x0165;
constexpr USHORT LM_SETITEMTEXT = 0x0166;
constexpr USHORT LM_QUERYITEMTEXTLENGTH = 0x0167;
constexpr USHORT LM_QUERYITEMTEXT = 0x0168;
constexpr USHORT LM_QUERYTOPINDEX = 0x016D;
constexpr USHORT LM_DELETEALL = 0x016E;

constexpr SHORT LIT_END = -1;
constexpr SHORT LIT_SORTASCENDING = -2;
constexpr SHORT LIT_SORTDESCENDING = -3;
constexpr SHORT LIT_MEMERROR = -2;
constexpr SHORT LIT_ERROR = -3;
constexpr SHORT LIT_FIRST = -1;
constexpr SHORT LIT_NONE = -1;

// Indexes are 16-bit, so this is the most lines a list box holds.
constexpr SHORT LIT_MAXITEMS = 32767;

constexpr USHORT LN_SELECT = 1;
constexpr USHORT LN_SETFOCUS = 2;
constexpr USHORT LN_KILLFOCUS = 3;
constexpr USHORT LN_SCROLL = 4;
constexpr USHORT LN_ENTER = 5;

// Window parameters exchanged by WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS.
constexpr USHORT WPM_TEXT = 0x0001;
constexpr USHORT WPM_CCHTEXT = 0x0008;
struct WNDPARAMS {
    USHORT fsStatus;
    USHORT cchText;
    PSZ pszText;
};
typedef WNDPARAMS *PWNDPARAMS;

// Message boxes.
constexpr USHORT MB_OK = 0x0000;
constexpr USHORT MB_OKCANCEL = 0x0001;
constexpr USHORT MB_YESNO = 0x0004;
constexpr USHORT MB_ICONQUESTION = 0x0010;
constexpr USHORT MB_ICONEXCLAMATION = 0x0020;
constexpr USHORT MB_ICONASTERISK = 0x0030;
constexpr USHORT MB_ICONHAND = 0x0040;
constexpr USHORT MB_APPLMODAL = 0x0000;
constexpr USHORT MB_MOVEABLE = 0x4000;
constexpr USHORT MBID_OK = 1;
constexpr USHORT MBID_CANCEL = 2;
constexpr USHORT MBID_YES = 6;
constexpr USHORT MBID_NO = 7;
constexpr USHORT MBID_ERROR = 0xFFFF;

// WinPeekMsg options.
constexpr USHORT PM_REMOVE = 0x0001;
constexpr USHORT PM_NOREMOVE = 0x0000;

// Anchor block and queue.
HAB WinInitialize(USHORT fsOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, SHORT cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast);
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast, USHORT fs);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
BOOL WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Window classes and windows.
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, USHORT cbWindowData);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, SHORT x, SHORT y, SHORT cx, SHORT cy,
                     HWND hwndOwner, HWND hwndInsertBehind, USHORT id, PVOID pCtlData, PVOID pPresParams);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
// TRUE when the window and every ancestor up to the desktop have WS_VISIBLE.
BOOL WinIsWindowVisible(HWND hwnd);
MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

HWND WinWindowFromID(HWND hwndParent, USHORT id);
USHORT WinQueryWindowUShort(HWND hwnd, SHORT index);
constexpr SHORT QWS_ID = -1;
ULONG WinQueryWindowULong(HWND hwnd, SHORT index);
BOOL WinSetWindowULong(HWND hwnd, SHORT index, ULONG ul);
constexpr SHORT QWL_STYLE = -2;
constexpr SHORT QWL_USER = 0;

constexpr SHORT QW_PARENT = 5;
constexpr SHORT QW_OWNER = 6;
HWND WinQueryWindow(HWND hwnd, SHORT cmd, BOOL fLock);

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
SHORT WinQueryWindowText(HWND hwnd, SHORT cchBufferMax, PCH pchBuffer);
SHORT WinQueryWindowTextLength(HWND hwnd);

// Dialog items, addressed by their dialog (parent) window and id.
BOOL WinSetDlgItemText(HWND hwndDlg, USHORT idItem, PCSZ pszText);
USHORT WinQueryDlgItemText(HWND hwndDlg, USHORT idItem, SHORT cchBufferMax, PSZ pchBuffer);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2);

// Painting: a window is invalid until a WM_PAINT handler has painted it.
BOOL WinInvalidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren);
BOOL WinValidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren);
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow, USHORT flStyle);
