// A growable buffer in memory: every record the frames and the main program exchange.
#pragma once

#include "BCStream.h"

class BCMemoryStream : public BCStream {
public:
    explicit BCMemoryStream(int32_t growStep = 0);
    BCMemoryStream(const void* bytes, uint32_t length, int32_t growStep = 0);
    ~BCMemoryStream() override;
    BCMemoryStream(const BCMemoryStream&) = delete;
    BCMemoryStream& operator=(const BCMemoryStream&) = delete;

    void Open(const char* name, uint32_t mode) override {}
    void Close() override;
    bool IsEOF() override { return false; }
    void ReadStdString(std::string& out) override;
    char* ReadStringToBuffer(char* buffer, size_t bufferSize) override;
    char* ReadString() override;
    void Read(void* buffer, uint32_t count) override;
    // The capacity, which may exceed what was written.
    uint32_t GetSize() override { return static_cast<uint32_t>(m_capacity); }
    void Write(const void* buffer, uint32_t count) override;
    bool IsOpen() override { return true; }
    bool Seek(uint32_t position) override;
    uint32_t GetPosition() override { return static_cast<uint32_t>(m_position); }

    // NUL-terminated texts without a length prefix.
    virtual void ReadStdCString(std::string& out);
    virtual char* ReadCString();
    virtual char* ReadCStringToBuffer(char* buffer, size_t bufferSize);
    virtual void WriteStdCString(const std::string& text);
    virtual void WriteCString(const char* text);
    // A new[] copy of the bytes from 0 to the position: how a record built here is taken out.
    virtual char* CopyData();
    virtual bool Skip(uint32_t count);

    const char* GetBuffer() const { return m_buffer; }

private:
    void CheckReadable(uint32_t count) const;
    // Length of the text at the position, without its NUL; refuses a text with no NUL.
    uint32_t CStringLength() const;
    void Grow(uint32_t needed);

    int32_t m_position = 0;
    int32_t m_growStep;
    char* m_buffer = nullptr;
    int32_t m_capacity = 0;
    int32_t m_highWater = 0;
};
