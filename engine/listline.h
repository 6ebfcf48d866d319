// The lines of the found-files list: each found file's hit line (its date,
// time, size and path in fixed columns) and, before it, a found-text line
// for each place its text was found. The search writes them; the dialog and
// the actions read them back and tell the two kinds apart here.
#pragma once

#include <cstddef>

#include "doscalls.h"
#include "os2def.h"

// Every found-text line begins with the arrow; no hit line begins with "-".
constexpr char FOUND_TEXT_ARROW[] = "-------> ";
// A found-text line's length: the arrow and the bytes around the place.
constexpr size_t CCHFOUNDLINE = 80;

// Whether the list line is a found-text line, which names no file.
bool is_found_text_line(const char *line);
// Whether the search writes found-text lines: the edition has them and the
// user asked for them.
bool showing_found_text();

// The last write of the entry in sbuf, or of another entry, as
// "YY/MM/DD  HH:MM:SS ".
char *getdt();
char *getdt_of(const FILEFINDBUF &entry);
// The hit line of the entry in sbuf, or of another entry, found at path,
// into line.
char *hitline(char *line, size_t size, const char *path);
char *hitline_of(char *line, size_t size, const char *path, const FILEFINDBUF &entry);
// The whole path of a hit line into out (which may be line); empty for a
// text that is not a hit line.
char *hitpath(const char *line, char *out, size_t size);
// The found-text line of the place q in data[0, n) into line, of
// CCHFOUNDLINE + 1 bytes.
char *foundline(char *line, const UCHAR *data, size_t n, size_t q);
