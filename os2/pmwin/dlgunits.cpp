/*
 * Converts points between dialog and window units with the driver's character cell, in whole
 * numbers that drop any fraction.
 */
#include "dlgunits.h"

#include "anchor.h"
#include "driver.h"
#include "window.h"

// Multiplying first keeps precision: with cx 6, 3 units give 18 / 4 = 4, where 6 / 4 first would
// give 3.
LONG dialog_x_to_window(LONG x) { return x * current_driver()->char_cell().cx / 4; }

LONG dialog_y_to_window(LONG y) { return y * current_driver()->char_cell().cy / 8; }

BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, USHORT cwpt, BOOL fCalcWindowCoords)
{
    if (find_window(hwndDlg) == nullptr || current_driver() == nullptr || (prgwptl == nullptr && cwpt > 0))
        return FALSE;
    CharCell cell = current_driver()->char_cell();
    if (cell.cx <= 0 || cell.cy <= 0) return FALSE;
    for (USHORT k = 0; k < cwpt; ++k) {
        POINTL &p = prgwptl[k];
        if (fCalcWindowCoords) {
            p.x = dialog_x_to_window(p.x);
            p.y = dialog_y_to_window(p.y);
        } else {
            // The way back can fall short: with cx 6, 4 gives 16 / 6 = 2, though 3 units map to 4.
            p.x = p.x * 4 / cell.cx;
            p.y = p.y * 8 / cell.cy;
        }
    }
    return TRUE;
}
