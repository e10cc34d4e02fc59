#include "KivListServer.h"

#include "KivListsModule.h"

#include <cstdio>
#include <new>
#include <utility>

namespace {

// A memory device context with one bitmap selected, put back and freed on the way out.
class StripCanvas {
public:
    StripCanvas(int width, int height)
        : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(nullptr), m_old(nullptr) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        if (m_dc)
            m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (m_bitmap)
            m_old = SelectObject(m_dc, m_bitmap);
    }
    ~StripCanvas() {
        if (m_old)
            SelectObject(m_dc, m_old);
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_dc)
            DeleteDC(m_dc);
    }
    StripCanvas(const StripCanvas&) = delete;
    StripCanvas& operator=(const StripCanvas&) = delete;

    bool Ok() const { return m_old != nullptr; }
    HDC Dc() const { return m_dc; }
    // The bitmap, deselected so that the image list may read it.
    HBITMAP Release() {
        SelectObject(m_dc, m_old);
        m_old = nullptr;
        return m_bitmap;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object) : m_object(object) {}
    ~GdiObject() {
        if (m_object)
            DeleteObject(m_object);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ Get() const { return m_object; }

private:
    HGDIOBJ m_object;
};

constexpr COLORREF kMask = RGB(255, 0, 255);

COLORREF ImageColour(size_t i) {
    static const COLORREF colours[] = {RGB(200, 60, 60),  RGB(60, 140, 60),  RGB(60, 90, 200),
                                       RGB(200, 140, 30), RGB(120, 60, 170), RGB(30, 150, 160)};
    return colours[i % (sizeof colours / sizeof colours[0])];
}

void DrawImage(HDC dc, int left, COLORREF colour, char letter) {
    GdiObject brush(CreateSolidBrush(colour));
    GdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get());
    HGDIOBJ oldPen = SelectObject(dc, pen.Get());
    RoundRect(dc, left + 1, 1, left + KIVLIST_IMAGE_SIZE - 1, KIVLIST_IMAGE_SIZE - 1, 5, 5);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    RECT cell = {left, 0, left + KIVLIST_IMAGE_SIZE, KIVLIST_IMAGE_SIZE};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, &letter, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool FieldIs(LPCSTR field, const char* name) {
    return field && lstrcmpA(field, name) == 0;
}

} // namespace

HIMAGELIST MakeInterestImages(const std::vector<std::string>& names) {
    int count = static_cast<int>(names.size()) + 1;
    StripCanvas canvas(KIVLIST_IMAGE_SIZE * count, KIVLIST_IMAGE_SIZE);
    if (!canvas.Ok())
        return nullptr;
    RECT all = {0, 0, KIVLIST_IMAGE_SIZE * count, KIVLIST_IMAGE_SIZE};
    GdiObject mask(CreateSolidBrush(kMask));
    FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(mask.Get()));
    HGDIOBJ oldFont = SelectObject(canvas.Dc(), GetStockObject(DEFAULT_GUI_FONT));
    for (size_t i = 0; i < names.size(); ++i)
        DrawImage(canvas.Dc(), static_cast<int>(i) * KIVLIST_IMAGE_SIZE, ImageColour(i),
                  names[i].empty() ? '?' : names[i][0]);
    // The spare image after the interests: "General", all users.
    DrawImage(canvas.Dc(), static_cast<int>(names.size()) * KIVLIST_IMAGE_SIZE, RGB(128, 128, 128),
              '*');
    SelectObject(canvas.Dc(), oldFont);
    GdiObject strip(canvas.Release());
    HIMAGELIST images =
        ImageList_Create(KIVLIST_IMAGE_SIZE, KIVLIST_IMAGE_SIZE, ILC_COLOR24 | ILC_MASK, count, 0);
    if (images && ImageList_AddMasked(images, static_cast<HBITMAP>(strip.Get()), kMask) < 0) {
        ImageList_Destroy(images);
        images = nullptr;
    }
    return images;
}

