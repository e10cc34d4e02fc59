#include "FwImageList.h"

namespace fw {

bool FwImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    Destroy();
    m_list = ImageList_Create(width, height, flags, initial, grow);
    return m_list != nullptr;
}

bool FwImageList::Duplicate(HIMAGELIST other) {
    Destroy();
    m_list = other ? ImageList_Duplicate(other) : nullptr;
    return m_list != nullptr;
}

void FwImageList::Attach(HIMAGELIST list) {
    Destroy();
    m_list = list;
}

HIMAGELIST FwImageList::Detach() {
    HIMAGELIST list = m_list;
    m_list = nullptr;
    return list;
}

void FwImageList::Destroy() {
    if (m_list)
        ImageList_Destroy(m_list);
    m_list = nullptr;
}

int FwImageList::AddMasked(HBITMAP bitmap, COLORREF mask) {
    return m_list ? ImageList_AddMasked(m_list, bitmap, mask) : -1;
}

int FwImageList::Add(HBITMAP bitmap, HBITMAP mask) {
    return m_list ? ImageList_Add(m_list, bitmap, mask) : -1;
}

bool FwImageList::Draw(int index, HDC dc, int x, int y, UINT style) const {
    return m_list && ImageList_Draw(m_list, index, dc, x, y, style);
}

SIZE FwImageList::ImageSize() const {
    int width = 0, height = 0;
    if (m_list)
        ImageList_GetIconSize(m_list, &width, &height);
    return SIZE{width, height};
}

HICON FwImageList::ExtractIcon(int index) const {
    return m_list ? ImageList_GetIcon(m_list, index, ILD_NORMAL) : nullptr;
}

} // namespace fw
