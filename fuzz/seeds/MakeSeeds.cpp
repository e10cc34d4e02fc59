// Writes the seeds of every harness into <corpus folder>/<harness>/seed-*, made by the project's
// own writers so that the fuzzers start from forms the program really exchanges.
#include "BCMemoryStream.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCStreamAdapter.h"
#include "BCStreamBlock.h"
#include "ChatServiceWire.h"
#include "PropertyTestSchema.h"
#include "SettingsForm.h"
#include "SimRoomDirectory.h"
#include "ZCChatUser.h"
#include "ZCClientRequest.h"
#include "ZCDispatcherRecords.h"
#include "ZCHotKeySettings.h"
#include "ZCEngineReports.h"
#include "ZCHubRecords.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"
#include "ZCPrivateChatText.h"
#include "ZCSavedLayout.h"
#include "ZCSearchBarPlacement.h"
#include "ZCSearchTextRecord.h"
#include "ZCStatisticsForm.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<uint8_t>;

std::string g_root;

void Put(const std::string& harness, const std::string& name, const Bytes& bytes) {
    std::string folder = g_root + "/" + harness;
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/seed-" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}
Bytes U32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
Bytes U16(uint16_t value) {
    return {uint8_t(value), uint8_t(value >> 8)};
}
// The harnesses' u8-counted field.
Bytes Short(const std::string& text) {
    return Cat({{uint8_t(text.size())}, Text(text)});
}

Bytes Taken(BCMemoryStream& stream) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(bytes, bytes + stream.GetPosition());
}

void Streams() {
    BCMemoryStream stream;
    stream.WriteString("Sound");
    stream.WriteCString("domain::http://a.example");
    BCOutputStreamAdapter out(&stream);
    BCStreamBlock block;
    block.BeginWrite(out);
    out.Write4(int32_t(7));
    block.EndWrite();
    stream.WriteUInt32(0x12345678);
    Bytes data = Taken(stream);
    // Reads: a string of each kind, the block, a typed read, a seek back.
    Bytes ops = {0, 3, 11, 0, 9, 1, 7, 0, 0, 0, 0, 2, 4, 1, 40, 5, 8, 12, 3, 'a', 'b', 'c'};
    Put("streams", "texts", Cat({U16(uint16_t(data.size())), data, ops}));
}

void PropertySets() {
    ClientVersionOne version;
    TestSchemeSchema scheme;
    TestSchema schema(&scheme);
    BCOwnedPropertySet set(&schema);
    Put("property_set", "empty", WrittenForm(set));
    set.GetOwnProperty("AChar")->SetInt(-3);
    set.GetOwnProperty("AUShort")->SetInt(0xFFFF);
    set.GetOwnProperty("AUInt")->SetUInt(0xFF00FF);
    set.GetOwnProperty("AString")->SetString("text");
    set.GetOwnProperty("APtr")->SetPtr("\1\2\3", 3);
    const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    set.GetOwnProperty("AGuid")->SetGuid(guid);
    set.GetOwnProperty("AVector")->GetElement(1)->SetString("second");
    FindPropertyByPath(set, "Sound[1].SchemeName")->SetString("Loud");
    FindPropertyByPath(set, "ASet.Volume")->SetInt(9);
    Put("property_set", "every-type", WrittenForm(set));
}

void SettingsFile() {
    BCPreferenceStore store;
    Put("settings_file", "defaults", WrittenForm(store));
    BCPropertySetCollection& settings = store.GetCollection();
    settings.GetOwnProperty("NickName")->SetString("kivuser");
    settings.GetOwnProperty("TextMagnify")->SetInt(133);
    FindPropertyByPath(settings, "Sound[0].SchemeName")->SetString("Kiv Tolv");
    FindPropertyByPath(settings, "InterestText[2]")->SetString("gardens");
    FindPropertyByPath(settings, "SpecialUrlsList[0]")->SetString("about:");
    store.LockWhisperSet()->GetOwnProperty("Whisper_QelFontSize")->SetInt(14);
    store.UnlockWhisperSet(0);
    Put("settings_file", "changed", WrittenForm(store));
}

