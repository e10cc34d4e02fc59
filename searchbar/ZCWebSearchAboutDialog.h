// "About Kiv Plix!": the bar's modal About box, one at a time.
#pragma once

#include "BCStaticBitmap.h"
#include "FwDialog.h"
#include "FwImageList.h"

class ZCWebSearchAboutDialog : public fw::FwDialog {
public:
    explicit ZCWebSearchAboutDialog(HWND bar);
    ~ZCWebSearchAboutDialog() override;

    // Ends the dialog as Cancel would, when it is open.
    void Cancel();

protected:
    BOOL OnInitDialog() override;

private:
    fw::FwImageList m_icons;   // bitmap 210, 16-pixel images
    fw::FwImageList m_picture; // bitmap 230, 40-pixel images
    HICON m_largeIcon = nullptr;
    BCStaticBitmap m_pictureWindow;
};
