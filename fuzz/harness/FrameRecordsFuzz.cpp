// What a chat frame reads back from the settings any program of the user can write (its saved
// layout, the private chat's placement), the counts the hub reports for its digit counters,
// the Internet Time a user types, and the text records it hands the dispatcher. A stored layout
// is brought within the work area and what a frame saves of it reads back the same; a placement
// unpacks to what packs it again; a counter shows the lowest digits of its value; a day and beat
// become a UTC time that names the same beat again; a text record is the text up to its first
// NUL and one NUL.
#include "FuzzCheck.h"
#include "ZCDigitRoll.h"
#include "ZCDispatcherRecords.h"
#include "ZCInternetTime.h"
#include "ZCPrivateChatText.h"
#include "ZCSavedLayout.h"

#include <algorithm>
#include <cstring>

namespace {

bool Inside(int32_t value, int32_t low, int32_t high) {
    return low + 5 <= value && value < high - 5;
}

bool SameSizes(const ZCPaneSizes& a, const ZCPaneSizes& b, bool swapLists) {
    const int32_t list = swapLists ? b.dockedListWidth : b.listWidth;
    const int32_t docked = swapLists ? b.listWidth : b.dockedListWidth;
    return a.listWidth == list && a.dockedListWidth == docked && a.chatHeight == b.chatHeight &&
           a.floatLeft == b.floatLeft && a.floatTop == b.floatTop &&
           a.floatChatWidth == b.floatChatWidth && a.floatHeight == b.floatHeight;
}

void Layout(FuzzInput& input) {
    ZCLayoutKeys stored;
    for (const ZCLayoutKey& key : kZCLayoutKeys)
        stored.*key.field = input.Bool() ? key.fallback : input.U32();
    const uint8_t choices = input.U8();
    ZCStartChoices start;
    start.usePrefsWindowSettings = choices & 1;
    start.startMinimized = choices & 2;
    start.startShowUserList = choices & 4;
    start.startShowChat = choices & 8;
    start.startFloating = choices & 16;
    BCRect work;
    work.left = static_cast<int16_t>(input.U16()) / 8;
    work.top = static_cast<int16_t>(input.U16()) / 8;
    work.right = work.left + 300 + input.U16() % 4000;
    work.bottom = work.top + 300 + input.U16() % 3000;

    const ZCLoadedLayout layout = ZCReadStoredLayout(stored, start, work);
    const ZCPaneSizes& s = layout.sizes;
    FUZZ_CHECK(s.floatLeft == 50 || Inside(s.floatLeft, work.left, work.right));
    FUZZ_CHECK(s.floatTop == 50 || Inside(s.floatTop, work.top, work.bottom));
    FUZZ_CHECK(s.floatChatWidth == kZCFloatingReserve ||
               (s.floatChatWidth > kZCFloatingReserve && s.floatChatWidth <= work.Width()));
    FUZZ_CHECK(s.floatHeight == kZCMinFrameHeight ||
               (s.floatHeight > kZCMinFrameHeight && s.floatHeight <= work.Height()));
    for (int32_t width : {s.listWidth, s.savedListWidth, s.otherModeListWidth, s.dockedListWidth})
        FUZZ_CHECK(width >= kZCMinListWidth && width <= kZCMaxListWidth);
    FUZZ_CHECK(s.chatHeight == static_cast<int32_t>(stored.bottomBar & 0xFFFF));
    const int32_t applied = ZCApplicableChatHeight(s.chatHeight, work);
    FUZZ_CHECK(applied <= s.chatHeight &&
               applied <= std::max(work.Height() - kZCDockedReserve, kZCMinChatHeight));
    if (start.usePrefsWindowSettings && start.startMinimized)
        FUZZ_CHECK(!layout.listShown && !layout.chatShown);

    // What a frame in this layout saves reads back as the same layout; a floating frame keeps
    // its docked list width in the key the other mode reads.
    ZCLayoutState state;
    state.sizes = s;
    state.floating = layout.floating;
    state.listShown = layout.listShown;
    state.chatShown = layout.chatShown;
    state.dockSide = layout.dockSide;
    state.dockOffset = layout.dockOffset;
    state.window = {s.floatLeft, s.floatTop, s.floatLeft + s.listWidth + s.floatChatWidth,
                    s.floatTop + s.floatHeight};
    const ZCLayoutValues values = ZCLayoutToSave(state);
    const ZCLoadedLayout again = ZCReadStoredLayout(values.keys, ZCStartChoices(), work);
    FUZZ_CHECK(SameSizes(again.sizes, s, layout.floating));
    FUZZ_CHECK(again.floating == layout.floating && again.listShown == layout.listShown &&
               again.chatShown == layout.chatShown && again.dockSide == layout.dockSide &&
               again.dockOffset == layout.dockOffset);

    // A stored window put back inside the work area.
    BCRect rect;
    rect.left = static_cast<int16_t>(input.U16());
    rect.top = static_cast<int16_t>(input.U16());
    rect.right = rect.left + input.U16() % 5000;
    rect.bottom = rect.top + input.U16() % 5000;
    const BCRect inside = ZCInsideWorkArea(rect, work);
    FUZZ_CHECK(inside.left >= work.left && inside.top >= work.top);
    FUZZ_CHECK(inside.right <= work.right && inside.bottom <= work.bottom);
    FUZZ_CHECK(inside.Width() == std::min(rect.Width(), work.Width()));
}

void Placement(FuzzInput& input) {
    const uint32_t position = input.U32(), size = input.U32();
    const ZCPrivateChatText::Placement p = ZCPrivateChatText::UnpackPlacement(position, size);
    for (int value : {p.x, p.y, p.width, p.height})
        FUZZ_CHECK(value >= 0 && value <= 0xFFFF);
    FUZZ_CHECK(ZCPrivateChatText::PackPosition(p.x, p.y) == position);
    FUZZ_CHECK(ZCPrivateChatText::PackSize(p.width, p.height) == size);
}

void Counter(FuzzInput& input) {
    ZCDigitRoll roll;
    const int height = input.U8() % 40;
    const int count = static_cast<int8_t>(input.U8()) % 12;
    roll.SetGeometry(height, count);
    FUZZ_CHECK(roll.DigitCount() == std::max(count, 1));
    const int32_t start = static_cast<int32_t>(input.U32());
    const int32_t target = static_cast<int32_t>(input.U32());
    const int percent = static_cast<int8_t>(input.U8()) * 2;
    auto digitsOf = [&](int32_t value) {
        uint32_t rest = value > 0 ? static_cast<uint32_t>(value) : 0;
        for (int i = 0; i < roll.DigitCount(); ++i, rest /= 10)
            FUZZ_CHECK(roll.ShownDigit(i) == (height ? static_cast<int>(rest % 10) : -1));
    };
    auto inCycle = [&] {
        for (int offset : roll.Offsets())
            FUZZ_CHECK(offset >= 0 && (roll.Cycle() == 0 ? offset == 0 : offset < roll.Cycle()));
        FUZZ_CHECK(roll.ShownDigit(-1) == -1 && roll.ShownDigit(roll.DigitCount()) == -1);
    };
    roll.SetValue(start);
    inCycle();
    digitsOf(start);
    roll.SetFraction(start, target, percent);
    inCycle();
    if (percent <= 0)
        digitsOf(start);
    else if (percent >= 100)
        digitsOf(target);
}

void InternetTime(FuzzInput& input) {
    const int day = static_cast<int32_t>(input.U32());
    const int beat = static_cast<int32_t>(input.U32());
    const time_t now = static_cast<time_t>(input.U32());
    std::tm nowUtc{};
    gmtime_r(&now, &nowUtc);
    std::tm utc = ZCUtcOfInternetTime(day, beat, nowUtc);
    FUZZ_CHECK(utc.tm_hour >= 0 && utc.tm_hour <= 23 && utc.tm_min >= 0 && utc.tm_min <= 59);
    FUZZ_CHECK(utc.tm_sec == 0 && utc.tm_mon == 0 && utc.tm_mday >= 0 && utc.tm_mday <= 366);
    const int clampedDay = std::clamp(day, ZC_YEAR_DAY_MIN, ZC_YEAR_DAY_MAX);
    const int clampedBeat = std::clamp(beat, ZC_BEAT_MIN, ZC_BEAT_MAX);
    // The time is kept to the minute: it names the beat or, cut back, the one before.
    const time_t back = timegm(&utc);
    std::tm normal{};
    gmtime_r(&back, &normal);
    const ZCInternetTime named = ZCInternetTimeOf(normal);
    FUZZ_CHECK(named.beat >= 0 && named.beat <= ZC_BEAT_MAX);
    FUZZ_CHECK(named.beat == clampedBeat || named.beat == clampedBeat - 1);
    if (clampedDay >= 2 && clampedDay <= 365)
        FUZZ_CHECK(named.day == clampedDay);
    const ZCInternetTime any =
        ZCInternetTimeOf(input.U16() % 366, input.U8() % 24, input.U8() % 60, input.U8() % 61);
    FUZZ_CHECK(any.beat >= 0 && any.beat <= ZC_BEAT_MAX && any.day >= 1 && any.day <= 367);
}

void TextRecord(FuzzInput& input) {
    const std::vector<uint8_t> bytes = input.Rest();
    const std::string text(bytes.begin(), bytes.end());
    const std::vector<uint8_t> record = ZCTextRecord(text);
    const size_t nul = text.find('\0');
    const size_t kept = nul == std::string::npos ? text.size() : nul;
    FUZZ_CHECK(record.size() == kept + 1 && record.back() == 0);
    FUZZ_CHECK(std::memchr(record.data(), 0, kept) == nullptr);
    FUZZ_CHECK(kept == 0 || std::memcmp(record.data(), text.data(), kept) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    switch (input.U8() % 5) {
    case 0:
        Layout(input);
        break;
    case 1:
        Placement(input);
        break;
    case 2:
        Counter(input);
        break;
    case 3:
        InternetTime(input);
        break;
    default:
        TextRecord(input);
        break;
    }
    return 0;
}
