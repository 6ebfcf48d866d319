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
constexpr USHORT WM_USER = 0x0300;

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
constexpr SHORT LIT_CURSOR = -4;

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
// The process and thread that own a window, also another program's.
BOOL WinQueryWindowProcess(HWND hwnd, PPID ppid, PTID ptid);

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

// ---------------------------------------------------------------------------
// Dialogs, frames, controls, focus, geometry, pointers and capture.

constexpr ULONG WS_SAVEBITS = 0x04000000;
constexpr ULONG WS_MINIMIZED = 0x01000000;
constexpr ULONG WS_MAXIMIZED = 0x00800000;

constexpr USHORT WM_QUERYDLGCODE = 0x003A;
constexpr USHORT WM_SETICON = 0x0044;
constexpr USHORT WM_QUERYICON = 0x0045;

// Frame styles and frame creation flags.
constexpr ULONG FS_ICON = 0x00000001;
constexpr ULONG FS_ACCELTABLE = 0x00000002;
constexpr ULONG FS_TASKLIST = 0x00000008;
constexpr ULONG FS_NOBYTEALIGN = 0x00000010;
constexpr ULONG FS_DLGBORDER = 0x00000080;
constexpr ULONG FS_BORDER = 0x00000100;
constexpr ULONG FS_SIZEBORDER = 0x00000800;

constexpr ULONG FCF_TITLEBAR = 0x00000001;
constexpr ULONG FCF_SYSMENU = 0x00000002;
constexpr ULONG FCF_MENU = 0x00000004;
constexpr ULONG FCF_SIZEBORDER = 0x00000008;
constexpr ULONG FCF_MINBUTTON = 0x00000010;
constexpr ULONG FCF_MAXBUTTON = 0x00000020;
constexpr ULONG FCF_DLGBORDER = 0x00000100;
constexpr ULONG FCF_TASKLIST = 0x00000800;
constexpr ULONG FCF_ICON = 0x00004000;
constexpr ULONG FCF_ACCELTABLE = 0x00008000;

// Frame controls, found with WinWindowFromID on the frame.
constexpr USHORT FID_SYSMENU = 0x8002;
constexpr USHORT FID_TITLEBAR = 0x8003;
constexpr USHORT FID_MINMAX = 0x8004;

// WM_SYSCOMMAND commands and the sources of WM_COMMAND (mp2 low half).
constexpr USHORT SC_SIZE = 0x8000;
constexpr USHORT SC_MOVE = 0x8001;
constexpr USHORT SC_MINIMIZE = 0x8002;
constexpr USHORT SC_MAXIMIZE = 0x8003;
constexpr USHORT SC_CLOSE = 0x8004;
constexpr USHORT SC_RESTORE = 0x8008;
constexpr USHORT SC_SYSMENU = 0x800A;
constexpr USHORT CMDSRC_OTHER = 0;
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;

// Dialog results and the kinds a control tells the dialog manager
// (WM_QUERYDLGCODE).
constexpr USHORT DID_OK = 1;
constexpr USHORT DID_CANCEL = 2;
constexpr USHORT DID_ERROR = 0xFFFF;
constexpr USHORT DLGC_ENTRYFIELD = 0x0001;
constexpr USHORT DLGC_BUTTON = 0x0002;
constexpr USHORT DLGC_RADIOBUTTON = 0x0004;
constexpr USHORT DLGC_STATIC = 0x0008;
constexpr USHORT DLGC_DEFAULT = 0x0010;
constexpr USHORT DLGC_PUSHBUTTON = 0x0020;
constexpr USHORT DLGC_CHECKBOX = 0x0040;
constexpr USHORT DLGC_MENU = 0x0100;
constexpr USHORT DLGC_LISTBOX = 0x0800;

// Buttons.
constexpr ULONG BS_PUSHBUTTON = 0x0000;
constexpr ULONG BS_CHECKBOX = 0x0001;
constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
constexpr ULONG BS_RADIOBUTTON = 0x0003;
constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
constexpr ULONG BS_DEFAULT = 0x0400;
constexpr USHORT BM_CLICK = 0x0120;
constexpr USHORT BM_QUERYCHECKINDEX = 0x0121;
constexpr USHORT BM_QUERYHILITE = 0x0122;
constexpr USHORT BM_SETHILITE = 0x0123;
constexpr USHORT BM_QUERYCHECK = 0x0124;
constexpr USHORT BM_SETCHECK = 0x0125;
constexpr USHORT BM_SETDEFAULT = 0x0126;
constexpr USHORT BN_CLICKED = 1;
constexpr USHORT BN_DBLCLICKED = 2;

