#include "BCFieldUtil.h"

#include "BCTextUtil.h"
#include "FwGdi.h"
#include "FwModule.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

constexpr char kKivCaption[] = "Kiv";

int ShowProblem(BCFieldProblem problem, const char* fieldName, const char* caption, UINT icon,
                HWND window) {
    if (problem == BCFieldProblem::None)
        return 1;
    if (window)
        MessageBoxA(window, FieldProblemText(problem, fieldName).c_str(), caption, MB_OK | icon);
    return 0;
}

} // namespace

int MessageBoxFromIds(UINT textId, UINT captionId, UINT style, HWND window) {
    std::string text = LoadResourceString(textId);
    std::string caption = captionId ? LoadResourceString(captionId) : std::string(kKivCaption);
    return MessageBoxA(window, text.c_str(), caption.c_str(), style);
}

int ValidateFileName(const char* text, HWND window) {
    BCFieldProblem problem = FileNameProblem(text);
    const char* caption = problem == BCFieldProblem::NoFileName ? kKivCaption : "Error";
    return ShowProblem(problem, nullptr, caption, MB_ICONERROR, window);
}

int ValidateFieldChars(const char* text, const char* fieldName, bool refuseApostrophe,
                       HWND window) {
    return ShowProblem(FieldCharsProblem(text, refuseApostrophe), fieldName, kKivCaption,
                       MB_ICONSTOP, window);
}

int ValidateFieldChars(const char* text, UINT fieldNameId, bool refuseApostrophe, HWND window) {
    return ValidateFieldChars(text, LoadResourceString(fieldNameId).c_str(), refuseApostrophe,
                              window);
}

int ValidatePhone(const char* text, const char* fieldName, char extra, HWND window, int kind) {
    return ShowProblem(PhoneProblem(text, extra, kind), fieldName, kKivCaption, MB_ICONSTOP,
                       window);
}

bool ImageListFromBitmap(HIMAGELIST* imageList, UINT bitmapId, int count, int* width, int* height) {
    fw::FwBitmap bitmap(fw::FwModule::LoadBitmap(bitmapId));
    BITMAP info = {};
    if (!imageList || !bitmap || !GetObjectA(bitmap.Get(), sizeof info, &info))
        return false;
    if (width)
        *width = info.bmWidth;
    if (height)
        *height = info.bmHeight;
    int imageWidth = ImageWidthForCount(info.bmWidth, count);
    int images = imageWidth > 0 ? info.bmWidth / imageWidth : 1;
    HIMAGELIST list =
        ImageList_Create(imageWidth, info.bmHeight, ILC_MASK | ILC_COLORDDB, images, 1);
    if (!list)
        return false;
    if (ImageList_AddMasked(list, bitmap.Get(), RGB(255, 0, 255)) < 0) {
        ImageList_Destroy(list);
        return false;
    }
    *imageList = list;
    return true;
}

void AppendLogLine(const char* format, ...) {
    char text[1024] = "";
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format ? format : "", arguments);
    va_end(arguments);
    FILE* file = std::fopen("c:\\kivclient.log", "ab");
    if (!file)
        return;
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const char* stamp = local ? std::asctime(local) : nullptr;
    std::string entry = FormatLogEntry(stamp, text);
    std::fputs(entry.c_str(), file);
    std::fclose(file);
}
