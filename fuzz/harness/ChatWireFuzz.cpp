// The chat service's wire format as the simulator and the engine stand-in read it: a byte stream
// cut into frames, in any chunks, and the bodies of the frames they take. A frame is taken only
// with a length of 2 to 8192; a bad length stops the stream for good; any chunking gives the same
// frames; a body that decodes re-encodes to the same bytes.
#include "ChatServiceWire.h"
#include "EngineItem.h"
#include "FuzzCheck.h"

#include <cstring>

using namespace kivsim;

namespace {

std::vector<std::vector<uint8_t>> Frames(FrameAssembler& assembler) {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> body;
    while (assembler.Next(body)) {
        FUZZ_CHECK(body.size() >= 2 && body.size() <= kMaxFrameBody);
        frames.push_back(body);
    }
    return frames;
}

std::vector<uint8_t> BodyOf(const std::vector<uint8_t>& frame) {
    return std::vector<uint8_t>(frame.begin() + 4, frame.end());
}

// What the engine decodes, written again by the simulator's writer.
void CheckEngineItem(const std::vector<uint8_t>& body) {
    EngineItem item;
    item.text = "stale";
    EngineItem::Decoded decoded = EngineItem::Decode(body, item);
    if (decoded != EngineItem::kTaken) {
        FUZZ_CHECK(item.text.empty() && item.bytes.empty());
        return;
    }
    FUZZ_CHECK(item.text.size() <= kMaxText);
    std::vector<uint8_t> again;
    switch (item.kind) {
    case EngineItem::kOk:
        again = WireWriter(kOk).U16(item.answered).Frame();
        break;
    case EngineItem::kErr:
        again = WireWriter(kErr).U16(item.answered).Str(item.text).Frame();
        break;
    case EngineItem::kReport:
        again = WireWriter(kReport)
                    .Str(item.text)
                    .U32(item.reportKind)
                    .U32(item.value)
                    .Blob(item.bytes)
                    .Frame();
        break;
    case EngineItem::kPaused:
        again = WireWriter(kPaused).Str(item.text).U32(item.value).Frame();
        break;
    default:
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(BodyOf(again) == body);
}

void CheckReplies(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> reply;
    if (ReadAuthReply(body, reply))
        FUZZ_CHECK(BodyOf(WireWriter(kAuthReply).Blob(reply).Frame()) == body);
    uint32_t code;
    if (ReadClientState(body, code))
        FUZZ_CHECK(BodyOf(WireWriter(kClientState).U32(code).Frame()) == body);
    uint16_t answered;
    if (ReadOk(body, answered))
        FUZZ_CHECK(BodyOf(WireWriter(kOk).U16(answered).Frame()) == body);
    std::string why;
    if (ReadErr(body, answered, why))
        FUZZ_CHECK(BodyOf(WireWriter(kErr).U16(answered).Str(why).Frame()) == body);
}

// The user fields every JOIN and PUBLISH carry.
void CheckIdentity(const std::vector<uint8_t>& body) {
    WireReader reader = BodyReader(body);
    Identity identity = reader.Ident();
    if (!reader.Ok()) {
        FUZZ_CHECK(identity.nick.empty() && identity.interests[0].category == -1);
        return;
    }
    FUZZ_CHECK(identity.nick.size() <= kMaxText && identity.description.size() <= kMaxText);
    std::vector<uint8_t> again = WireWriter(FrameTypeOf(body)).Ident(identity).Frame();
    size_t used = body.size() - reader.Remaining();
    FUZZ_CHECK(BodyOf(again) == std::vector<uint8_t>(body.begin(), body.begin() + used));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t chunk = input.U8();
    std::vector<uint8_t> stream = input.Rest();

    FrameAssembler whole;
    whole.Feed(stream.data(), stream.size());
    std::vector<std::vector<uint8_t>> frames = Frames(whole);

    // The same bytes in chunks, taking frames as they come.
    FrameAssembler pieces;
    std::vector<std::vector<uint8_t>> chunked;
    size_t step = chunk % 17 + 1;
    for (size_t at = 0; at < stream.size(); at += step) {
        pieces.Feed(stream.data() + at, std::min(step, stream.size() - at));
        for (auto& frame : Frames(pieces))
            chunked.push_back(std::move(frame));
    }
    FUZZ_CHECK(chunked == frames);
    FUZZ_CHECK(pieces.Failed() == whole.Failed());
    // A stream that failed takes no more bytes, so only a sound one keeps all it was fed.
    FUZZ_CHECK(whole.Failed() || pieces.Buffered() == whole.Buffered());

    for (const std::vector<uint8_t>& body : frames) {
        CheckEngineItem(body);
        CheckReplies(body);
        CheckIdentity(body);
    }
    return 0;
}
