// The hub's whole vocabulary: the private messages it understands (ZM_), the
// WM_COPYDATA record kinds (ZCD_), the Execute command codes it sends on to the chat frames
// (ZX_), and the values these carry. The chat engine's own reports are in ZCEngineReports.h,
// included here. Window-free, so the program's portable code, the control, the dialogs module
// and the stand-ins share one definition.
//
// Conventions: the hub is the window titled kZCDispatcherWindowTitle. A browser window handle
// (the frame id) names a chat frame. Text passed by pointer is a NUL-terminated narrow string
// owned by the sender, valid during the send; such messages are always sent, never posted. A
// WM_COPYDATA record's kind travels in wParam, where a sending window would stand. Unless a row
// says otherwise a handled message answers 1.
#pragma once

#include "ZCEngineReports.h"

#include <cstdint>

// --- Private messages to the hub (WM_USER + n) -----------------------------------------------
// wParam / lParam, and the answer where it is not 1.
constexpr uint32_t ZM_BROWSER_MOVED = 0x401;     // browser / flag; relayed to its frame window
constexpr uint32_t ZM_BROWSER_PLACEMENT = 0x402; // browser / value; relayed to its frame window
constexpr uint32_t ZM_BROWSER_CLOSED = 0x403;    // browser / -
constexpr uint32_t ZM_IS_KNOWN_WINDOW = 0x405;   // window / -; 1 registered browser or edit
constexpr uint32_t ZM_BROWSER_EVENT = 0x406;     // browser / event type
constexpr uint32_t ZM_FIND_ADDRESS_BAR = 0x407;  // browser / 1 only Explorer classes; browser or 0
constexpr uint32_t ZM_SITE_ROOM_LOCK = 0x408;    // 1 locked, 0 unlocked / browser
constexpr uint32_t ZM_AUTHORIZER_REPLY = 0x409;  // posted by the hub's own callbacks only
// ZM_ENGINE_PROGRESS (0x40A): ZCEngineReports.h.
constexpr uint32_t ZM_GET_SERVER_IP = 0x40B;         // -; the server address, network order
constexpr uint32_t ZM_COPY_ROOM_FROM_PEERS = 0x40C;  // 0 / browser, or 0 for the owner number
constexpr uint32_t ZM_GET_ACTIVE_FRAME = 0x40D;      // -; the active browser, 0 none, -1 no login
constexpr uint32_t ZM_SHOW_CLIENT_USER_INFO = 0x40E; // - / messaging number
constexpr uint32_t ZM_LEAVE_FRAME_ROOMS = 0x410;     // ZC_LEAVE_* mode / browser
constexpr uint32_t ZM_QUIT = 0x411;                  // - / -
constexpr uint32_t ZM_FRAME_CLOSED = 0x412;          // 0 one frame closed, 1 go on with logout
constexpr uint32_t ZM_ADD_TO_CONTACTS = 0x413;       // - / messaging number
constexpr uint32_t ZM_SET_STATUS = 0x414;            // flags << 16 | status / browser or 0
constexpr uint32_t ZM_PLAY_SOUND = 0x416;            // event name text / -
constexpr uint32_t ZM_PUBLIC_LINE_SENT = 0x417;      // - / browser
constexpr uint32_t ZM_QUERY_USER_INTERESTS = 0x418;  // user id / room name text
constexpr uint32_t ZM_SET_ENGINE_VALUE = 0x419;      // type 0 to 4 / value
constexpr uint32_t ZM_HOT_PLACES_QUERY = 0x41A;      // interest category code (100 and up) / -
constexpr uint32_t ZM_OPEN_LINK = 0x41C;         // index << 16 | ZC_LINK_* command, or -1 / address
constexpr uint32_t ZM_HOT_PLACES_CLOSED = 0x41D; // 0 / value from the dialog
constexpr uint32_t ZM_FRAME_ACTIVATED = 0x41E;   // - / browser
constexpr uint32_t ZM_TRAY_NOTIFY = 0x41F;       // tray icon id / mouse message
constexpr uint32_t ZM_SHOW_HOT_PLACES = 0x420;   // - / non-zero: sites mode
constexpr uint32_t ZM_NAVIGATE = 0x421;          // address text / browser
constexpr uint32_t ZM_SHOW_PREFERENCES = 0x422;  // browser or 0 / page, or -1
constexpr uint32_t ZM_REENTER_ROOMS = 0x423;     // browser or 0 / 0, -1, 1, 2 or a room name text
constexpr uint32_t ZM_GRANT_NUMBER = 0x424;      // user id / browser
constexpr uint32_t ZM_SEND_CLIENT_MESSAGE = 0x425; // non-zero: warn first / messaging number
constexpr uint32_t ZM_DISCONNECT = 0x426;          // 1 keep the rooms / 1 offline, 0 reconnect
constexpr uint32_t ZM_ENTER_ROOM = 0x427;          // browser / 0 site, -1 re-read, else domain
// ZM_ROOM_PAUSED (0x429): ZCEngineReports.h.
constexpr uint32_t ZM_GET_STATE = 0x42A;          // -; a ZCONN_* state, 0 offline or closing
constexpr uint32_t ZM_TOTAL_USERS = 0x42B;        // text / count
constexpr uint32_t ZM_GET_LOCATIONS = 0x42C;      // non-zero: the configured account / text
constexpr uint32_t ZM_DEBUG_LOG = 0x42E;          // text / text
constexpr uint32_t ZM_IS_IN_CONTACTS = 0x42F;     // - / messaging number
constexpr uint32_t ZM_INVITE_FRIEND = 0x430;      // site room name text, or empty / -
constexpr uint32_t ZM_PREFS_OWNER_INFO = 0x431;   // - / 1 from the client, 0 from the frame
constexpr uint32_t ZM_PREFS_CLOSED = 0x432;       // - / 1 saved, 0 cancelled
constexpr uint32_t ZM_READ_FRAME_ADDRESS = 0x433; // address-bar edit, 0 or -1 / browser
constexpr uint32_t ZM_HOT_PLACES_MODE = 0x434;    // - / 0 sites, 1 domains
constexpr uint32_t ZM_FRAME_TOPMOST = 0x436;      // browser / flag

