// The pictures every frame of the process shares: image lists (the status strip's among them),
// the pane frame's bitmaps, the interest icons of the messaging client's list server and the
// handle tab's shapes. Held by each control (from its window's creation, or from its loop's first
// turn or first frame when its container asks for that) and freed when the last control lets go;
// used on the main thread only.
#pragma once

#include <windows.h>
#include <commctrl.h>

class BCTransparentBitmap;

class ZCSharedImages {
public:
    static constexpr int kTabSets = 4;   // one per edge the handle tab can sit on
    static constexpr int kTabShapes = 7; // shape 6 is drawn like shape 5

    // Counted: the first call loads, the last Release frees.
    static void Acquire();
    static void Release();
    static bool IsLoaded();

    // The image list of that bitmap id (IDB_HANDLE_TAB_FACES ... IDB_STATUS_STRIP); null for
    // another id, or when the bitmap could not be loaded.
    static HIMAGELIST List(UINT bitmapId);
    // The pane frame bitmaps (IDB_PANE_*); null for another id. Every frame draws its panes'
    // frames with these pieces (their masks made at the first draw).
    static HBITMAP Bitmap(UINT bitmapId);
    static BCTransparentBitmap* PanePiece(UINT bitmapId);
    // The palette of the handle tab faces, when their bitmap has one.
    static HPALETTE Palette();
    // A copy of the list server's interest icons; null without the list server.
    static HIMAGELIST InterestIcons();
    // The handle tab's window shape; still owned here (copy it before SetWindowRgn).
    static HRGN TabRegion(int set, int shape);
};
