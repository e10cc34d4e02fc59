// The messaging client's list server and interest chooser: in-process COM classes that the
// program, the chat frames, the dialogs and the search bar create. Interfaces in slot order;
// every method answers an HRESULT, S_OK (0) on success. Texts are narrow.
#pragma once

#include <cstdint>

// List names and their fields.
constexpr char KIVLIST_INTEREST[] = "interest";   // integers "code", "icon"; text "name"
constexpr char KIVLIST_WEBSEARCH[] = "websearch"; // integer "group"; texts "name", "url",
                                                  // "homepage", "description"
constexpr char KIVLIST_FIELD_CODE[] = "code";
constexpr char KIVLIST_FIELD_ICON[] = "icon";
constexpr char KIVLIST_FIELD_NAME[] = "name";
constexpr char KIVLIST_FIELD_GROUP[] = "group";
constexpr char KIVLIST_FIELD_URL[] = "url";
constexpr char KIVLIST_FIELD_HOMEPAGE[] = "homepage";
constexpr char KIVLIST_FIELD_DESCRIPTION[] = "description";
constexpr char KIVLIST_FIELD_IMAGELIST[] = "imagelist"; // GetHandle (0, ...): an HIMAGELIST

// Element i of the "interest" list has the code 100 + i and the icon i. Its image list holds
// 16 x 16 images, one per element and one more after them (for "General", code 99).
constexpr int32_t KIVLIST_INTEREST_CODE_BASE = 100;
constexpr int32_t KIVLIST_GENERAL_CODE = 99;
constexpr int KIVLIST_IMAGE_SIZE = 16;

// The chooser's results.
constexpr int32_t KIVCHOOSER_OK = 1;
constexpr int32_t KIVCHOOSER_CANCEL = 2;

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>

constexpr GUID CLSID_KivListServer = {
    0xD28EB020, 0x65E1, 0x11D3, {0xBC, 0xEF, 0x00, 0x50, 0x04, 0x8E, 0xBC, 0x8A}};
constexpr GUID IID_IKivListServer = {
    0xB728D180, 0x65E1, 0x11D3, {0xBC, 0xEF, 0x00, 0x50, 0x04, 0x8E, 0xBC, 0x8A}};
constexpr GUID IID_IKivList = {
    0x6F2B9C41, 0x8D3E, 0x4A57, {0xB1, 0xC2, 0x7E, 0x9A, 0x0D, 0x4F, 0x5B, 0x63}};
constexpr GUID CLSID_KivInterestChooser = {
    0xC8D02300, 0x6A47, 0x11D3, {0xBC, 0xF0, 0x00, 0x50, 0x04, 0x8E, 0xBC, 0x8A}};
constexpr GUID IID_IKivInterestChooser = {
    0xC748F300, 0x6A47, 0x11D3, {0xBC, 0xF0, 0x00, 0x50, 0x04, 0x8E, 0xBC, 0x8A}};

// What the list says of its elements; texts and handles stay the list's, valid while it lives.
// Out values are cleared when a call fails.
struct IKivList : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                              // 3
    virtual HRESULT STDMETHODCALLTYPE GetValue(LONG index, LPCSTR field, LONG* value) = 0;    // 4
    virtual HRESULT STDMETHODCALLTYPE GetText(LONG index, LPCSTR field, LPCSTR* text) = 0;    // 5
    virtual HRESULT STDMETHODCALLTYPE GetHandle(LONG index, LPCSTR field, void** handle) = 0; // 6
    // The first element whose integer field has the value.
    virtual HRESULT STDMETHODCALLTYPE FindValue(LPCSTR field, LONG value, LONG* index) = 0; // 7
};

struct IKivListServer : public IUnknown {
    // E_INVALIDARG and a null list for a name the client does not know.
    virtual HRESULT STDMETHODCALLTYPE GetList(LPCSTR name, IKivList** list) = 0; // 3
};

// Asks the user for an interest. category: a code of the "interest" list, 0 = none. keywords:
// a text in COM task memory, or null; when the chooser replaces it, it frees the old block with
// the task allocator and hands back a new one, which the caller frees. result: KIVCHOOSER_OK
// when the user chose OK (category and keywords are then the chosen ones), else
// KIVCHOOSER_CANCEL.
struct IKivInterestChooser : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Choose(HWND parent, SHORT* category, LPSTR* keywords,
                                             LONG* result) = 0; // 3
};
#endif
