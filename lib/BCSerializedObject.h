// Root of every serializable object of the class library: a version stamp and the process-wide
// client version that writers stamp.
#pragma once

#include <cstdint>

class BCStream;

class BCSerializedObject {
public:
    BCSerializedObject();
    // Writes (BCSM_WRITE) or reads (any other mode) the object; here the version stamp.
    virtual void Serialize(BCStream& stream, uint32_t mode);
    virtual ~BCSerializedObject() = default;
    virtual int32_t ReservedQuery() { return 0; }

    uint16_t GetVersion() const { return m_version; }

    static void SetKivClientVersion(uint16_t version);
    static uint16_t GetKivClientVersion();

    // How a write without a client version is reported (a message box on Windows); tests and
    // headless tools may replace it. Null restores the default.
    using MissingVersionReporter = void (*)(const char* text);
    static void SetMissingVersionReporter(MissingVersionReporter reporter);

private:
    uint16_t m_version;
    int32_t m_reserved = -1;
};

// The platform's way of telling that the client version was never set.
void BCReportMissingClientVersion(const char* text);