void HubRecords() {
    auto record = [](uint8_t kind, uint32_t dwData, const Bytes& bytes) {
        return Cat({{kind}, U32(dwData), bytes});
    };
    Bytes room = Text("http://a.example/x");
    room.push_back(0);
    Put("hub_records", "room-data", record(1, 0, Cat({room, Text("envelope")})));
    ZCUserInfoRecord info = {};
    std::strcpy(info.room, "http://a.example/x");
    std::strcpy(info.nickname, "kivuser");
    info.interests[0].category = 3;
    info.interests[1].category = -1;
    const uint8_t* infoBytes = reinterpret_cast<const uint8_t*>(&info);
    Put("hub_records", "user-info", record(2, 0, Bytes(infoBytes, infoBytes + sizeof info)));
    Put("hub_records", "user-interests",
        record(3, 42, Cat({room, U16(2), U16(3), Text("gardens"), {0}, U16(7), {0}})));
    Put("hub_records", "frame-url", record(4, 0, MakeFrameUrlRecord("http://a.example/x", true)));
    Put("hub_records", "user-message", record(6, 0, Cat({U32(5), U32(1), Text("envelope")})));
    ZCOwnInfo own;
    own.nickname = "kivuser";
    own.texts[1] = "gardens";
    own.categories[1] = 103;
    Put("hub_records", "own-info", record(7, 0, WriteOwnInfo(own)));
    Put("hub_records", "hot-places",
        record(9, 2u << 16,
               Cat({U16(0),
                    Text("http://a"),
                    {0},
                    U16(3),
                    U32(4),
                    U16(1),
                    Text("http://b"),
                    {0},
                    U16(2),
                    U32(2)})));
    Put("hub_records", "engine-error", record(10, ZCD_ENGINE_ERROR_NO_HOT_PLACES << 16, U32(3)));
    Put("hub_records", "keepalive", record(11, 255, room));
}

void ClientReplies() {
    Put("client_replies", "owner-info",
        Cat({{0}, U32(1001), U32(0), Text("kivuser"), {0}, Text("ignored")}));
    Put("client_replies", "owner-interests",
        Cat({{1},
             U16(103),
             U16(8),
             Text("gardens"),
             {0},
             U16(0),
             U16(0),
             U16(0),
             U16(0),
             U16(0),
             U16(0),
             U16(0),
             U16(0),
             U16(0)}));
    Bytes success = {2, 0, 0, ZAUTH_KIND_SUCCESS};
    success = Cat({success, U32(0x7F000001), U16(7411), Bytes(ZAUTH_TICKET_SIZE, 0xA5)});
    Put("client_replies", "auth-success", success);
    Put("client_replies", "auth-failure",
        Cat({{2, 0, 0, ZAUTH_KIND_FAILURE}, U16(5), Text("Nope!"), {0}}));
    Put("client_replies", "cursor",
        Cat({{3, 12}, U16(3), Text("ab"), {0}, Text("xyz"), {0}, U32(9), {4, 3, 2, 0, 5, 4}}));
    Put("client_replies", "open-url", Cat({{4}, Text("http://a.example/")}));
}

void Statistics() {
    ZCSessionStatistics statistics;
    statistics.startDate[0] = 5;
    statistics.counters[ZSTAT_SECONDS_OF_USE] = 3600;
    statistics.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
    statistics.counters[ZSTAT_PRIVATE_CHATS] = 2;
    const uint8_t end[ZSTAT_DATE_SIZE] = {6, 1, 125, 10, 30};
    Put("statistics", "block", EncodeStatistics(statistics, {{1, 3}, {4, 1}}, end));
}

void RoomNames() {
    Put("room_names", "password",
        Cat({{3, 1}, Short("special"), Text(" http://me:pw@A.Example/path/?q=1#top ")}));
    Put("room_names", "special", Cat({{7, 0}, Text("file:C:/x")}));
}

