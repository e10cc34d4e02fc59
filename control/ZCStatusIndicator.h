// The images, animation and click of the chat frame's status strip: the user's connection
// status as an animated icon, and a click that opens the status menu and applies the status
// chosen to the frame's rooms, telling the main program.
#pragma once

#include "BCStaticWindow.h"
#include "FwImageList.h"

#include <cstdint>
#include <functional>

class ZCChatFrame;
class ZCStatusChangeMenu;

class ZCStatusIndicator : public ZIStaticWindowProvider {
public:
    static constexpr UINT kFrameMs = 200;
    // The images of a user without a shown number follow the others at this distance.
    static constexpr int kAnonymousImageOffset = 12;

    ZCStatusIndicator() = default;
    ~ZCStatusIndicator() = default;
    ZCStatusIndicator(const ZCStatusIndicator&) = delete;
    ZCStatusIndicator& operator=(const ZCStatusIndicator&) = delete;

    // A menu id of 0 leaves the click without effect.
    void Init(UINT bitmapId, int imageWidth, UINT menuId, COLORREF maskColor, ZCChatFrame* frame);

    int NextFrame() override;
    UINT SetRange(int firstImage, int frameCount) override;
    HIMAGELIST LoadImages() override;
    void OnClick() override;

    // The status chosen from the menu (0 to 5) applied to the frame and told to the main
    // program; the status already set does nothing.
    void ApplyStatus(uint32_t status);

    // The menu tracked at the cursor gives the command chosen; tests put their own choice here.
    using MenuTracker = std::function<UINT(ZCStatusChangeMenu& menu, POINT screen)>;
    void SetMenuTracker(MenuTracker tracker) { m_tracker = std::move(tracker); }

    int FirstFrame() const { return m_first; }
    int LastFrame() const { return m_last; }
    int CurrentFrame() const { return m_current; }

private:
    void GoOffline(uint32_t room);
    void ChangeOnlineStatus(uint32_t room, uint32_t oldStatus, uint32_t status);
    void ComeBackOnline(uint32_t status);

    ZCChatFrame* m_frame = nullptr;
    fw::FwImageList m_images;
    UINT m_bitmapId = 0;
    int m_imageWidth = 16;
    UINT m_menuId = 0;
    COLORREF m_maskColor = 0xFF00FF;
    int m_first = 0;
    int m_last = 0;
    int m_current = 0;
    MenuTracker m_tracker;
};
