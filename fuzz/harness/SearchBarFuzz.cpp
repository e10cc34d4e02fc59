// What other programs hand the web search bar: the search-text record (WM_COPYDATA to its
// window, from any process) and the three placement values of the registry (any program of
// the user can write them). A record is read only within its bytes, and a refusal leaves the
// output as it was; what reads writes out a record that reads back the same. The placement
// values read back alike once written.
#include "FuzzCheck.h"
#include "ZCRecentSearches.h"
#include "ZCSearchBarPlacement.h"
#include "ZCSearchTextRecord.h"

namespace {

void SearchText(FuzzInput& input) {
    const std::vector<uint8_t> bytes = input.Rest();
    ZCSearchTextRecord record;
    record.text = "untouched";
    if (!ReadSearchTextRecord(bytes.empty() ? nullptr : bytes.data(), bytes.size(), record)) {
        FUZZ_CHECK(!record.hasText && record.text == "untouched");
        return;
    }
    FUZZ_CHECK(bytes.size() >= 4);
    FUZZ_CHECK(record.text.size() <= kZCSearchTextLimit);
    FUZZ_CHECK(record.text.find('\0') == std::string::npos);
    FUZZ_CHECK(record.hasText || record.text.empty());
    const std::string written = WriteSearchTextRecord(record);
    ZCSearchTextRecord again;
    FUZZ_CHECK(ReadSearchTextRecord(written.data(), written.size(), again));
    FUZZ_CHECK(again.hasText == record.hasText && again.text == record.text);
}

void Placement(FuzzInput& input) {
    const int screenWidth = 1 + input.U16();
    ZCSearchBarSettings read;
    DecodeSizeAndZOrder(input.U32(), screenWidth, read);
    DecodeWindowPos(input.U32(), read);
    DecodeDockedState(input.U32(), read);
    FUZZ_CHECK(read.width >= 0 && read.width <= 0xFFFF);
    FUZZ_CHECK(read.left >= 0 && read.top >= 0);
    FUZZ_CHECK(read.snappedEdge == kZCEdgeNone || read.snappedEdge == kZCEdgeTop ||
               read.snappedEdge == kZCEdgeBottom);
    ZCSearchBarSettings again;
    DecodeSizeAndZOrder(EncodeSizeAndZOrder(read), 0x10000, again);
    DecodeWindowPos(EncodeWindowPos(read), again);
    DecodeDockedState(EncodeDockedState(read), again);
    FUZZ_CHECK(again.width == read.width && again.left == read.left && again.top == read.top);
    FUZZ_CHECK(again.alwaysOnTop == read.alwaysOnTop && again.subjectOnly == read.subjectOnly &&
               again.autoSubmit == read.autoSubmit);
    FUZZ_CHECK(again.snappedEdge == read.snappedEdge && again.dockAbove == read.dockAbove &&
               again.shown == read.shown && again.dockingEnabled == read.dockingEnabled &&
               again.resumeSide == read.resumeSide);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    if (input.U8() & 1)
        Placement(input);
    else
        SearchText(input);
    return 0;
}