void TextRules() {
    Put("text_rules", "command-line", Cat({{0}, Text("/settings HTTP://a.example/x tail")}));
    Put("text_rules", "link", Cat({{1}, U32(0x00030001), {1}, Text("domain::http://a.example")}));
    Put("text_rules", "nickname", Cat({{2}, Text("Kivvelmorane &a && \x01 b")}));
    Put("text_rules", "launch",
        Cat({{3},
             Short("IEXPLORE.EXE"),
             {9},
             Short("Yes"),
             {40},
             Short("C:\\Program Files\\Kiv")}));
}

void ChatWire() {
    kivsim::Identity ident;
    ident.nick = "kivuser";
    ident.interests[0] = {3, "gardens"};
    Bytes user(sizeof(ZCUserInfoRecord), 0);
    Put("chat_wire", "frames",
        Cat({{5},
             kivsim::WireWriter(kivsim::kOk).U16(kivsim::kHello).Frame(),
             kivsim::WireWriter(kivsim::kErr).U16(kivsim::kJoin).Str("bad room name").Frame(),
             kivsim::WireWriter(kivsim::kReport).Str("http://a").U32(40).U32(0).Blob(user).Frame(),
             kivsim::WireWriter(kivsim::kPaused).Str("http://a").U32(1).Frame(),
             kivsim::WireWriter(kivsim::kJoin).Ident(ident).Frame(),
             kivsim::WireWriter(kivsim::kClientState).U32(3).Frame()}));
}

// The fields the sim_core harness reads for an identity: nickname, description, anonymous flag,
// status, then four interest slots, the first one given and the others empty.
Bytes ScriptIdentity(const std::string& nick, uint8_t anonymous, uint16_t category,
                     const std::string& text) {
    Bytes empty = Cat({U16(0xFFFF), {0}});
    return Cat({Short(nick),
                Short(""),
                {anonymous},
                U32(0),
                U16(category),
                Short(text),
                empty,
                empty,
                empty});
}

void SimCore() {
    // Two users log in, join one room, talk, ask, and an admin looks on.
    Bytes script = Cat({{4, 0, 1, 0},
                        {4, 2, 3, 1},
                        {6, 1, 0},
                        ScriptIdentity("a", 0, 3, "x"),
                        {6, 3, 2},
                        ScriptIdentity("c", 1, 1, "y"),
                        {7, 1, 0},
                        Short("hello"),
                        {8, 3, 0, 0, 1},
                        Short("hi"),
                        {8, 1, 0, 2, 2},
                        {9, 1, 2, 0},
                        {10, 5, 1},
                        Short(" http://a.example/x"),
                        {10, 5, 7},
                        Short(" http://a.example/x 2 10"),
                        {3, 0, 200, 0},
                        {11, 1, 1},
                        {2, 3}});
    Put("sim_core", "two-users", script);
}

void StandinInputs() {
    Put("standin_inputs", "lists",
        Cat({{0},
             Text("[interest]\nGardens\nCars\n; "
                  "note\n[websearch]\nWeb|Find|http://f/?q=%s|http://f|Finds\n[-other]\n")}));
    Put("standin_inputs", "chooser", Cat({{1}, Text("103,roses")}));
    Put("standin_inputs", "config", Cat({{2}, Text("1002, 0x3EB, x, 1508:7")}));
    Bytes url = BuildOpenUrlInput("http://a.example/");
    const uint8_t payload[] = {4, 0, 0, 0, 1, 2, 3, 4};
    Bytes packet = BuildServicePacket(1, payload, sizeof payload);
    Put("standin_inputs", "client-calls",
        Cat({{3},
             Short("kivuser"),
             {0},
             U16(0),
             {1},
             U16(0),
             {2},
             U16(4),
             U32(1002),
             {5},
             U16(uint16_t(url.size())),
             url,
             {7},
             U16(uint16_t(packet.size())),
             packet}));
}

