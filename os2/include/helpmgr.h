// Help manager: creating a help instance for a program.
#pragma once

#include "os2def.h"

struct HELPINIT {
    USHORT cb;
    ULONG ulReturnCode;
    PCSZ pszTutorialName;
    ULONG phtHelpTable; // 0xFFFF in the high half: a resource id of the program's own
    HMODULE hmodHelpTableModule;
    HMODULE hmodAccelActionBarModule;
    USHORT idAccelTable;
    USHORT idActionBar;
    PCSZ pszHelpWindowTitle;
    USHORT usShowPanelId;
    PCSZ pszHelpLibraryName;
};
typedef HELPINIT *PHELPINIT;

constexpr USHORT CMIC_HIDE_PANEL_ID = 0;

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
