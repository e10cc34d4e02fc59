#include "ZCAuthorizerAnswer.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Bytes Success(uint32_t address, uint16_t port) {
    Bytes b;
    b.U16(0).U8(ZAUTH_KIND_SUCCESS).U32(address).U16(port);
    for (int i = 0; i < 256; ++i)
        b.U8(static_cast<uint8_t>(i));
    return b;
}

Bytes Failure(uint16_t claimed, const std::string& text, bool nul) {
    return Bytes().U16(0).U8(ZAUTH_KIND_FAILURE).U16(claimed).Text(text, nul);
}

struct ReplyCase {
    const char* name;
    Bytes bytes;
    ZCAuthorizerAnswerKind kind;
    std::string text; // the failure text
};

const std::string unknown = ZAUTH_UNKNOWN_ERROR_TEXT;

TEST(ZCAuthorizerAnswer, ReadsEachKindOnlyWhenItsBytesArePresent) {
    using K = ZCAuthorizerAnswerKind;
    const ReplyCase cases[] = {
        {"length 0", Bytes(), K::None, ""},
        {"success, 265 bytes", Success(0x7F000001, 7411), K::Success, ""},
        {"success with more bytes", Success(0x7F000001, 7411).Fill(4, 1), K::Success, ""},
        {"success, ticket cut", Success(0x7F000001, 7411).Cut(1), K::Failure, unknown},
        {"success, port cut", Success(0x7F000001, 7411).Cut(257), K::Failure, unknown},
        {"success with address 0", Success(0, 7411), K::Failure, unknown},
        {"failure", Failure(12, "Service down", true), K::Failure, "Service down"},
        {"failure without its NUL", Failure(12, "Service down", false), K::Failure, "Service down"},
        {"failure longer than its length", Failure(7, "Service down", true), K::Failure, "Service"},
        {"failure with a NUL inside", Failure(5, std::string("ab\0de", 5), true), K::Failure, "ab"},
        {"failure with empty text", Failure(0, "", true), K::Failure, ""},
        {"failure text cut", Failure(20, "Service down", true), K::Failure, unknown},
        {"failure length cut", Bytes().U16(0).U8(ZAUTH_KIND_FAILURE).U8(5), K::Failure, unknown},
        {"unknown kind", Bytes().U16(0).U8('X').Fill(300, 0), K::Failure, unknown},
        {"no kind", Bytes().U16(0), K::Failure, unknown},
        {"one byte", Bytes().U8(ZAUTH_KIND_SUCCESS), K::Failure, unknown},
    };
    for (const ReplyCase& c : cases) {
        ZCAuthorizerAnswer answer;
        answer.Parse(c.bytes.Data(), c.bytes.Size());
        EXPECT_EQ(answer.kind, c.kind) << c.name;
        EXPECT_EQ(answer.failureText, c.text) << c.name;
        if (c.kind != K::Success) {
            EXPECT_EQ(answer.address, 0u) << c.name;
            EXPECT_EQ(answer.ticket[1], 0) << c.name << ": no ticket taken";
        }
    }
}

TEST(ZCAuthorizerAnswer, SuccessGivesServerAndTicket) {
    // 127.0.0.1 travels as the bytes 01 00 00 7F.
    Bytes b = Bytes().U16(0xFFFF).U8(ZAUTH_KIND_SUCCESS).U8(1).U8(0).U8(0).U8(0x7F).U16(7411);
    for (int i = 0; i < 256; ++i)
        b.U8(static_cast<uint8_t>(255 - i));
    ZCAuthorizerAnswer answer;
    answer.Parse(b.Data(), b.Size());
    ASSERT_EQ(answer.kind, ZCAuthorizerAnswerKind::Success);
    EXPECT_EQ(answer.address, 0x7F000001u);
    EXPECT_EQ(answer.port, 7411);
    EXPECT_EQ(answer.ticket[0], 255);
    EXPECT_EQ(answer.ticket[255], 0);
}

TEST(ZCAuthorizerAnswer, ANewReplyReplacesTheOldTicket) {
    Bytes success = Success(0x0A000001, 1);
    Bytes failure = Failure(4, "gone", true);
    ZCAuthorizerAnswer answer;
    answer.Parse(success.Data(), success.Size());
    ASSERT_EQ(answer.kind, ZCAuthorizerAnswerKind::Success);
    answer.Parse(failure.Data(), failure.Size());
    EXPECT_EQ(answer.kind, ZCAuthorizerAnswerKind::Failure);
    EXPECT_EQ(answer.failureText, "gone");
    EXPECT_EQ(answer.port, 0);
    for (uint8_t byte : answer.ticket)
        ASSERT_EQ(byte, 0);
}

TEST(ZCAuthorizerAnswer, NullDataIsNothingToDo) {
    ZCAuthorizerAnswer answer;
    answer.Parse(nullptr, 265);
    EXPECT_EQ(answer.kind, ZCAuthorizerAnswerKind::None);
}

} // namespace