// The first byte picks the decoder: 0 the search-text record, 1 the placement values.
void SearchBar() {
    for (const ZCSearchTextRecord& record :
         {ZCSearchTextRecord{true, "cats and dogs"}, ZCSearchTextRecord{false, ""}}) {
        const std::string bytes = WriteSearchTextRecord(record);
        Put("search_bar", record.hasText ? "text" : "no-text",
            Cat({{0}, Bytes(bytes.begin(), bytes.end())}));
    }
    ZCSearchBarSettings settings;
    settings.left = 300;
    settings.top = 600;
    settings.dockingEnabled = true;
    Put("search_bar", "placement",
        Cat({{1},
             U16(1279),
             U32(EncodeSizeAndZOrder(settings)),
             U32(EncodeWindowPos(settings)),
             U32(EncodeDockedState(settings))}));
}

// Link texts as a chat view reports them: a user's label, after the link's own text and a line
// feed or alone, a mail address and a web address.
void ChatLinks() {
    Put("chat_links", "user", Text("Kiv#1001"));
    Put("chat_links", "room-id", Text("alice\nID#17"));
    Put("chat_links", "small-number", Text("kiv#12"));
    Put("chat_links", "mail", Text("mailto:Bob@Example.com"));
    Put("chat_links", "address", Text("meet.test\nhttp://meet.test/page"));
}

// Envelopes as the frames write them. The first byte picks the form (0 room, 1 user, 2 a text
// payload alone), then a u16 where the harness cuts a written form.
Bytes EnvelopeBytes(uint16_t code, const std::string& text, bool userForm) {
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(code, text);
    ZCMessageEnvelope envelope(ZENV_RECEIVED, 0x5A000000,
                               message ? message : ZCMessageFactory::CreateMessage(code));
    envelope.SetPeer(nullptr, 17);
    return userForm ? ZCUserEnvelopeBytes(envelope) : ZCRoomEnvelopeBytes(envelope);
}

void ChatMessages() {
    Put("chat_messages", "room-line", Cat({{0}, U16(5), EnvelopeBytes(ZMSG_CHAT, "hello", false)}));
    Put("chat_messages", "room-beep", Cat({{0}, U16(3), EnvelopeBytes(ZMSG_BEEP, "", false)}));
    Put("chat_messages", "user-whisper",
        Cat({{1}, U16(9), EnvelopeBytes(ZMSG_WHISPER, "just you", true)}));
    Put("chat_messages", "user-request",
        Cat({{1}, U16(1), EnvelopeBytes(ZMSG_NUMBER_REQUEST, "may I?", true)}));
    Put("chat_messages", "text", Cat({{2}, U16(0), {2}, U16(3), Text("abc")}));
}

// A user's record as a frame fills it for another frame.
Bytes UserRecord(uint32_t id, const std::string& nickname, uint32_t number) {
    ZCUserInfoRecord in = {};
    in.id = id;
    std::strcpy(in.nickname, nickname.c_str());
    std::strcpy(in.description, "at the park");
    std::snprintf(in.number, sizeof in.number, "%u", number);
    in.presence = ZCUI_HAS_NICKNAME | ZCUI_HAS_DESCRIPTION | ZCUI_HAS_NUMBER | ZCUI_HAS_STATUS |
                  ZCUI_HAS_INTERESTS;
    in.interestCount = 1;
    in.interests[0].category = 104;
    std::strcpy(in.interests[0].text, "gardens");
    for (int i = 1; i < 4; ++i)
        in.interests[i].category = -1;
    BCRefPtr<ZCChatUser> user(new ZCChatUser(nullptr, nullptr));
    user->UpdateFromRecord(in, false, false);
    ZCUserInfoRecord out;
    user->FillRecord(out);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&out);
    return Bytes(bytes, bytes + sizeof out);
}

// The interests of ZX_USER_INTERESTS after the user id, as the hub writes them.
Bytes InterestStream() {
    BCMemoryStream stream;
    stream.WriteUInt32(2);
    stream.WriteUInt32(104);
    stream.WriteString("gardens");
    stream.WriteUInt32(120);
    stream.WriteString("chess");
    return Taken(stream);
}