// Entry fields.
constexpr ULONG ES_LEFT = 0x0000;
constexpr ULONG ES_AUTOSCROLL = 0x0004;
constexpr ULONG ES_MARGIN = 0x0008;
constexpr ULONG ES_READONLY = 0x0020;
constexpr USHORT EM_QUERYCHANGED = 0x0140;
constexpr USHORT EM_QUERYSEL = 0x0141;
constexpr USHORT EM_SETSEL = 0x0142;
constexpr USHORT EM_SETTEXTLIMIT = 0x0143;
constexpr USHORT EM_CUT = 0x0144;
constexpr USHORT EM_COPY = 0x0145;
constexpr USHORT EM_CLEAR = 0x0146;
constexpr USHORT EM_PASTE = 0x0147;
constexpr USHORT EM_QUERYFIRSTCHAR = 0x0148;
constexpr USHORT EM_SETFIRSTCHAR = 0x0149;
constexpr USHORT EN_SETFOCUS = 0x0001;
constexpr USHORT EN_KILLFOCUS = 0x0002;
constexpr USHORT EN_CHANGE = 0x0004;
constexpr USHORT EN_SCROLL = 0x0008;
constexpr USHORT EN_OVERFLOW = 0x0020;
// An entry field holds at most this many characters until EM_SETTEXTLIMIT.
constexpr SHORT ENTRY_DEFAULT_LIMIT = 32;

// Menus.
constexpr USHORT MIS_TEXT = 0x0001;
constexpr USHORT MIS_BITMAP = 0x0002;
constexpr USHORT MIS_SEPARATOR = 0x0004;
constexpr USHORT MIS_SUBMENU = 0x0010;
constexpr USHORT MIS_SYSCOMMAND = 0x0040;
constexpr USHORT MIA_CHECKED = 0x2000;
constexpr USHORT MIA_DISABLED = 0x4000;
constexpr SHORT MIT_END = -1;
constexpr SHORT MIT_NONE = -1;
constexpr SHORT MIT_ERROR = -1;
constexpr USHORT MM_INSERTITEM = 0x0180;
constexpr USHORT MM_DELETEITEM = 0x0181;
constexpr USHORT MM_QUERYITEM = 0x0182;
constexpr USHORT MM_SETITEM = 0x0183;
constexpr USHORT MM_QUERYITEMCOUNT = 0x0184;
constexpr USHORT MM_QUERYITEMTEXT = 0x018B;
constexpr USHORT MM_SETITEMTEXT = 0x018E;
constexpr USHORT MM_ITEMPOSITIONFROMID = 0x018F;
constexpr USHORT MM_ITEMIDFROMPOSITION = 0x0190;
constexpr USHORT MM_QUERYITEMATTR = 0x0191;
constexpr USHORT MM_SETITEMATTR = 0x0192;
struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    HWND hwndSubMenu;
    ULONG hItem;
};
typedef MENUITEM *PMENUITEM;

// Keyboard input: WM_CHAR mp1 = flags, repeat count, scan code; mp2 =
// character, virtual key.
constexpr USHORT KC_CHAR = 0x0001;
constexpr USHORT KC_VIRTUALKEY = 0x0002;
constexpr USHORT KC_SCANCODE = 0x0004;
constexpr USHORT KC_SHIFT = 0x0008;
constexpr USHORT KC_CTRL = 0x0010;
constexpr USHORT KC_ALT = 0x0020;
constexpr USHORT KC_KEYUP = 0x0040;
constexpr USHORT VK_BACKSPACE = 0x05;
constexpr USHORT VK_TAB = 0x06;
constexpr USHORT VK_BACKTAB = 0x07;
constexpr USHORT VK_NEWLINE = 0x08;
constexpr USHORT VK_SHIFT = 0x09;
constexpr USHORT VK_CTRL = 0x0A;
constexpr USHORT VK_ALT = 0x0B;
constexpr USHORT VK_ESC = 0x0F;
constexpr USHORT VK_SPACE = 0x10;
constexpr USHORT VK_PAGEUP = 0x11;
constexpr USHORT VK_PAGEDOWN = 0x12;
constexpr USHORT VK_END = 0x13;
constexpr USHORT VK_HOME = 0x14;
constexpr USHORT VK_LEFT = 0x15;
constexpr USHORT VK_UP = 0x16;
constexpr USHORT VK_RIGHT = 0x17;
constexpr USHORT VK_DOWN = 0x18;
constexpr USHORT VK_INSERT = 0x1A;
constexpr USHORT VK_DELETE = 0x1B;
constexpr USHORT VK_ENTER = 0x1E;
constexpr USHORT VK_F1 = 0x20;
constexpr USHORT VK_F2 = 0x21;
constexpr USHORT VK_F3 = 0x22;
constexpr USHORT VK_F10 = 0x29;
constexpr USHORT VK_F12 = 0x2B;
inline MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2)
{
    return MPFROMLONG(static_cast<ULONG>(s) | static_cast<ULONG>(c1) << 16 | static_cast<ULONG>(c2) << 24);
}
inline UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 24); }
// Mouse input: mp1 = x, y in the window's own coordinates; mp2 = hit-test
// result, KC_* flags of the shift keys.

