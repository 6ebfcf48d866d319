// Ids of the search dialog's controls and commands.
#pragma once

#include "os2def.h"

constexpr USHORT IDD_STATUS = 60;
constexpr USHORT IDD_FILENAME = 100;
constexpr USHORT IDD_SEARCHTEXT = 101;
constexpr USHORT IDD_LIST = 110;

constexpr USHORT IDD_SEARCH = 1;
constexpr USHORT IDD_CANCEL = 2;
constexpr USHORT IDD_NOCLEAR = 4;
constexpr USHORT IDD_SAVE = 5;

constexpr USHORT IDD_EXECUTE = 200;
constexpr USHORT IDD_EDIT = 201;
constexpr USHORT IDD_BROWSE = 202;
constexpr USHORT IDD_COMMAND = 203;

constexpr USHORT IDD_SUBDIRS = 210;
constexpr USHORT IDD_DISPLAYTEXT = 211;
constexpr USHORT IDD_IGNORECASE = 212;

// File Command dialog.
constexpr USHORT IDD_CMDENTRY = 257;
constexpr USHORT IDD_CMDENTER = 1;
constexpr USHORT IDD_CMDCANCEL = 2;

// The window with the commands' output.
constexpr USHORT IDD_OUTPUT = 157;
constexpr USHORT IDD_OUTLIST = 300;
constexpr USHORT IDD_OUTOK = 1;

// System-menu command.
constexpr USHORT IDM_ABOUT = 290;
