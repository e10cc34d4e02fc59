#include "ZCSearchMenu.h"

#include "ZCWebSearchProcess.h"

ZCSearchMenu::~ZCSearchMenu() {
    m_captions.DeleteAll();
}

ZCMenuMetrics ZCSearchMenu::SystemMetrics(bool compact) {
    // The high bit of the version is set on the 9x platform.
    const bool nt = (GetVersion() & 0x80000000) == 0;
    return {compact, nt, GetSystemMetrics(SM_CYDLGFRAME), GetSystemMetrics(SM_CYMENUSIZE)};
}

bool ZCSearchMenu::Build(const std::vector<ZCMenuEntry>& plan, HFONT captionFont) {
    m_plan = plan;
    m_compact = ZCWebSearchProcess::Get().CompactMetrics();
    if (!m_menu.CreatePopup())
        return false;
    for (const ZCMenuEntry& entry : plan) {
        switch (entry.kind) {
        case ZCMenuEntryKind::kText:
            m_menu.Append(MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED), entry.id,
                          entry.text.c_str());
            break;
        case ZCMenuEntryKind::kCaption: {
            auto* caption = new BCSeperatorMenuItem(0, entry.text.c_str(), captionFont, 0);
            m_captions.Add(caption);
            m_menu.AppendOwnerDrawDisabled(0, caption);
            break;
        }
        case ZCMenuEntryKind::kSeparator:
            m_menu.AppendSeparator();
            break;
        }
    }
    return true;
}

POINT ZCSearchMenu::Position(const RECT& combo) const {
    const ZCMenuMetrics metrics = SystemMetrics(m_compact);
    const int height = EstimateMenuHeight(m_plan, metrics);
    return POINT{combo.left, MenuTop(combo.top, combo.bottom, height, metrics)};
}

void ZCSearchMenu::Track(HWND owner, const RECT& combo) {
    POINT at = Position(combo);
    m_menu.Track(TPM_RIGHTBUTTON, at.x, at.y, owner);
}
