// The resources of edition 4.30, gathered into the program's table.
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
