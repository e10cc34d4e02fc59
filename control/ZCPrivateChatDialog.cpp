#include "ZCPrivateChatDialog.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BCTextUtil.h"
#include "ZCBrowserAddress.h"
#include "FwCommandIds.h"
#include "FwGdi.h"
#include "FwModule.h"
#include "ZCChatLink.h"
#include "ZCControlRes.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageCodes.h"
#include "ZCMessageFactory.h"
#include "ZCPrivateChatText.h"
#include "ZCPrivateChatThread.h"
#include "ZCSessionStatistics.h"

#include <algorithm>
#include <cstring>

namespace {

// Menu commands of the chat window.
enum : UINT {
    kCmdPrint = fw::ID_FILE_PRINT,
    kCmdClose = fw::ID_FILE_CLOSE,
    kCmdSmileys = 41208,
    kCmdEnterSends = 41209,
    kCmdTimestamps = 41210,
    kCmdUserInfo = 7501,
    kCmdClearHistory = 7539,
};
// The panes' window flags at first.
constexpr DWORD kPaneFlags = 0x1A0000;
constexpr DWORD kInputLimit = 0x800;
// The room selector of a line to a user met in the domain room.
constexpr uint32_t kDomainRoomSelector = 1;
// The splitter's cursor: the framework's, else the system's north-south arrows.
constexpr UINT kSplitCursor = 30981;

// Texts of the chat window (ZCPrivateChatStrings.rc, ZCUserStrings.rc).
enum : UINT {
    kTextInvisible = 7441,
    kTextOccupied = 7496,
    kTextCaption = 7507,
    kTextCaptionNumber = 7508,
    kTextLeft = 7510,
    kTextMoved = 7511,
    kTextYouLeft = 7512,
    kTextClearHistory = 7538,
    kTextEmpty = 7552,
};
constexpr char kCaption[] = "Kiv Tolv";
constexpr char kTextNotConnected[] = "Can not send the message : not connected to ChatRoom";

// The Whisper set under the store's data lock, let go on every path without telling anyone.
class WhisperSet {
public:
    explicit WhisperSet(BCPreferenceStore* store)
        : m_store(store), m_set(store ? store->LockWhisperSet() : nullptr) {}
    ~WhisperSet() {
        if (m_store)
            m_store->UnlockWhisperSet(0);
    }
    WhisperSet(const WhisperSet&) = delete;
    WhisperSet& operator=(const WhisperSet&) = delete;
    explicit operator bool() const { return m_set != nullptr; }
    BCPropertyValue* operator[](const char* name) { return m_set->GetOwnProperty(name); }

private:
    BCPreferenceStore* m_store;
    BCPropertySet* m_set;
};

bool FocusInside(HWND pane) {
    HWND focus = ::GetFocus();
    return pane && focus && (focus == pane || ::IsChild(pane, focus));
}

void Check(HMENU menu, UINT command, bool checked) {
    ::CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

// --- The pane splitter -----------------------------------------------------------------------

LRESULT ZCPaneSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR: {
        HCURSOR cursor = fw::FwModule::LoadCursor(kSplitCursor);
        ::SetCursor(cursor ? cursor : ::LoadCursorA(nullptr, IDC_SIZENS));
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(Handle(), &point);
        m_last = point;
        m_dragging = true;
        ::SetCapture(Handle());
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!m_dragging)
            return 0;
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(Handle(), &point);
        if (point.x == m_last.x && point.y == m_last.y)
            return 0;
        ZCSplitterMoved moved = {};
        moved.header.hwndFrom = Handle();
        moved.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        moved.header.code = ZC_SPLITTER_MOVED;
        moved.dx = point.x - m_last.x;
        moved.dy = point.y - m_last.y;
        if (::SendMessageA(GetParent(), WM_NOTIFY, moved.header.idFrom,
                           reinterpret_cast<LPARAM>(&moved)) == 1) {
            RECT rect = GetWindowRect();
            POINT corner = {rect.left, rect.top};
            ::ScreenToClient(GetParent(), &corner);
            SetWindowPos(nullptr, corner.x, corner.y + moved.dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_last = point;
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        m_dragging = false;
        if (::GetCapture() == Handle())
            ::ReleaseCapture();
        return 0;
    case WM_PAINT: {
        fw::FwPaintDC dc(Handle());
        RECT client = GetClientRect();
        ::DrawFrameControl(dc.Handle(), &client, DFC_BUTTON,
                           DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_ADJUSTRECT);
        return 0;
    }
    default:
        return FwWindow::WindowProc(message, wParam, lParam);
    }
}

// --- The chat window ---------------------------------------------------------------------------

ZCPrivateChatDialog::ZCPrivateChatDialog(ZCPrivateChatThread* thread)
    : FwDialog(IDD_PRIVATE_CHAT, nullptr), m_thread(thread), m_frame(thread->FrameWindow()),
      m_domain(!thread->RoomName().empty() && thread->RoomName()[0] == 'd'),
      m_ownUser(thread->OwnUser()), m_peer(thread->Peer()), m_room(thread->RoomName()),
      m_inbox(new ZCPrivateChatInbox) {}

ZCPrivateChatDialog::~ZCPrivateChatDialog() {
    Listen(false);
    m_inbox->SetWake(nullptr);
    if (m_accelerators)
        ::DestroyAcceleratorTable(m_accelerators);
}

RECT ZCPrivateChatDialog::ChildRect(const fw::FwWindow& child) const {
    RECT rect = child.GetWindowRect();
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL ZCPrivateChatDialog::OnInitDialog() {
    m_thread->SetDialogWindow(Handle());
    FwDialog::OnInitDialog();
    m_input.SubclassDlgItem(ZC_PRIVATE_INPUT, Handle());
    m_history.SubclassDlgItem(ZC_PRIVATE_HISTORY, Handle());
    m_splitter.SubclassDlgItem(ZC_PRIVATE_SPLITTER, Handle());
    m_layout.SetWindow(Handle());

    fw::FwWindow line(GetDlgItem(ZC_PRIVATE_LINE));
    RECT lineRect = ChildRect(line);
    line.SetWindowPos(nullptr, lineRect.left, lineRect.top, lineRect.right - lineRect.left, 2,
                      SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = GetClientRect();
    m_layout.SetMinTrackBox(BCBox(BCPoint(client.right, client.bottom)));
    m_layout.AddWindow(m_input.Handle(), 15);
    m_layout.AddWindow(GetDlgItem(ZC_PRIVATE_SEND), 12);
    m_layout.AddWindow(GetDlgItem(ZC_PRIVATE_CLOSE_ON_SEND), 9);
    m_layout.AddWindow(GetDlgItem(IDCANCEL), 9);
    m_layout.AddWindow(line.Handle(), 7);

    m_history.SetFlags(kPaneFlags);
    m_history.SetScrollToEnd((m_thread->DisplaySettings() & ZC_PRIVATE_SCROLL_DOWN) != 0);
    m_input.SetFlags(kPaneFlags);
    m_input.SetTextLimit(kInputLimit);

    UpdateCaption();
    m_accelerators = fw::FwModule::LoadAccelerators(IDD_PRIVATE_CHAT);
    if (HICON big = fw::FwModule::LoadIcon(IDI_PRIVATE_CHAT, ::GetSystemMetrics(SM_CXICON)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = fw::FwModule::LoadIcon(IDI_PRIVATE_CHAT, ::GetSystemMetrics(SM_CXSMICON)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    m_history.ShowWindow(SW_HIDE);

    // Registering replays the stored conversation into the inbox.
    HWND window = Handle();
    m_inbox->SetWake([window] { ::PostMessageA(window, ZM_PRIVATE_WAKE, 0, 0); });
    Listen(true);

    LoadPlacement();
    LoadSettings();
    m_popupTracker = std::make_unique<ZCPopupTracker>(Handle());
    m_pumpTimer = SetTimer(ZC_PRIVATE_PUMP_TIMER, ZC_PRIVATE_PUMP_MS);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT rect = GetWindowRect();
    if (rect.left >= ZCPrivateChatText::kOffScreen || rect.top >= ZCPrivateChatText::kOffScreen)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetForegroundWindow(Handle());
    if (ZCSessionStatistics* statistics = m_thread->Statistics())
        ZCStatisticsAddShared(*statistics, ZSTAT_PRIVATE_CHATS, 1);
    return TRUE;
}

void ZCPrivateChatDialog::Listen(bool on) {
    if (on == m_listening)
        return;
    m_listening = on;
    ZCChatUser* users[] = {m_peer.Get(),
                           m_ownUser.Get() != m_peer.Get() ? m_ownUser.Get() : nullptr};
    for (ZCChatUser* user : users) {
        if (user && on)
            user->AddListener(m_inbox.Get());
        else if (user)
            user->RemoveListener(m_inbox.Get());
    }
}

void ZCPrivateChatDialog::OnOK() {
    DestroyWindow();
}

void ZCPrivateChatDialog::OnCancel() {
    DestroyWindow();
}

bool ZCPrivateChatDialog::PreTranslateMessage(MSG* message) {
    if (m_accelerators && Handle() && ::TranslateAcceleratorA(Handle(), m_accelerators, message))
        return true;
    return FwDialog::PreTranslateMessage(message);
}

// --- Placement and settings ------------------------------------------------------------------

void ZCPrivateChatDialog::LoadPlacement() {
    uint32_t position = 0, size = 0;
    {
        WhisperSet whisper(m_thread->Store());
        if (!whisper)
            return;
        position = whisper["Whisper_WndPos"]->GetUInt();
        size = whisper["Whisper_WndSize"]->GetUInt();
    }
    ZCPrivateChatText::Placement placement = ZCPrivateChatText::UnpackPlacement(position, size);
    SetWindowPos(nullptr, placement.x, placement.y, placement.width, placement.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZCPrivateChatDialog::SavePlacement() {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(Handle(), &placement))
        return;
    const RECT& normal = placement.rcNormalPosition;
    WhisperSet whisper(m_thread->Store());
    if (!whisper)
        return;
    whisper["Whisper_WndPos"]->SetULong(ZCPrivateChatText::PackPosition(normal.left, normal.top));
    whisper["Whisper_WndSize"]->SetULong(
        ZCPrivateChatText::PackSize(normal.right - normal.left, normal.bottom - normal.top));
}

void ZCPrivateChatDialog::LoadSettings() {
    QELFONTSTATE font = {};
    COLORREF inputBack = 0xFFFFFF;
    bool closeOnSend = false;
    {
        WhisperSet whisper(m_thread->Store());
        if (!whisper)
            return;
        font.size = whisper["Whisper_QelFontSize"]->GetInt();
        font.style = whisper["Whisper_QelFontStyle"]->GetUInt();
        font.charset = static_cast<BYTE>(whisper["Whisper_QelFontCharSet"]->GetUInt());
        font.textColor = whisper["Whisper_QelFontTextColor"]->GetUInt();
        font.backColor = whisper["Whisper_QelFontTextBkColor"]->GetUInt();
        const char* face = whisper["Whisper_QelFontTypeFace"]->GetString();
        std::strncpy(font.face, face ? face : "", sizeof font.face - 1);
        inputBack = whisper["Whisper_QelWindowBkColor"]->GetUInt();
        closeOnSend = whisper["Whisper_SendCloseDialog"]->GetInt() != 0;
    }
    m_input.SetWindowBkColor(inputBack);
    ApplyDisplaySettings(m_thread->DisplaySettings());
    ::CheckDlgButton(Handle(), ZC_PRIVATE_CLOSE_ON_SEND, closeOnSend ? BST_CHECKED : BST_UNCHECKED);
    m_input.SetFontState(&font);
    m_history.SetDefaultFont(&font, font.textColor);
    m_history.SetWindowBkColor(m_input.GetWindowBkColor());
}

void ZCPrivateChatDialog::ApplyDisplaySettings(uint32_t bits) {
    m_history.SetScrollToEnd((bits & ZC_PRIVATE_SCROLL_DOWN) != 0);
    m_input.SetEnterSends((bits & ZC_PRIVATE_ENTER_SENDS) != 0);
    m_history.SetSmileys(!(bits & ZC_PRIVATE_NO_SMILEYS));
    m_history.ShowTimestamps((bits & ZC_PRIVATE_TIMESTAMPS) != 0);
}

void ZCPrivateChatDialog::SaveSettings() {
    QELFONTSTATE font = {};
    m_input.GetFontState(&font);
    font.face[sizeof font.face - 1] = '\0';
    const COLORREF inputBack = m_input.GetWindowBkColor();
    const bool closeOnSend =
        ::IsDlgButtonChecked(Handle(), ZC_PRIVATE_CLOSE_ON_SEND) == BST_CHECKED;
    {
        WhisperSet whisper(m_thread->Store());
        if (whisper) {
            whisper["Whisper_QelFontSize"]->SetInt(font.size);
            whisper["Whisper_QelFontStyle"]->SetUInt(font.style);
            whisper["Whisper_QelFontCharSet"]->SetUChar(font.charset);
            whisper["Whisper_QelFontTextColor"]->SetULong(font.textColor);
            whisper["Whisper_QelFontTextBkColor"]->SetULong(font.backColor);
            whisper["Whisper_QelFontTypeFace"]->SetString(font.face);
            whisper["Whisper_QelWindowBkColor"]->SetULong(inputBack);
            whisper["Whisper_SendCloseDialog"]->SetBool(closeOnSend ? 1 : 0);
        }
    }
    // The switches of the menu belong to the main settings, which the main thread writes and
    // then tells the store's listeners of.
    uint32_t bits = 0;
    if (m_input.IsEnterSends())
        bits |= ZC_PRIVATE_ENTER_SENDS;
    if (m_history.AreTimestampsShown())
        bits |= ZC_PRIVATE_TIMESTAMPS;
    if (!m_history.HasSmileys())
        bits |= ZC_PRIVATE_NO_SMILEYS;
    if (m_frame && ::IsWindow(m_frame))
        ::SendMessageA(m_frame, ZM_PRIVATE_SETTINGS, reinterpret_cast<WPARAM>(Handle()),
                       static_cast<LPARAM>(bits));
}

// --- Messages ----------------------------------------------------------------------------------

std::string ZCPrivateChatDialog::NicknameOf(const ZCMessageEnvelope& envelope) const {
    const BCRefPtr<ZCChatUser>& user = envelope.GetKind() == ZENV_SENT ? m_ownUser : m_peer;
    return user ? user->GetNickname() : std::string();
}

void ZCPrivateChatDialog::ShowMessage(const BCRefPtr<ZCMessageEnvelope>& envelope) {
    if (!envelope || !ZCChatHistoryView::IsShown(*envelope))
        return;
    ShowHistoryPane();
    m_history.AddChatLine(*envelope, true, NicknameOf(*envelope));
}

void ZCPrivateChatDialog::DrainMessageQueues() {
    ZCPrivateChatInbox::Messages messages = m_inbox->TakeMessages();
    m_flasher.RemoveWindow(Handle());
    if (messages.sent.empty() && messages.received.empty())
        return;
    // The own lines of a tick before the peer's.
    for (const BCRefPtr<ZCMessageEnvelope>& envelope : messages.sent)
        ShowMessage(envelope);
    for (const BCRefPtr<ZCMessageEnvelope>& envelope : messages.received) {
        ShowMessage(envelope);
        if (m_peer)
            m_peer->AcknowledgeMessage(envelope);
    }
    if (m_frame)
        ::PostMessageA(m_frame, ZM_PRIVATE_PEER_SHOWN, reinterpret_cast<WPARAM>(Handle()), 0);
}

void ZCPrivateChatDialog::OnTimer(UINT_PTR id) {
    if (id != ZC_PRIVATE_PUMP_TIMER) {
        FwDialog::OnTimer(id);
        return;
    }
    if (::GetActiveWindow() == Handle())
        DrainMessageQueues();
    else if (m_inbox->HasReceived())
        m_flasher.AddWindow(Handle());
}

int ZCPrivateChatDialog::Box(UINT textId, const char* caption, UINT style) {
    return ::MessageBoxA(Handle(), LoadResourceString(textId).c_str(), caption, style);
}

bool ZCPrivateChatDialog::SendPrivateMessage() {
    if (!m_peer || !m_ownUser)
        return false;
    if (m_ownUser->GetStatus() == ZSTATUS_INVISIBLE) {
        Box(kTextInvisible, kCaption, MB_ICONHAND);
        return false;
    }
    if (m_peer->GetStatus() == ZSTATUS_OCCUPIED) {
        Box(kTextOccupied, kCaption, MB_ICONHAND);
        return false;
    }
    const std::string text = m_input.GetBuffer();
    if (ZCQelWindow::IsBufferEmpty(text)) {
        Box(kTextEmpty, kCaption, MB_ICONHAND);
        return false;
    }
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, text);
    // The main thread hands it on meanwhile; this window may be closed by then.
    BCRefPtr<ZCMessageEnvelope> envelope =
        SendUserMessage(m_thread->Browser(), m_peer.Get(), m_peer->GetId(), message,
                        m_domain ? kDomainRoomSelector : ZCD_SELECT_SITE_ROOM);
    if (envelope) {
        // The history shows the own nickname for it.
        envelope->SetPeer(m_ownUser.Get(), m_ownUser->GetId());
        m_peer->AddSentMessage(envelope);
        if (IsWindow())
            m_input.ClearBuffer(false);
        SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("SendChat"), 0);
    } else if (IsWindow()) {
        // The main program did not take it: the user is told, the line stays to send again.
        ::MessageBoxA(Handle(), kTextNotConnected, kCaption, MB_OK | MB_ICONHAND);
    }
    if (IsWindow())
        ::SetFocus(m_input.Handle());
    // A line that did not go out stays in the input, and the window open.
    return envelope && IsWindow();
}

// --- The users ---------------------------------------------------------------------------------

void ZCPrivateChatDialog::UpdateCaption() {
    if (!m_peer)
        return;
    ZCUserFields peer = m_peer->GetFields();
    SetText(ZCPrivateChatText::Caption(LoadResourceString(kTextCaption),
                                       LoadResourceString(kTextCaptionNumber), peer.nickname,
                                       peer.anonymous, peer.number));
}

void ZCPrivateChatDialog::OnWake() {
    ZCPrivateChatInbox::Events events = m_inbox->TakeEvents();
    if (events.userChanged)
        UpdateCaption();
    if (events.userGone)
        ShowUserGone(events.goneUserId, events.goneTo);
}

void ZCPrivateChatDialog::ShowUserGone(uint32_t userId, const std::string& goneTo) {
    CloseForInput();
    ShowHistoryPane();
    std::string line;
    if (!m_ownUser || userId != m_ownUser->GetId()) {
        const std::string nickname = m_peer ? m_peer->GetNickname() : std::string();
        line = ZCPrivateChatText::NamesARoom(goneTo)
                   ? ZCPrivateChatText::GoneLine(LoadResourceString(kTextMoved), nickname, goneTo)
                   : ZCPrivateChatText::GoneLine(LoadResourceString(kTextLeft), nickname, "");
    } else {
        line = ZCPrivateChatText::GoneLine(LoadResourceString(kTextYouLeft), "", "");
    }
    m_history.AddTextAndLineBreak(line.c_str());
}

void ZCPrivateChatDialog::CloseForInput() {
    m_closedForInput = true;
    Listen(false);
    m_input.SetInputEnded(true);
    m_input.EnableWindow(false);
    ::EnableWindow(GetDlgItem(ZC_PRIVATE_SEND), FALSE);
}

// --- The panes ---------------------------------------------------------------------------------

void ZCPrivateChatDialog::ShowHistoryPane() {
    if (m_historyShown)
        return;
    m_historyShown = true;
    m_layout.RemoveWindow(m_input.Handle());
    const RECT input = ChildRect(m_input);
    const int width = input.right - input.left, height = input.bottom - input.top;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_input.SetWindowPos(nullptr, input.left, input.bottom - ZC_PRIVATE_MIN_PANE, width,
                         ZC_PRIVATE_MIN_PANE, flags);
    m_history.SetWindowPos(nullptr, input.left, input.top, width, std::max(0, height - 68), flags);
    m_splitter.SetWindowPos(nullptr, input.left, input.bottom - 66, width, 4, flags);
    m_layout.AddWindow(m_input.Handle(), 13);
    m_layout.AddWindow(m_history.Handle(), 15);
    m_layout.AddWindow(m_splitter.Handle(), 13);
    UpdateMinTrackHeight();
    m_history.ShowWindow(SW_SHOW);
    m_splitter.ShowWindow(SW_SHOW);
}

void ZCPrivateChatDialog::UpdateMinTrackHeight() {
    const RECT window = GetWindowRect();
    const RECT pane = ChildRect(m_historyShown ? static_cast<fw::FwWindow&>(m_history) : m_input);
    m_layout.SetMinTrackHeight(window.bottom - window.top - (pane.bottom - pane.top) +
                               ZC_PRIVATE_MIN_PANE);
}

LRESULT ZCPrivateChatDialog::OnSplitterMoved(const ZCSplitterMoved& moved) {
    const RECT input = ChildRect(m_input), history = ChildRect(m_history);
    const int inputHeight = input.bottom - input.top, historyHeight = history.bottom - history.top;
    if (inputHeight - moved.dy < ZC_PRIVATE_MIN_PANE ||
        historyHeight + moved.dy < ZC_PRIVATE_MIN_PANE)
        return 0;
    m_layout.RemoveWindow(m_input.Handle());
    m_layout.RemoveWindow(m_history.Handle());
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_input.SetWindowPos(nullptr, input.left, input.top + moved.dy, input.right - input.left,
                         inputHeight - moved.dy, flags);
    m_history.SetWindowPos(nullptr, history.left, history.top, history.right - history.left,
                           historyHeight + moved.dy, flags);
    m_layout.AddWindow(m_input.Handle(), 13);
    m_layout.AddWindow(m_history.Handle(), 15);
    UpdateMinTrackHeight();
    return 1;
}

// --- Links -------------------------------------------------------------------------------------

LRESULT ZCPrivateChatDialog::OnChatLink(QELLINK* link) {
    if (!link)
        return 0;
    const size_t capacity = std::min<size_t>(link->cch, sizeof link->text);
    if (capacity == 0)
        return 0;
    const std::string text(link->text, strnlen(link->text, capacity));
    const ZCChatLinkTarget read = ZCClassifyChatLink(text, ZCMailCase::AsWritten);
    // A press or a double click only announces what follows.
    if (link->flags & (QELLINK_PRESS | QELLINK_DBLCLK))
        return 1;
    const WPARAM window = reinterpret_cast<WPARAM>(Handle());
    if (read.kind == ZCChatLinkKind::User) {
        const LPARAM user =
            read.number ? static_cast<LPARAM>(read.number | ZC_LINK_NUMBER) : read.userId;
        if (link->flags & QELLINK_MENU) {
            ::PostMessageA(m_frame, ZM_PRIVATE_USER_MENU, window, user);
            link->flags |= QELLINK_HANDLED;
        } else if ((link->flags & (QELLINK_TIPTEXT | QELLINK_TIPSHOW)) ==
                   (QELLINK_TIPTEXT | QELLINK_TIPSHOW)) {
            const std::string tip = ZCUserLinkTipText(text);
            if (!tip.empty()) {
                const size_t length = std::min(tip.size(), capacity - 1);
                std::memcpy(link->text, tip.data(), length);
                link->text[length] = '\0';
            }
        } else if (link->flags & QELLINK_OPEN) {
            ::PostMessageA(m_frame, ZM_PRIVATE_OPEN_USER, window, user);
        }
        return 1;
    }
    if (!ZCChatLinkOpensAddress(link->flags))
        return 1;
    if (read.kind == ZCChatLinkKind::Mail) {
        SendMailTo(read.text);
    } else if (read.kind == ZCChatLinkKind::Address && IsBrowserAddress(read.text)) {
        // The peer's address: only one a browser is for is asked for (the hub asks again).
        SendToDispatcher(ZM_NAVIGATE, reinterpret_cast<WPARAM>(read.text.c_str()),
                         reinterpret_cast<LPARAM>(m_thread->Browser()));
    } else {
        return 1; // refused: nothing opens, the text stays as it is
    }
    link->flags |= QELLINK_HANDLED;
    return 1;
}

// --- Window messages ---------------------------------------------------------------------------

LRESULT ZCPrivateChatDialog::OnCloseDialog() {
    HWND inner = m_thread->InnerBox();
    if (!inner)
        return 0;
    // A box the inner box opened goes first: the inner one cannot end under it.
    if (m_popupTracker) {
        HWND opened = m_popupTracker->TrackedPopup();
        if (opened && ::IsWindow(opened) && ::GetParent(opened) == inner)
            ::DestroyWindow(opened);
        m_popupTracker->ForgetPopup();
    }
    if (m_thread->IsUserInfoOpen())
        ::SendMessageA(inner, ZM_CLOSE_DIALOG, 0, 0);
    ::SendMessageA(inner, WM_COMMAND, IDCANCEL, 0);
    m_thread->SetInnerBox(nullptr);
    m_thread->SetUserInfoOpen(false);
    return 1;
}

void ZCPrivateChatDialog::OnBoxIdle(HWND box) {
    if (!box || ::GetParent(box) != Handle())
        return;
    m_thread->SetInnerBox(box);
    // The framework's own boxes and the user's information dialog close their boxes themselves.
    if (m_popupTracker && !fw::FwWindow::FromHandlePermanent(box) && !m_thread->IsUserInfoOpen())
        m_popupTracker->AttachTo(box);
}

void ZCPrivateChatDialog::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    if (!m_peer)
        return;
    // The user came to the chat: the peer's event goes in the other frames too. An activation
    // by the main thread's Activate cleared the flag first and acknowledges nothing.
    if (m_peer->GetAcknowledgeOnActivate() && m_frame)
        ::PostMessageA(m_frame, ZM_PRIVATE_ACKNOWLEDGE, reinterpret_cast<WPARAM>(Handle()), 0);
    m_peer->SetAcknowledgeOnActivate(true);
}

void ZCPrivateChatDialog::OnInitMenuPopup(HMENU menu) {
    if (FocusInside(m_input.Handle()))
        m_input.EnableEditMenu(menu);
    else if (FocusInside(m_history.Handle()))
        m_history.EnableEditMenu(menu);
    // Save and Print keep the conversation, wherever the focus is.
    m_history.EnableFileMenu(menu);
    ::EnableMenuItem(menu, kCmdClearHistory,
                     MF_BYCOMMAND | (m_history.GetBuffer().empty() ? MF_GRAYED : MF_ENABLED));
    Check(menu, kCmdTimestamps, m_history.AreTimestampsShown());
    Check(menu, kCmdSmileys, m_history.HasSmileys());
    Check(menu, kCmdEnterSends, m_input.IsEnterSends());
}

LRESULT ZCPrivateChatDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENTERIDLE:
        if (wParam == MSGF_DIALOGBOX)
            OnBoxIdle(reinterpret_cast<HWND>(lParam));
        break;
    case ZM_CLOSE_DIALOG:
        return OnCloseDialog();
    case WM_ACTIVATE:
        OnActivate(wParam);
        break;
    case ZM_RELOAD_SETTINGS:
        ApplyDisplaySettings(m_thread->DisplaySettings());
        return 1;
    case ZM_PRIVATE_WAKE:
        OnWake();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            m_layout.Resize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_GETMINMAXINFO:
        m_layout.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_INITMENUPOPUP: {
        LRESULT result = FwDialog::WindowProc(message, wParam, lParam);
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return result;
    }
    default:
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

bool ZCPrivateChatDialog::OnNotify(NMHDR* header, LRESULT& result) {
    if (!header)
        return false;
    if (header->idFrom == ZC_PRIVATE_INPUT && header->code == QELN_ENTER) {
        if (!m_closedForInput && SendPrivateMessage() &&
            ::IsDlgButtonChecked(Handle(), ZC_PRIVATE_CLOSE_ON_SEND) == BST_CHECKED)
            DestroyWindow();
        result = 1;
        return true;
    }
    if (header->idFrom == ZC_PRIVATE_HISTORY && header->code == QELN_LINK) {
        result =
            OnChatLink(reinterpret_cast<QELLINK*>(reinterpret_cast<ZCQelNotify*>(header)->param));
        return true;
    }
    if (header->idFrom == ZC_PRIVATE_SPLITTER && header->code == ZC_SPLITTER_MOVED) {
        result = OnSplitterMoved(*reinterpret_cast<ZCSplitterMoved*>(header));
        return true;
    }
    return FwDialog::OnNotify(header, result);
}

bool ZCPrivateChatDialog::OnCommand(UINT id, UINT code, HWND control) {
    if (fw::FwCommandCodeMatches(fw::kFwClicked, code, control)) {
        switch (id) {
        case ZC_PRIVATE_SEND:
            if (SendPrivateMessage() &&
                ::IsDlgButtonChecked(Handle(), ZC_PRIVATE_CLOSE_ON_SEND) == BST_CHECKED)
                DestroyWindow();
            return true;
        case fw::ID_FILE_SAVE:
            m_history.SendMessage(WM_COMMAND, QELCMD_SAVE, 0);
            return true;
        case kCmdPrint:
            m_history.SendMessage(WM_COMMAND, QELCMD_PRINT, 0);
            return true;
        case kCmdClose:
            SendMessage(WM_CLOSE);
            return true;
        case kCmdSmileys: {
            const bool on = (m_history.GetWindowFlags() & QELF_NOSMILEYS) != 0;
            m_history.SetSmileys(on);
            m_input.SetSmileys(on);
            return true;
        }
        case kCmdTimestamps:
            m_history.ShowTimestamps(!m_history.AreTimestampsShown());
            return true;
        case kCmdEnterSends:
            m_input.SetEnterSends(!m_input.IsEnterSends());
            return true;
        case kCmdUserInfo:
            if (m_peer && m_frame)
                ::PostMessageA(m_frame, ZM_SHOW_USER_INFO, reinterpret_cast<WPARAM>(Handle()),
                               static_cast<LPARAM>(m_peer->GetId()));
            return true;
        case kCmdClearHistory:
            if (Box(kTextClearHistory, "Are you sure?", MB_OKCANCEL | MB_ICONQUESTION) == IDOK &&
                IsWindow()) {
                if (m_peer)
                    m_peer->ClearMessages();
                m_history.ClearBuffer(false);
            }
            return true;
        default:
            break;
        }
    }
    if (FwDialog::OnCommand(id, code, control))
        return true;
    if (control)
        return false;
    // The Edit menu acts on the pane that has the focus; with neither, nothing happens.
    const WPARAM command = MAKEWPARAM(id, code);
    if (FocusInside(m_input.Handle()))
        m_input.SendMessage(WM_COMMAND, command, 0);
    else if (FocusInside(m_history.Handle()))
        m_history.SendMessage(WM_COMMAND, command, 0);
    return true;
}

void ZCPrivateChatDialog::OnDestroy() {
    m_thread->DialogEnding();
    if (m_pumpTimer)
        KillTimer(ZC_PRIVATE_PUMP_TIMER);
    m_pumpTimer = 0;
    SavePlacement();
    SaveSettings();
    Listen(false);
    m_inbox->SetWake(nullptr);
    m_flasher.RemoveWindow(Handle());
    if (m_popupTracker)
        m_popupTracker->DetachFromWindow();
    m_popupTracker.reset();
    FwDialog::OnDestroy();
}
