#include "EngineItem.h"

#include "ChatServiceWire.h"

EngineItem::Decoded EngineItem::Decode(const std::vector<uint8_t>& body, EngineItem& item) {
    kivsim::WireReader reader = kivsim::BodyReader(body);
    item = EngineItem();
    switch (kivsim::FrameTypeOf(body)) {
    case kivsim::kOk:
        item.kind = kOk;
        item.answered = reader.U16();
        break;
    case kivsim::kErr:
        item.kind = kErr;
        item.answered = reader.U16();
        item.text = reader.Str();
        break;
    case kivsim::kReport:
        item.kind = kReport;
        item.text = reader.Str();
        item.reportKind = reader.U32();
        item.value = reader.U32();
        item.bytes = reader.Blob(kivsim::kMaxFrameBody);
        break;
    case kivsim::kPaused:
        item.kind = kPaused;
        item.text = reader.Str();
        item.value = reader.U32();
        break;
    default:
        return kUnknownType;
    }
    if (!reader.Ok() || !reader.AtEnd()) {
        item = EngineItem();
        return kMalformed;
    }
    return kTaken;
}