// Dialogs.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg, PVOID pCreateParams);
USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg, PVOID pCreateParams);
BOOL WinDismissDlg(HWND hwndDlg, USHORT usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2);
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, USHORT cwpt, BOOL fCalcWindowCoords);

// Focus and activation.
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop, BOOL fLock);
HWND WinQueryActiveWindow(HWND hwndDesktop, BOOL fLock);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);

// Geometry, in the driver's units, each window's origin at its bottom-left.
struct SWP {
    USHORT fs;
    SHORT cy;
    SHORT cx;
    SHORT y;
    SHORT x;
    HWND hwndInsertBehind;
    HWND hwnd;
};
typedef SWP *PSWP;
constexpr USHORT SWP_SIZE = 0x0001;
constexpr USHORT SWP_MOVE = 0x0002;
constexpr USHORT SWP_ZORDER = 0x0004;
constexpr USHORT SWP_SHOW = 0x0008;
constexpr USHORT SWP_HIDE = 0x0010;
constexpr USHORT SWP_ACTIVATE = 0x0080;
constexpr USHORT SWP_MINIMIZE = 0x0400;
constexpr USHORT SWP_MAXIMIZE = 0x0800;
constexpr USHORT SWP_RESTORE = 0x1000;
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, SHORT x, SHORT y, SHORT cx, SHORT cy, USHORT fs);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, SHORT cwpt);
// The innermost visible window under a point given in hwndParent's coordinates.
HWND WinWindowFromPoint(HWND hwndParent, PPOINTL pptl, BOOL fChildren, BOOL fLock);
SHORT WinQueryClassName(HWND hwnd, SHORT cchMax, PCH pch);

// Pointers, drawing a pointer's picture, and the mouse capture.
constexpr SHORT SPTR_ARROW = 1;
constexpr SHORT SPTR_TEXT = 2;
constexpr SHORT SPTR_WAIT = 3;
constexpr SHORT SPTR_MOVE = 5;
constexpr SHORT SPTR_ILLEGAL = 18;
constexpr SHORT SPTR_FILE = 19;
constexpr SHORT SPTR_PROGRAM = 22;
constexpr USHORT DP_NORMAL = 0x0000;
HPOINTER WinQuerySysPointer(HWND hwndDesktop, SHORT iptr, BOOL fLoad);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, USHORT idres);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptr);
HPOINTER WinQueryPointer(HWND hwndDesktop);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinDrawPointer(HPS hps, SHORT x, SHORT y, HPOINTER hptr, USHORT fs);
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);
HWND WinQueryCapture(HWND hwndDesktop, BOOL fLock);

// The alarm.
constexpr USHORT WA_WARNING = 0;
constexpr USHORT WA_NOTE = 1;
constexpr USHORT WA_ERROR = 2;
BOOL WinAlarm(HWND hwndDesktop, USHORT rgfType);

// Enumerating a window's children, from the top of their order; a dialog's
// controls come in template order.
typedef LHANDLE HENUM;
HENUM WinBeginEnumWindows(HWND hwnd);
HWND WinGetNextWindow(HENUM henum);
BOOL WinEndEnumWindows(HENUM henum);

// Choosing a menu item as the user does: mp1 = id and TRUE to look in
// submenus, mp2 = 0 and TRUE to dismiss the menu and issue the item's command.
constexpr USHORT MM_SELECTITEM = 0x0189;

// ---------------------------------------------------------------------------
// Frame windows made directly, and the frame's title bar class.

#define WC_TITLEBAR WC_CLASS(9)

// WinCreateWindow's pCtlData for a WC_FRAME: the frame controls to make.
struct FRAMECDATA {
    USHORT cb;
    ULONG flCreateFlags;
    HMODULE hmodResources;
    USHORT idResources;
};
typedef FRAMECDATA *PFRAMECDATA;

constexpr SHORT MIT_NOTFOUND = -1;

// Where the pointer was when the message last taken off the queue was made,
// in desktop coordinates.
BOOL WinQueryMsgPos(HAB hab, PPOINTL pptl);
