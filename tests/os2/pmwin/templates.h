// The resources of this test program: its dialogs and a pointer.
#pragma once

#include "pmres.h"
#include "pmwin.h"

// A modeless dialog with a sizing border, a minimise button and controls of
// every kind, in groups, with and without tab stops.
constexpr USHORT DLG_FORM = 100;
// A small fixed dialog with an entry field, OK (default) and Cancel.
constexpr USHORT DLG_ASK = 200;
constexpr USHORT PTR_EYES = 300;
// Two entry fields, 101 and 102, and OK (default).
constexpr USHORT DLG_FIELDS = 400;
// A sizing dialog with a label, a list box 120 pixels high under it (seven
// lines of the headless driver) and a push button below.
constexpr USHORT DLG_TALL_LIST = 500;