STDMETHODIMP KivListServer::QueryInterface(REFIID iid, void** out) {
    return standin::QueryOne<IKivListServer>(this, IID_IKivListServer, iid, out);
}

STDMETHODIMP KivListServer::GetList(LPCSTR name, IKivList** list) {
    if (!list)
        return E_POINTER;
    *list = nullptr;
    try {
        KivListSet lists = kivlists::LoadLists();
        auto found = name ? lists.find(name) : lists.end();
        HRESULT hr = E_INVALIDARG;
        size_t count = 0;
        if (found != lists.end()) {
            count = found->second.items.size();
            KivList* made = new (std::nothrow) KivList(std::move(found->second));
            hr = made ? S_OK : E_OUTOFMEMORY;
            *list = made;
        }
        char line[160];
        std::snprintf(line, sizeof line, "GetList %.64s -> 0x%08lX count=%u",
                      name ? name : "(null)", static_cast<unsigned long>(hr),
                      static_cast<unsigned>(count));
        kivlists::Log(line);
        return hr;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

KivList::KivList(KivListTable table) : m_table(std::move(table)) {}

KivList::~KivList() {
    if (m_images)
        ImageList_Destroy(m_images);
}

STDMETHODIMP KivList::QueryInterface(REFIID iid, void** out) {
    return standin::QueryOne<IKivList>(this, IID_IKivList, iid, out);
}

const KivListItem* KivList::Item(LONG index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_table.items.size()) {
        // A caller that trusts an outside code as an index: the client's list need not refuse.
        char line[80];
        std::snprintf(line, sizeof line, "Lookup %ld past the end (count=%u)",
                      static_cast<long>(index), static_cast<unsigned>(m_table.items.size()));
        kivlists::Log(line);
        return nullptr;
    }
    return &m_table.items[static_cast<size_t>(index)];
}

STDMETHODIMP KivList::GetCount(LONG* count) {
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(m_table.items.size());
    return S_OK;
}

STDMETHODIMP KivList::GetValue(LONG index, LPCSTR field, LONG* value) {
    if (!value)
        return E_POINTER;
    *value = 0;
    const KivListItem* item = Item(index);
    if (!item || !field)
        return E_INVALIDARG;
    auto found = item->values.find(field);
    if (found == item->values.end())
        return E_INVALIDARG;
    *value = found->second;
    return S_OK;
}

STDMETHODIMP KivList::GetText(LONG index, LPCSTR field, LPCSTR* text) {
    if (!text)
        return E_POINTER;
    *text = nullptr;
    const KivListItem* item = Item(index);
    if (!item || !field)
        return E_INVALIDARG;
    auto found = item->texts.find(field);
    if (found == item->texts.end())
        return E_INVALIDARG;
    *text = found->second.c_str();
    return S_OK;
}

STDMETHODIMP KivList::GetHandle(LONG index, LPCSTR field, void** handle) {
    if (!handle)
        return E_POINTER;
    *handle = nullptr;
    if (index != 0 || !FieldIs(field, KIVLIST_FIELD_IMAGELIST) || !m_table.hasImages)
        return E_INVALIDARG;
    try {
        if (!m_images) {
            std::vector<std::string> names;
            for (const KivListItem& item : m_table.items) {
                auto name = item.texts.find(KIVLIST_FIELD_NAME);
                names.push_back(name == item.texts.end() ? std::string() : name->second);
            }
            m_images = MakeInterestImages(names);
        }
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    if (!m_images)
        return E_FAIL;
    *handle = m_images;
    return S_OK;
}

STDMETHODIMP KivList::FindValue(LPCSTR field, LONG value, LONG* index) {
    if (!index)
        return E_POINTER;
    *index = -1;
    if (!field)
        return E_INVALIDARG;
    for (size_t i = 0; i < m_table.items.size(); ++i) {
        auto found = m_table.items[i].values.find(field);
        if (found != m_table.items[i].values.end() && found->second == value) {
            *index = static_cast<LONG>(i);
            return S_OK;
        }
    }
    return E_FAIL;
}
