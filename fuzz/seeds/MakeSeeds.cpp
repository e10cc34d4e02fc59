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
#include "ZCClientRequest.h"
#include "ZCEngineReports.h"
#include "ZCHubRecords.h"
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
    return 0;
}
