// Kernel services: drives, directories, directory search, path search,
// tones and giveable segments.
#pragma once

#include "os2def.h"

// Result codes of the kernel services.
constexpr USHORT NO_ERROR = 0;
constexpr USHORT ERROR_FILE_NOT_FOUND = 2;
constexpr USHORT ERROR_PATH_NOT_FOUND = 3;
constexpr USHORT ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr USHORT ERROR_ACCESS_DENIED = 5;
constexpr USHORT ERROR_INVALID_HANDLE = 6;
constexpr USHORT ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr USHORT ERROR_INVALID_DRIVE = 15;
constexpr USHORT ERROR_NO_MORE_FILES = 18;
constexpr USHORT ERROR_INVALID_PARAMETER = 87;
constexpr USHORT ERROR_BUFFER_OVERFLOW = 111;
// A drive path that more than one host entry answers equally (two names
// that show alike): nothing may act on either.
constexpr USHORT ERROR_INVALID_NAME = 123;
constexpr USHORT ERROR_NO_MORE_SEARCH_HANDLES = 113;
constexpr USHORT ERROR_FILENAME_EXCED_RANGE = 206;
constexpr USHORT ERROR_BAD_EXE_FORMAT = 193;
// The layer's own: a path the program listed now reaches another file than
// the one the search found there, so nothing may act on it.
constexpr USHORT ERROR_NOT_THE_FOUND_FILE = 0xF001;

// Longest name of one path component on this host, and of a whole drive
// path: the layer reaches deeper host paths by descriptors, and keeps every
// path it reports within the program's buffers of this size.
constexpr USHORT CCHMAXPATHCOMP = 256;
constexpr USHORT CCHMAXPATH = 32000;

// File attributes.
constexpr USHORT FILE_NORMAL = 0x0000;
constexpr USHORT FILE_READONLY = 0x0001;
constexpr USHORT FILE_HIDDEN = 0x0002;
constexpr USHORT FILE_SYSTEM = 0x0004;
constexpr USHORT FILE_DIRECTORY = 0x0010;
constexpr USHORT FILE_ARCHIVED = 0x0020;
// With FILE_DIRECTORY in a find's attribute mask: directories only, so that
// a search for subdirectories never looks at its files.
constexpr USHORT MUST_HAVE_DIRECTORY = 0x1000;

constexpr HDIR HDIR_SYSTEM = 0x0001;
constexpr HDIR HDIR_CREATE = 0xFFFF;

// Packed date and time of the file system, in local time.
#pragma pack(push, 1)
struct FDATE {
    USHORT day : 5;   // 1 to 31
    USHORT month : 4; // 1 to 12
    USHORT year : 7;  // years since 1980
};
struct FTIME {
    USHORT twosecs : 5; // seconds / 2
    USHORT minutes : 6;
    USHORT hours : 5;
};

// One directory entry as the find calls return it. Several entries may be
// packed back to back in one buffer; each then takes offsetof(achName) +
// cchName + 1 bytes.
struct FILEFINDBUF {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONGLONG cbFile; // 64-bit so that large files keep their true size
    ULONGLONG cbFileAlloc;
    USHORT attrFile;
    UCHAR cchName;
    CHAR achName[CCHMAXPATHCOMP];
};
#pragma pack(pop)
typedef FILEFINDBUF *PFILEFINDBUF;

// Drives are numbered 1 (A) to 26 (Z); 0 in DosQCurDir means the current one.
USHORT DosQCurDisk(PUSHORT pusDisk, PULONG pulLogicalDrives);
USHORT DosSelectDisk(USHORT usDriveNumber);
USHORT DosChDir(PCSZ pszDirPath, ULONG ulReserved);
// Fills the buffer with the current directory without drive and leading
// backslash; *pcbPathBuf is the buffer's size in and, on
// ERROR_BUFFER_OVERFLOW, the size needed out.
USHORT DosQCurDir(USHORT usDriveNumber, PBYTE pszPathBuf, PUSHORT pcbPathBuf);

USHORT DosFindFirst(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pfindbuf, USHORT cbBuf,
                    PUSHORT pcSearch, ULONG ulReserved);
USHORT DosFindNext(HDIR hdir, PFILEFINDBUF pfindbuf, USHORT cbBuf, PUSHORT pcSearch);
USHORT DosFindClose(HDIR hdir);