// --- The same numbers used with other windows ------------------------------------------------
constexpr uint32_t ZM_WEBSEARCH_REGISTER = 0x404; // to the web search bar: hub / -1 on, 0 off
constexpr uint32_t ZM_BAR_OFFSET_QUERY = 0x404;   // from the web search bar; the hub answers 0
constexpr uint32_t ZM_CONTINUE_CLOSE = 0x410;     // a chat frame's own close steps
constexpr uint32_t ZM_CLOSE_DIALOG = 0x412;       // private chat and skinned dialogs
constexpr uint32_t ZM_HOT_PLACES_RESULT = 0x415;  // Vuv Irevud: the record, 0 sites / 1 domains
constexpr uint32_t ZM_HOT_PLACES_ERROR = 0x41B;   // Vuv Irevud: category less 100 / 38
constexpr uint32_t ZM_INFO_TEXT = 0x41B;          // the notice box: text / string id or 0
constexpr uint32_t ZM_SHOW_USER_INFO = 0x428;     // a chat frame's user information dialog
constexpr uint32_t ZM_RELOAD_SETTINGS = 0x42D;    // private chat dialog

// The web search bar's window, which the hub registers with.
constexpr char kZCWebSearchWindowTitle[] = "WebSearchDispatcherWindow";

// --- WM_COPYDATA record kinds (the engine's are in ZCEngineReports.h) ------------------------
constexpr uint32_t ZCD_TYPED_ADDRESS = 0;      // dwData edit or browser; address text, NUL
constexpr uint32_t ZCD_FRAME_URL = 10;         // dwData browser; address, NUL, typed flag byte
constexpr uint32_t ZCD_SEND_ROOM_MESSAGE = 50; // dwData browser; a room envelope
constexpr uint32_t ZCD_SEND_USER_MESSAGE = 60; // dwData browser; u32 peer, u32 selector, envelope
constexpr uint32_t ZCD_ROOM_KEEPALIVE = 70;    // room name, NUL
constexpr uint32_t ZCD_MAIL_TO = 110;          // mail address, NUL
constexpr uint32_t ZCD_OWN_INFO = 180;         // dwData browser or 0; a ZCOwnInfoRecord

