// STAND-IN, not part of the driver: lets the skeleton link until the real
// fonts, painting, message box, icon and list metrics land. Whoever adds
// those files to CMakeLists.txt deletes this file and its line there.
#include "fonts.h"
#include "paint.h"
#include "paint_list.h"
#include "msgbox.h"
#include "icon.h"
#include "remote.h"
#include "display.h"
#include "shell.h"
#include <cstdio>
// Both are null until fonts_open has run, and the cell, metrics and painting code below reads them
// unchecked.
static XftFont *df, *lf;
bool fonts_open(){ df = XftFontOpenName(x_display(), x_host().screen, "sans-serif:size=9"); lf = XftFontOpenName(x_display(), x_host().screen, "monospace:size=10"); return df && lf; }
void fonts_close(){}
XftFont *dialog_font(){return df;} XftFont *list_font(){return lf;}
// The cell's width is the average advance of the 52 letters, rounded to nearest by adding half of
// 52: a total of 390 is 7.5 each and gives (390+26)/52 = 8.
CharCell dialog_cell(){ XGlyphInfo g; const char *s="abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"; XftTextExtents8(x_display(), df, (const FcChar8*)s, 52, &g); return CharCell{(g.xOff+26)/52, df->ascent+df->descent}; }
void paint_window(HWND hwnd){ Shell *sh = shell_holding(hwnd); const Window *w = find_window(hwnd); if(!sh||!w) return; POINTL o = origin_in_shell(hwnd);
  // The core counts y upwards from the shell's bottom, X downwards from its top: in a shell 200
  // high, a window 20 high at y 30 starts at X row 200-30-20 = 150.
  int x=o.x, y=sh->cy - o.y - w->cy; XSetForeground(x_display(), sh->gc, w->kind==WindowKind::Frame?0xd4d0c8: w->kind==WindowKind::TitleBar?0x000080: w->kind==WindowKind::EntryField||w->kind==WindowKind::ListBox?0xffffff:0xd4d0c8);
  // A static with style bit 2 is not filled, so what was drawn beneath it stays.
  if (!(w->kind==WindowKind::Static && (w->style&2))) XFillRectangle(x_display(), sh->buffer, sh->gc, x, y, w->cx, w->cy);
  XftColor c; XRenderColor rc{0,0,0,0xffff}; if(w->kind==WindowKind::TitleBar) rc={0xffff,0xffff,0xffff,0xffff}; XftColorAllocValue(x_display(), x_host().visual, x_host().colormap, &rc, &c);
  // Xft places text by its baseline, so the ascent is added to keep the glyphs below the window's
  // top edge.
  XftDrawStringUtf8(sh->draw, &c, df, x+2, y+df->ascent, (const FcChar8*)w->text.c_str(), w->text.size()); }
void paint_pointer(HWND, LONG, LONG, HPOINTER){}
ListMetrics x11_list_metrics(HWND){ return ListMetrics{lf->ascent+lf->descent, lf->max_advance_width, 0, 0}; }
USHORT x11_message_box(HWND, PCSZ text, PCSZ caption, USHORT){ printf("msgbox \"%s\" \"%s\"\n", caption, text); fflush(stdout); return MBID_OK; }
void set_shell_icon(XWindow, HPOINTER){} SIZEL minimized_view_size(){ return SIZEL{64,64}; }
