// A file read and written through the C library: the settings file.
#pragma once

#include "BCStream.h"

#include <cstdio>

class BCFileStream : public BCStream {
public:
    BCFileStream() = default;
    ~BCFileStream() override;
    BCFileStream(const BCFileStream&) = delete;
    BCFileStream& operator=(const BCFileStream&) = delete;

    // BCSM_READ reads, BCSM_WRITE creates or truncates, BCSM_APPEND appends; any other mode
    // opens an existing file for reading and writing.
    void Open(const char* path, uint32_t mode) override;
    void Close() override;
    bool IsEOF() override;
    void ReadStdString(std::string& out) override;
    char* ReadStringToBuffer(char* buffer, size_t bufferSize) override;
    char* ReadString() override;
    void Read(void* buffer, uint32_t count) override;
    uint32_t GetSize() override;
    void Write(const void* buffer, uint32_t count) override;
    bool IsOpen() override { return m_file != nullptr; }
    bool Seek(uint32_t position) override;
    uint32_t GetPosition() override;

    const char* GetPath() const { return m_path; }

private:
    // Reads a stored string into a new[] block of length + 1 bytes, terminated; null for 0.
    char* ReadStringBlock(int32_t* lengthOut);

    FILE* m_file = nullptr;
    char* m_path = nullptr;
};