// Room selector of ZCD_SEND_USER_MESSAGE; other values name the domain room.
constexpr uint32_t ZCD_SELECT_CURRENT_ROOM = 0xFFFFFFFF;
constexpr uint32_t ZCD_SELECT_SITE_ROOM = 0;

// The engine takes at most this many data bytes in one call.
constexpr uint32_t ZC_MAX_ENGINE_DATA = 2048;
// Records handed to a frame travel as [u32 length][bytes] in a block of this size.
constexpr uint32_t ZX_DATA_BLOCK_SIZE = 1024;
constexpr uint32_t ZX_MAX_BLOCK_MESSAGE = ZX_DATA_BLOCK_SIZE - 4;
// A message longer than that (up to what the engine carries) travels in a block just as long as
// it needs: a frame takes message blocks (room data, private echoes, replayed messages) up to
// this size, so that no line the engine carries is lost on its way into a view.
constexpr uint32_t ZX_MAX_MESSAGE_BLOCK_SIZE = 2 * ZC_MAX_ENGINE_DATA;
// Longest room name or text handed to the engine, in characters.
constexpr uint32_t ZC_MAX_ENGINE_TEXT = 255;

// --- Values carried by the messages ----------------------------------------------------------
// Connection states (ZM_GET_STATE); states above ZCONN_SERVICE_REQUESTED count as online.
enum : int32_t {
    ZCONN_IDLE = 0,
    ZCONN_AUTH_REQUESTED = 1,
    ZCONN_AUTH_ANSWERED = 2,
    ZCONN_SERVICE_REQUESTED = 3,
    ZCONN_ONLINE = 4,
};

// Chat status values shared by the program, the control and the dialogs module.
enum : uint32_t {
    ZSTATUS_ONLINE = 0,
    ZSTATUS_INVISIBLE = 1,
    ZSTATUS_AWAY = 2,
    ZSTATUS_OCCUPIED = 3,
    ZSTATUS_FREE_FOR_GAMES = 4,
    ZSTATUS_OFFLINE = 5,
    ZSTATUS_CONNECTING = 6, // shown by the status strip only
    ZSTATUS_NONE = 7,       // no own user, or nothing to restore; never stored
};

// ZM_LEAVE_FRAME_ROOMS modes; bit 0 marks going offline.
enum : uint32_t {
    ZC_LEAVE_REMOVE_FRAME = 0,
    ZC_LEAVE_OFFLINE = 1,
    ZC_LEAVE_SPECIAL_ADDRESS = 2,
    ZC_LEAVE_WHOLE_DOMAIN = 3,
};

// ZM_BROWSER_PLACEMENT values: re-dock even when nothing moved; the browser is hidden or
// minimized; any other value re-docks when the browser's rectangle changed.
enum : int32_t {
    ZC_PLACEMENT_REDOCK = 0,
    ZC_PLACEMENT_HIDDEN = 1,
    ZC_PLACEMENT_REDOCK_IF_MOVED = 2,
};

// ZM_BROWSER_EVENT types the hub answers 1 for without asking the frame.
constexpr uint32_t ZC_BROWSER_EVENTS_ANSWERED_AT_ONCE[] = {2, 3, 5};

// ZM_OPEN_LINK commands (low word of wParam); wParam -1 marks a banner.
constexpr uint32_t ZC_LINK_CURRENT_WINDOW = 40006;
constexpr uint32_t ZC_LINK_NEW_WINDOW = 40007;
constexpr uint32_t ZC_LINK_BANNER = 0xFFFFFFFF;

// The tray icon's id and the hot keys' ids (1 to ZC_HOT_KEY_COUNT).
constexpr uint32_t ZC_TRAY_ICON_ID = 2222222;
constexpr uint32_t ZC_HOT_KEY_COUNT = 12;

