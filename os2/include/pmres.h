// Resources: the dialogs, pointers, accelerator and help tables a program
// carries, found by type and id. A program's own resources (module 0) are
// the table it defines as os2_program_resources.
#pragma once

#include "os2def.h"

constexpr USHORT RT_POINTER = 1;
constexpr USHORT RT_DIALOG = 4;
constexpr USHORT RT_ACCELTABLE = 8;
constexpr USHORT RT_HELPTABLE = 18;
constexpr USHORT RT_HELPSUBTABLE = 19;

// One control of a dialog template. Coordinates are dialog units: x in
// quarters of the average character width, y in eighths of the character
// height, origin bottom-left of the dialog's client area.
struct DLGTITEM {
    PCSZ pszClassName; // a WC_* class or a registered class name
    USHORT id;
    ULONG flStyle;
    SHORT x, y, cx, cy;
    PCSZ pszText;
    PCSZ pszFontNameSize; // presentation parameter "size.face", or null
};

// A dialog: its frame and the controls in template order, which is also the
// tab order.
struct DLGTEMPLATE {
    USHORT id;
    ULONG flStyle;       // frame window style (WS_*, FS_*)
    ULONG flCreateFlags; // frame controls (FCF_*)
    SHORT x, y, cx, cy;  // relative to the parent, in dialog units
    PCSZ pszText;        // title
    USHORT codepage;
    const DLGTITEM *pItems;
    USHORT cItems;
};

// A pointer picture: rows from the top, one character per pixel:
// '.' transparent, '#' black, 'o' white.
struct POINTERRES {
    USHORT cx, cy;
    USHORT xHotspot, yHotspot; // from the bottom-left corner
    const char *const *rows;
};

constexpr USHORT AF_CHAR = 0x0001;
constexpr USHORT AF_VIRTUALKEY = 0x0002;
struct ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
};
struct ACCELTABLE {
    USHORT codepage;
    const ACCEL *aaccel;
    USHORT cAccel;
};

// Help table entries end with an entry of zeros; a subtable is a word count
// per entry followed by the entries' words, ending with a zero word.
struct HELPTABLE {
    USHORT idAppWindow;
    USHORT idSubTable;
    USHORT idExtPanel;
};
struct HELPSUBTABLE {
    const USHORT *words;
};

struct RESOURCE {
    USHORT type;
    USHORT id;
    const void *data;
};
struct RESOURCETABLE {
    const RESOURCE *entries;
    USHORT count;
};

// Defined by the program (its resources); absent in programs without any.
extern const RESOURCETABLE os2_program_resources __attribute__((weak));
