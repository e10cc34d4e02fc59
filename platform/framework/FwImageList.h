// An owned image list.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace fw {

class FwImageList {
public:
    FwImageList() = default;
    explicit FwImageList(HIMAGELIST list) : m_list(list) {}
    ~FwImageList() { Destroy(); }
    FwImageList(const FwImageList&) = delete;
    FwImageList& operator=(const FwImageList&) = delete;

    HIMAGELIST Handle() const { return m_list; }
    bool Create(int width, int height, UINT flags, int initial, int grow);
    // A copy of a list someone else owns.
    bool Duplicate(HIMAGELIST other);
    void Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    void Destroy();

    // Adds the bitmap's images with the colour transparent; the index of the first, or -1.
    int AddMasked(HBITMAP bitmap, COLORREF mask);
    int Add(HBITMAP bitmap, HBITMAP mask);
    bool Draw(int index, HDC dc, int x, int y, UINT style = ILD_NORMAL) const;
    int Count() const { return m_list ? ImageList_GetImageCount(m_list) : 0; }
    SIZE ImageSize() const;
    // An icon of the image; the caller destroys it.
    HICON ExtractIcon(int index) const;

private:
    HIMAGELIST m_list = nullptr;
};

} // namespace fw
