#include "BCFileStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

class BCFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::string("filestream_") + info->name() + ".bin";
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    void Put(const std::string& bytes)
    {
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    std::string Contents()
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    int CodeOf(void (*action)(BCFileStream&, const char*))
    {
        BCFileStream stream;
        try {
            action(stream, m_path.c_str());
        } catch (const BCException& e) {
            return e.GetCode();
        }
        return -1;
    }

    std::string m_path;
};

TEST_F(BCFileStreamTest, ModesCreateTruncateAppendAndUpdate)
{
    Put("old contents");
    {
        BCFileStream stream;
        stream.Open(m_path.c_str(), BCSM_WRITE);
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_STREQ(stream.GetPath(), m_path.c_str());
        stream.WriteUInt32(0x64636261);
    }
    EXPECT_EQ(Contents(), "abcd");
    {
        BCFileStream stream;
        stream.Open(m_path.c_str(), BCSM_APPEND);
        stream.WriteString("e");
    }
    EXPECT_EQ(Contents(), std::string("abcd\2\0e\0", 8));
    {
        BCFileStream stream;
        stream.Open(m_path.c_str(), 0); // any other mode: update an existing file
        stream.WriteUInt8('X');
        EXPECT_EQ(stream.GetSize(), 8u);
        EXPECT_EQ(stream.GetPosition(), 1u);
    }
    EXPECT_EQ(Contents(), std::string("Xbcd\2\0e\0", 8));
    {
        BCFileStream stream;
        stream.Open(m_path.c_str(), BCSM_READ);
        EXPECT_EQ(stream.ReadUInt32(), 0x64636258u);
        std::string text;
        stream.ReadStdString(text);
        EXPECT_EQ(text, "e");
        EXPECT_FALSE(stream.IsEOF());
        EXPECT_THROW(stream.ReadUInt8(), BCException);
        EXPECT_TRUE(stream.IsEOF());
        stream.Close();
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.GetSize(), 0u);
    }
}

TEST_F(BCFileStreamTest, StringsRoundTrip)
{
    {
        BCFileStream stream;
        stream.Open(m_path.c_str(), BCSM_WRITE);
        stream.WriteString("abc");
        stream.WriteString(nullptr);
        stream.WriteString("");
        stream.WriteStdString("");
        stream.WriteStdString("xyz");
    }
    EXPECT_EQ(Contents(), std::string("\4\0abc\0\0\0\1\0\0\0\0\4\0xyz\0", 19));
    BCFileStream stream;
    stream.Open(m_path.c_str(), BCSM_READ);
    std::unique_ptr<char[]> abc(stream.ReadString());
    EXPECT_STREQ(abc.get(), "abc");
    EXPECT_EQ(stream.ReadString(), nullptr);
    std::unique_ptr<char[]> empty(stream.ReadString());
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty.get(), "");
    char buffer[4];
    EXPECT_STREQ(stream.ReadStringToBuffer(buffer, sizeof buffer), "");
    EXPECT_STREQ(stream.ReadStringToBuffer(buffer, sizeof buffer), "xyz");
}

TEST_F(BCFileStreamTest, FailuresThrowCodeOne)
{
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) { s.Open(p, BCSM_READ); }), 1)
        << "missing file";
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) { s.Open(p, 0); }), 1)
        << "missing file for update";
    Put("ab");
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) {
                  s.Open(p, BCSM_READ);
                  s.ReadUInt32();
              }),
              1)
        << "short read";
    Put(std::string("\x09\0ab", 4));
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) {
                  s.Open(p, BCSM_READ);
                  delete[] s.ReadString();
              }),
              1)
        << "short string";
    Put(std::string("\xFF\xFF" "abcd", 6));
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) {
                  s.Open(p, BCSM_READ);
                  std::string t;
                  s.ReadStdString(t);
              }),
              1)
        << "negative length";
    Put(std::string("\x06\0abcde\0", 8));
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char* p) {
                  s.Open(p, BCSM_READ);
                  char small[4];
                  s.ReadStringToBuffer(small, sizeof small);
              }),
              1)
        << "text longer than buffer";
    EXPECT_EQ(CodeOf([](BCFileStream& s, const char*) { s.WriteUInt8(1); }), 1)
        << "write while closed";
}

} // namespace
