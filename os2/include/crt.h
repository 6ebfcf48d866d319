// The platform's C run time for the program: the standard streams, opened
// by drive path. Program code calls crt::fopen and the others by their
// qualified names, which take "C:\DIR\FILE" names; the host's own fopen,
// remove and std::remove keep their meaning beside them, in any file and
// whatever it includes after this.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace crt {

// Modes as the C library has them. Text modes ("r", "w", "a", without "b")
// read CR LF as a line end and write every line end as CR LF.
FILE *fopen(const char *path, const char *mode);

// A file renamed over another replaces it in one step.
int rename(const char *from, const char *to);
int remove(const char *path);

// Writing a file that is to replace another whole, so that a crash or a
// power loss leaves the old file or the new one, never a part or a
// leftover. fopen_unnamed opens a new file for writing in binary in the
// directory that `beside` lies in; no name reaches it, and nothing of it
// stays when the program ends, until flink names it. nullptr with errno
// EOPNOTSUPP where that directory's file system holds no such file, else
// with errno as fopen sets it.
FILE *fopen_unnamed(const char *beside);
// Names the file of an fopen_unnamed stream path, which must be free
// (EEXIST otherwise: whatever stands there is neither followed nor opened,
// and the file stays unnamed). 0, or -1 with errno.
int flink(FILE *file, const char *path);
// Writes out a binary stream's buffer and waits until the disk holds the
// file. 0, or -1 with errno.
int fsync(FILE *file);
// Waits until the disk holds the directory that path lies in, so that a
// rename or a link in it outlasts a power loss. 0, or -1 with errno.
int fsync_dir(const char *path);
// Removes path only when it is a regular file of the user's own with no
// other name, and by the very name given: what a write that ended before
// its rename left. A link, a FIFO, a directory or another's file stays
// (-1, errno EPERM).
int remove_leftover(const char *path);

// Runs a command text through the command processor and answers its exit
// status. Drive paths in it ("C:\DIR\NAME", in double quotes when they hold
// blanks) reach the command as host paths, each one argument whatever its
// name holds. ERASE and DEL remove the named files (wildcards allowed) but
// none that is read-only, and answer 0 when every name removed a file, 5
// (access denied) when a name's files were all refused, 1 otherwise. START /C
// command starts the command in a session of its own without waiting for
// it and answers 0, or the platform's error code of why it could not start.
// These and the program the first word names are found in any letter case.
// An empty text runs nothing.
int system(const char *command);

// Where nobody would see the program's standard output (it is no terminal
// and the program's windows are on a display), system keeps what its
// commands write to standard output and error, up to this many bytes, for
// the program to show.
constexpr size_t OUTPUT_KEPT = 65536;

// While a command whose output is kept runs, system asks this about every
// 50 ms; a nonzero answer stops the command. Null: the command runs to its
// end.
extern int (*system_waiting)();

// Hands over the output kept since the last call, at most size - 1 bytes and
// a NUL after them, and forgets it. Answers how many bytes there are (the
// output may hold NULs of its own); *cut is nonzero when more came than is
// handed over.
size_t take_output(char *buffer, size_t size, int *cut);

} // namespace crt
