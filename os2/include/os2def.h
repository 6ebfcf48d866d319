// Basic types of the platform as this program sees them: 16-bit words,
// 32-bit handles and pointer-sized message parameters.
#pragma once

#include <cstddef>
#include <cstdint>

typedef char CHAR;
typedef unsigned char UCHAR;
typedef unsigned char BYTE;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint64_t ULONGLONG;
typedef uint16_t BOOL;

typedef char *PSZ;
typedef const char *PCSZ;
typedef char *PCH;
typedef BYTE *PBYTE;
typedef USHORT *PUSHORT;
typedef SHORT *PSHORT;
typedef ULONG *PULONG;
typedef LONG *PLONG;
typedef BOOL *PBOOL;
typedef void *PVOID;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are 32-bit values on every host.
typedef ULONG LHANDLE;
typedef LHANDLE HWND;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HPS;
typedef LHANDLE HPOINTER;
typedef LHANDLE HMODULE;
typedef HWND *PHWND;
constexpr LHANDLE NULLHANDLE = 0;

// Host process ids do not fit 16 bits.
typedef ULONG PID;
typedef PID *PPID;
typedef ULONG TID;
typedef TID *PTID;

typedef USHORT HDIR;
typedef HDIR *PHDIR;

// 32 bits of two 16-bit halves, the low one first.
constexpr ULONG MAKEULONG(USHORT low, USHORT high) { return static_cast<ULONG>(low) | static_cast<ULONG>(high) << 16; }

// Message parameters and results are pointer-sized so that a pointer fits
// on a 64-bit host; the helpers pack and unpack 16-bit halves.
typedef void *MPARAM;
typedef void *MRESULT;

inline MPARAM MPVOID() { return nullptr; }
inline MPARAM MPFROMP(const void *p) { return const_cast<void *>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(h)); }
inline MPARAM MPFROMLONG(ULONG l) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(l)); }
inline MPARAM MPFROMSHORT(USHORT s) { return MPFROMLONG(s); }
inline MPARAM MPFROM2SHORT(USHORT s1, USHORT s2)
{
    return MPFROMLONG(static_cast<ULONG>(s1) | static_cast<ULONG>(s2) << 16);
}
inline MPARAM MPFROMCHAR(UCHAR c) { return MPFROMLONG(c); }

inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mp)); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp)); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }
inline PVOID PVOIDFROMMP(MPARAM mp) { return mp; }
inline HWND HWNDFROMMP(MPARAM mp) { return LONGFROMMP(mp); }
inline UCHAR CHAR1FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp)); }

inline MRESULT MRFROMLONG(ULONG l) { return reinterpret_cast<MRESULT>(static_cast<uintptr_t>(l)); }
inline MRESULT MRFROMSHORT(USHORT s) { return MRFROMLONG(s); }
inline MRESULT MRFROMP(const void *p) { return const_cast<void *>(p); }
inline MRESULT MRFROM2SHORT(USHORT s1, USHORT s2)
{
    return MRFROMLONG(static_cast<ULONG>(s1) | static_cast<ULONG>(s2) << 16);
}
inline ULONG LONGFROMMR(MRESULT mr) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mr)); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr)); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) >> 16); }
inline PVOID PVOIDFROMMR(MRESULT mr) { return mr; }

struct POINTL {
    LONG x;
    LONG y;
};
typedef POINTL *PPOINTL;

// Inclusive bottom-left, exclusive top-right, origin bottom-left.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
typedef RECTL *PRECTL;