// An even first byte: one record (its interests first, u8-counted); an odd one: a room run
// through a few steps (each step: op, user, its fields).
void UserRecords() {
    const Bytes interests = InterestStream();
    Put("user_records", "record",
        Cat({{0}, {uint8_t(interests.size())}, interests, UserRecord(3, "alice", 2002)}));
    Put("user_records", "anonymous", Cat({{2}, {0}, UserRecord(4, "bob", 0)}));
    // A room with its list view, connected: the own user (number kind 0), another user, a
    // whisper from that user, its interests, the pending event handled, then its leave.
    const Bytes whisper = EnvelopeBytes(ZMSG_WHISPER, "hi", false);
    const Bytes noInterests = {0, 0, 0, 0, 0, 0, 0, 0};
    Put("user_records", "room",
        Cat({{1, 10},
             {0, 0, 0, 0x5B},
             Short("me"),
             {0, 0},
             Short(""),
             {0},
             noInterests,
             {0},
             {0, 0, 1, 0x5B},
             Short("peer"),
             {1, 0},
             Short("park"),
             {1, 1, 4},
             Short("chess"),
             {0, 0, 0, 0, 0, 0},
             {0},
             {3, 1, 1},
             Short(std::string(whisper.begin(), whisper.end())),
             {2, 1},
             Short(std::string(interests.begin(), interests.end())),
             {5, 1, 2},
             {1, 1, 1, 0x01},
             Short("peer"),
             {3, 0},
             Short(""),
             {0},
             noInterests,
             {0}}));
}

// The first byte picks the lines (0), a message body (1), a link (2) or a format (3).
void ChatLines() {
    Put("chat_lines", "lines",
        Cat({{0}, U32(0x0000FF), Short("Bo<b>"), Short("Kiv#1002"), Short("domain::a&b"), {7}}));
    Put("chat_lines", "body",
        Cat({{1},
             U32(0xFFFFFF),
             {1},
             Text("<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#0000FF\" "
                  "FACE=\"Arial\"><A HREF=\"x\">hi</A></FONT></HTML>")}));
    Put("chat_lines", "body-before-font",
        Cat({{1},
             U32(0xFFFFFF),
             {1},
             Text(
                 "<!-- <A HREF --><FONT COLOR=\"#FF0000\" BACK=#0000ff SIZE=+1>me</FONT> : yes")}));
    Put("chat_lines", "link-id", Cat({{2}, Text("Bob\nID#17")}));
    Put("chat_lines", "link-mail", Cat({{2}, Text("mailto:bob@example.com")}));
    Put("chat_lines", "format", Cat({{3}, Short("Bob"), Short("%s"), Text("%s went to %s 100%%")}));
}

// The first byte picks a nickname (0), the own information (1), the hover (2) or a number
// exchange (3: steps of op, then a code index and a text for each message).
void UserDialogs() {
    Put("user_dialogs", "nickname", Cat({{0}, Text("  Kivvelmorane fan  ")}));
    Put("user_dialogs", "own-info",
        Cat({{1, 0x5B},
             Short("A&B"),
             Short("hello\tthere"),
             {2},
             U16(2002),
             {2},
             U16(104),
             Short("gardens"),
             U16(0xFFFF),
             Short(""),
             U16(0xFFFF),
             Short(""),
             U16(0xFFFF),
             Short(""),
             {0x0F},
             Short("new nick"),
             Short("new message"),
             Short("cats")}));
    Put("user_dialogs", "hover",
        Cat({{2},
             U16(130),
             U16(0),
             U16(80),
             U16(60),
             U16(68),
             U16(104),
             U16(0xFFFF),
             U16(200),
             U16(300),
             {50}}));
    Put("user_dialogs", "exchange",
        Cat({{3},
             {0, 0},
             Short("may I?"),
             {2, 0},
             {0, 2},
             Short("here"),
             {1, 1, 0, 0, 0},
             {2, 1},
             {0, 3},
             Short("no"),
             {2, 0}}));
}

