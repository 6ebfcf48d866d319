// The File Command dialog: one typed command run on every selected file.
#pragma once

#include <cstddef>

#include "pmwin.h"

MRESULT SEARCHDLGPROC2(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// The typed command with the path at its marker: the first "@"; else, where
// the edition has it, a "/" that begins a word outside quotes and is not the
// file of a redirection; else at the end. The path is in double quotes, each
// " in it doubled. False when the command would not fit: a cut path could
// name another file.
bool build_file_command(char *built, size_t size, const char *typed, const char *path);
