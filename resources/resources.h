// An edition's resources, gathered into the program's table: its own dialog
// templates and tables, and the pointers that every edition shares.
#pragma once

#include "pmres.h"
#include "pmwin.h"

extern const DLGTEMPLATE dialog_search;
extern const DLGTEMPLATE dialog_command;
extern const DLGTEMPLATE dialog_output;
extern const POINTERRES pointer_eyes;
extern const POINTERRES pointer_glancing;
extern const ACCELTABLE accelerators;
extern const HELPTABLE help_table[];
extern const HELPSUBTABLE help_subtable;