// The first byte picks the saved layout (0: nine keys, each a flag 0 and its value, then the
// start choices, the work area and a window), the private chat's placement (1), a counter (2),
// a day and beat (3) or a text record (4).
void FrameRecords() {
    ZCLayoutState state;
    state.sizes.listWidth = 150;
    state.sizes.chatHeight = 180;
    state.listShown = state.chatShown = true;
    state.dockOffset = 600;
    const ZCLayoutValues values = ZCLayoutToSave(state);
    Bytes keys;
    for (const ZCLayoutKey& key : kZCLayoutKeys)
        keys = Cat({keys, {0}, U32(values.keys.*key.field)});
    Put("frame_records", "layout",
        Cat({{0},
             keys,
             {0},
             U16(0),
             U16(0),
             U16(1280 - 300),
             U16(994 - 300),
             U16(100),
             U16(80),
             U16(640),
             U16(480)}));
    Put("frame_records", "placement",
        Cat({{1},
             U32(ZCPrivateChatText::PackPosition(100, 200)),
             U32(ZCPrivateChatText::PackSize(640, 480))}));
    Put("frame_records", "counter", Cat({{2}, {20, 6}, U32(1999), U32(2001), {25}}));
    Put("frame_records", "beat",
        Cat({{3}, U32(352), U32(500), U32(1797552000), U16(351), {12, 30, 0}}));
    Put("frame_records", "text", Cat({{4}, ZCTextRecord("http://a.example/")}));
}

// The first byte picks an answer (0: the domains flag, 1 and a word, then the data), the
// interest names (1) or a banner's category (2).
void HotPlaces() {
    const std::vector<kivsim::SimHotPlace> places = {{"http://a.example/", 3},
                                                     {"http://b.example/x", 12}};
    for (bool domains : {false, true}) {
        Put("hot_places", domains ? "domains" : "sites",
            Cat({{0, uint8_t(domains), 1},
                 U32(ZCHotPlacesWord(4, 2)),
                 kivsim::SimRoomDirectory::HotPlacesData(places, domains)}));
    }
    Put("hot_places", "interests",
        Cat({{1},
             U16(3),
             {3},
             U16(100),
             Short("Gardens"),
             U16(101),
             Short("chess"),
             U16(102),
             Short("Art")}));
    Put("hot_places", "banner", Cat({{2}, U32(104)}));
}

// The first byte picks hot keys (0), numbers (1), the client's folder (2), field texts (3), a
// cell's text fit (4), a settings path (5) or a settings failure (6).
void DialogTexts() {
    Put("dialog_texts", "hot-key",
        Cat({{0},
             U32(PackHotKey('L', ZC_HOT_KEY_CONTROL | ZC_HOT_KEY_ALT)),
             U32(112),
             U32(ZC_HOT_KEY_SHIFT)}));
    Put("dialog_texts", "number", Cat({{1}, U32(1), {0}, U32(600), {0}, {1}, Short("42")}));
    Put("dialog_texts", "folder", Cat({{2}, Text("C:\\Program Files\\Kiv"), {0}}));
    Put("dialog_texts", "fields",
        Cat({{3, 24},
             Short("a-b:c*d@example.com"),
             Short("@"),
             Short(" at "),
             {'.'},
             {4},
             U32(7),
             {1},
             {0}}));
    Put("dialog_texts", "fit", Cat({{4, 32}, U16(60), {6}, Short("a long list cell text")}));
    Put("dialog_texts", "path", Cat({{5}, Text("Sound[0].SchemeName")}));
    Put("dialog_texts", "failure", Cat({{6}, U32(0x80040001), Short("Sound[0].GetChat")}));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_root = argv[1];
    mkdir(g_root.c_str(), 0755);
    Streams();
    PropertySets();
    SettingsFile();
    HubRecords();
    ClientReplies();
    Statistics();
    RoomNames();
    TextRules();
    ChatWire();
    SimCore();
    StandinInputs();
    SearchBar();
    ChatLinks();
    ChatMessages();
    UserRecords();
    ChatLines();
    UserDialogs();
    FrameRecords();
    HotPlaces();
    DialogTexts();
    return 0;
}
