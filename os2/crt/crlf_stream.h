// Text streams of the run time: a FILE over a host file in which CR LF
// reads as "\n" and every "\n" is written as CR LF.
#pragma once

#include <cstdio>

// Takes over fd, which fclose closes; nullptr, with fd closed, on failure.
// mode is "r", "w", "a", "r+", "w+" or "a+".
FILE *crlf_stream(int fd, const char *mode);
