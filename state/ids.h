// Ids of the program's resources, its dialogs' controls and its commands,
// named once for the code and the templates alike.
#pragma once

#include "os2def.h"

// The search dialog, its template and the help table that serves it.
constexpr USHORT IDD_SEARCHDLG = 250;
constexpr USHORT IDD_LABEL = 50; // every label and group box no code asks for
constexpr USHORT IDD_STATUS = 60;
constexpr USHORT IDD_FILENAME = 100;
constexpr USHORT IDD_SEARCHTEXT = 101;
constexpr USHORT IDD_LIST = 110;
constexpr USHORT IDD_OPTIONS = 256;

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
constexpr USHORT IDD_CMDDLG = 156;
constexpr USHORT IDD_CMDLABEL = 256;
constexpr USHORT IDD_CMDENTRY = 257;
constexpr USHORT IDD_CMDENTER = 1;
constexpr USHORT IDD_CMDCANCEL = 2;

// The window with the commands' output.
constexpr USHORT IDD_OUTPUT = 157;
constexpr USHORT IDD_OUTLIST = 300;
constexpr USHORT IDD_OUTOK = 1;

// Commands: About and Help of the system menu, and F3's, which nothing
// handles.
constexpr USHORT IDM_ABOUT = 290;
constexpr USHORT IDM_HELP = 3;
constexpr USHORT IDM_F3 = 281;

// Pointers: the frame's icon, and the two pictures of the eyes.
constexpr USHORT IDP_ICON = 350;
constexpr USHORT IDP_EYES = 255;
constexpr USHORT IDP_GLANCING = 254;

// The accelerator table, and the help subtable of the search dialog.
constexpr USHORT IDA_KEYS = 256;
constexpr USHORT IDH_SEARCHDLG = 6;