// Reading ahead of a walk. The window thread hands a search's names out
// undescribed; other threads describe and open them, through the search's
// share, and the window thread lists them in the search's order.
struct FOUNDDIR;
// A name a search handed out, as another thread describes and opens it:
// the name on disk, what the directory read said of its type, and once it
// is described, what it was then.
struct FOUNDFILE {
    CHAR achName[CCHMAXPATHCOMP];
    UCHAR type; // d_type
    ULONGLONG device;
    ULONGLONG inode;
    long long birth; // ns since the epoch; 0 where the file system keeps none
};
// DosFindFirst and DosFindNext for the walk that reads ahead: the same
// search, its names in the same order, each handed out without a look at
// the disk, so that some may be no entry at all. `pentry` gets only the
// name as shown (cchName, achName), `pfile` the name on disk and its type.
USHORT os2_find_first_name(PCSZ pszFSpec, PHDIR phdir, USHORT usAttribute, PFILEFINDBUF pentry, FOUNDFILE *pfile);
USHORT os2_find_next_name(HDIR hdir, PFILEFINDBUF pentry, FOUNDFILE *pfile);
// The search's share for other threads, valid after the search is closed;
// nullptr for an unknown search, one that may list directories, or no
// memory. Let go of on any thread.
FOUNDDIR *os2_find_share(HDIR hdir);
void os2_find_unshare(FOUNDDIR *pdir);
// Describes, on any thread, a name the search handed out, as DosFindNext
// would (filling `pentry`, whose name stays, and the identity in `pfile`),
// and opens that very file for reading: never blocking, and a regular file
// only. -1 when it is no entry of the search now or cannot be opened. The
// caller closes it.
int os2_open_described(const FOUNDDIR *pdir, FOUNDFILE *pfile, PFILEFINDBUF pentry);
// Notes a described file's drive path as os2_note_found notes one that
// DosFindNext handed out (window thread).
void os2_note_found_as(PCSZ pszPath, const FOUNDDIR *pdir, const FOUNDFILE *pfile);

// Starts a thread that runs `body` until the program ends, with a stack of
// cbStack bytes (at least 16 KiB); false when none could start.
bool os2_start_thread(void *(*body)(void *), ULONG cbStack);

// A walk that enters the directories it lists asks for them to be read
// ahead on `threads` threads, so that a disk not in the cache keeps it
// waiting less; 0 when it ends. A walk that reads the files whose names
// match pszReadAhead (a find pattern) has their first bytes read ahead too;
// nullptr for none. What the find calls hand out never depends on it.
void os2_find_warm(USHORT threads, PCSZ pszReadAhead);

// The files the program lists. Each found file's drive path is noted with
// the identity of the entry the search handed out, so that a path taken
// back from the list later reaches that very file or none: every start,
// erase and conversion of a noted path is refused with
// ERROR_NOT_THE_FOUND_FILE when another file stands there now.
void os2_note_found(PCSZ pszPath);
// The list was emptied: its paths are noted no more.
void os2_forget_found();
// NO_ERROR when the path reaches the file that was found there;
// ERROR_NOT_THE_FOUND_FILE when it reaches another file now, or none. For a
// path never noted: NO_ERROR when an entry is there, ERROR_FILE_NOT_FOUND
// when none is. Otherwise what resolving the path gives.
USHORT os2_check_found(PCSZ pszPath);

// Path search control word bits.
constexpr USHORT SEARCH_CUR_DIRECTORY = 0x0001;
constexpr USHORT SEARCH_ENVIRONMENT = 0x0002;
// With SEARCH_ENVIRONMENT, pszPath names an environment variable whose value
// is the list of directories; otherwise pszPath is the list itself.
USHORT DosSearchPath(USHORT fsSearch, PCSZ pszPath, PCSZ pszFName, PBYTE pBuf, USHORT cbBuf);

// Sounds a tone of 37 to 32767 Hz and returns when it has ended; silent, for
// the same time, where there is no sound. ERROR_INVALID_PARAMETER outside
// that range.
USHORT DosBeep(USHORT usFrequency, USHORT usDuration);

// Giveable segments: memory that one process hands to another. A selector
// names a segment within one process; giving a segment yields the selector
// under which the receiving process reaches the same memory.
typedef USHORT SEL;
typedef SEL *PSEL;

constexpr USHORT SEG_NONSHARED = 0x0000;
constexpr USHORT SEG_GIVEABLE = 0x0001;

// A new segment of usSize bytes (0 means 65,536), zero-filled; its selector
// in *pSel. ERROR_NOT_ENOUGH_MEMORY when none can be made.
USHORT DosAllocSeg(USHORT usSize, PSEL pSel, USHORT fAlloc);
// Gives a giveable segment of this process to the process pidRecipient of
// the same user; the recipient's selector in *pSelRecipient. The giver keeps
// its own selector. ERROR_ACCESS_DENIED for a process of another user or a
// segment that is not giveable; ERROR_INVALID_HANDLE for an unknown
// selector; ERROR_INVALID_PARAMETER for a process that does not exist. The
// recipient reaches the segment by its selector alone (MAKEP); a give to
// this process is a second selector of the same memory.
USHORT DosGiveSeg(SEL sel, PID pidRecipient, PSEL pSelRecipient);
// Drops this process's selector, a given one that it never reached
// included; the memory goes when no process holds it. ERROR_INVALID_HANDLE
// for a selector this process does not hold.
USHORT DosFreeSeg(SEL sel);

// The memory at offset off of a segment this process holds, made reachable
// on first use (a given segment is mapped when the receiver first asks);
// nullptr for a selector this process does not hold or an offset past the
// segment's end, so MAKEP(sel, n - 1) tells whether n bytes are there.
PVOID MAKEP(SEL sel, USHORT off);
// A segment's far pointer as it travels in a message parameter: the
// selector in the high 16 bits, the offset in the low 16 bits.
inline ULONG FARPTR(SEL sel, USHORT off) { return static_cast<ULONG>(sel) << 16 | off; }
inline SEL SELECTOROF(ULONG farptr) { return static_cast<SEL>(farptr >> 16); }
inline USHORT OFFSETOF(ULONG farptr) { return static_cast<USHORT>(farptr & 0xFFFF); }
