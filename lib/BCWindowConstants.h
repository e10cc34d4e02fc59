// Numbers shared by the class library's window classes: timer ids and periods, the mask
// colour of image strips, and the layout manager's anchor flags.
#pragma once

#include <cstdint>

// Timer ids are fixed per window class; owners that run timers of their own keep clear of them.
constexpr unsigned BCT_HOVER = 2; // flat icon buttons: the cursor poll while the hover look shows
constexpr unsigned kBCHoverPollMs = 10;
constexpr unsigned BCT_STATIC_HOVER = 1; // static windows: the cursor poll
constexpr unsigned kBCStaticHoverMs = 200;
constexpr unsigned BCT_STATIC_ANIMATE = 11; // static windows: the icon animation
constexpr unsigned BCT_FLASH = 1024;        // taskbar flashing
constexpr unsigned kBCFlashMs = 500;
constexpr unsigned BCT_ANIMATE = 12222; // animated buttons
constexpr unsigned kBCAnimateDefaultMs = 80;

// Image strips mark their transparent pixels in magenta (a COLORREF, 0x00BBGGRR).
constexpr uint32_t kBCMaskColor = 0xFF00FF;

// Which edges of a managed child follow the parent's size.
constexpr uint32_t BCLM_ANCHOR_LEFT = 1;
constexpr uint32_t BCLM_ANCHOR_TOP = 2;
constexpr uint32_t BCLM_ANCHOR_RIGHT = 4;
constexpr uint32_t BCLM_ANCHOR_BOTTOM = 8;

// Layout of the window classes' looks.
constexpr int kBCStaticCaptionFontHeight = 12;
constexpr const char* kBCStaticCaptionFace = "MS Sans Serif";
constexpr int kBCStaticDefaultCellWidth = 18; // an icon cell without an image 0
constexpr int kBCCaptionBufferChars = 100;    // colour button captions: 99 characters
constexpr int kBCInterestTextChars = 256;     // interest rows: 255 characters
constexpr int kBCInterestRows = 4;
constexpr int kBCInterestFirstCode = 100; // category code of image 0
constexpr int kBCInterestLastCode = 179;
constexpr int kBCMenuIconSize = 16;
