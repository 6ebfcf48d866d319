// Text helpers for the program's fixed buffers: nothing is ever written past
// a buffer, and a text that does not fit is cut at its end.
#pragma once

#include <cstddef>

// Copies src into dst of size bytes; returns dst.
char *textcpy(char *dst, size_t size, const char *src);
// Appends src to the text in dst of size bytes; returns dst.
char *textcat(char *dst, size_t size, const char *src);
// Appends src with each double quote doubled, as the command processor
// reads one inside quotes; a doubled quote is never cut in half. Returns dst.
char *textcat_doubled(char *dst, size_t size, const char *src);
// Upper-cases the letters a to z and nothing else, whatever the locale;
// returns text.
char *textupper(char *text);
// Formats into dst of size bytes like snprintf; returns dst.
char *textfmt(char *dst, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
// Formats into dst of size bytes a format holding exactly one %s, for a
// path: when the whole text does not fit, the path is shortened in its
// middle (its head and tail kept around "...") so that the format's own
// words stay whole; returns dst.
char *textfmt_path(char *dst, size_t size, const char *format, const char *path);