// The hub's timers: the one-second timer of the connection and the frame check.
constexpr uint32_t ZC_TIMER_CONNECTION = 10000;
constexpr uint32_t ZC_TIMER_CONNECTION_MS = 1000;
constexpr uint32_t ZC_TIMER_FRAME_CHECK = 10001;
constexpr uint32_t ZC_TIMER_FRAME_CHECK_MS = 2000;

// --- Execute codes to the chat frames --------------------------------------------------------
// Room codes come in pairs: N00 the site room, N01 the domain room (the code modulo 100).
enum : uint32_t {
    ZX_SITE_ROOM = 0,
    ZX_DOMAIN_ROOM = 1,
};
constexpr uint32_t ZXRoomCode(uint32_t code, uint32_t room) {
    return code + room;
}

enum : uint32_t {
    ZX_GET_EVENT_ROOM = 1,          // -; 1 domain room, 0 site room
    ZX_ROOM_JOINED = 100,           // -1 query, 0 own user joined, else a rate value
    ZX_ROOM_DATA = 200,             // 1 public line, 2 to the own user; [u32 length][envelope]
    ZX_USER_INFO = 300,             // ZCD_USER_INFO_*; a ZCUserInfoRecord
    ZX_COPY_ROOM_TO_FRAME = 400,    // the browser of the frame to copy to
    ZX_ROOM_RECONNECTING = 500,     // non-zero: an Offline own status becomes Online
    ZX_CLOSE_FRAME = 600,           // ZX_CLOSE_*
    ZX_AWAY_END = 700,              // -; the saved status, or ZSTATUS_NONE
    ZX_AWAY_BEGIN = 800,            // -; the own status, or ZSTATUS_NONE
    ZX_USER_INTERESTS = 900,        // byte length; u32 id, u32 count, count x {u32, string}
    ZX_RATE_METER_TICK = 1000,      // -
    ZX_HOT_KEY = 1100,              // hot-key id
    ZX_NEW_PAGE = 1200,             // 1 also clears the site room's title
    ZX_IS_ROOM_JOINED = 1300,       // -1: ask for Offline
    ZX_PREFS_CHANGED = 1400,        // -
    ZX_NOOP = 1500,                 // -
    ZX_ROOM_DISCONNECTED = 1600,    // -
    ZX_ROOM_CONNECTING = 1700,      // 0 join started, non-zero delayed connect
    ZX_ROOM_ENTERING = 1800,        // 0 also send the own information; room name, its length
    ZX_TAKE_REJOIN_FLAG = 1900,     // -
    ZX_ROOM_PAUSED = 2000,          // paused flag
    ZX_SAVE_INPUT_FONT = 2100,      // -
    ZX_SET_USER_COUNT = 2200,       // the room's user count
    ZX_SEND_OWN_INFO = 2300,        // -
    ZX_ACK_USER_EVENT = 2400,       // user id
    ZX_PRIVATE_ECHO = 2500,         // peer user id; [u32 length][envelope]
    ZX_REPLAY_USER_MESSAGES = 2600, // byte length; one stored-message record
    ZX_ROOM_STATE = 2700,           // ZX_STATE_*
    ZX_SAVE_LAYOUT = 3000,          // -
    ZX_GET_DOCK_POSITION = 3100,    // -
    ZX_SET_TOPMOST = 3200,          // flag
};

// ZX_CLOSE_FRAME parameters.
enum : int32_t {
    ZX_CLOSE_BROWSER_GONE = 0,
    ZX_CLOSE_QUIT = 1,
    ZX_CLOSE_QUIT_ACTIVE = 2,
};

// ZX_ROOM_STATE parameters.
enum : int32_t {
    ZX_STATE_DISCONNECTED = 0,
    ZX_STATE_CONNECTING = 1,
    ZX_STATE_OFFLINE_UNLESS_JOINED = 2,
    ZX_STATE_SUSPEND = 3,
    ZX_STATE_RESUME = 4,
};
