#include "BCSerializedObject.h"

#include "BCStream.h"

#include <atomic>

namespace {

std::atomic<uint16_t> g_clientVersion{0};
std::atomic<BCSerializedObject::MissingVersionReporter> g_reporter{nullptr};

const char kMissingVersionText[] = "Error : Call BCSerializedObject::SetKivClientVersion\n\t\t"
                                   "before using BCSerializedObject.";

} // namespace

BCSerializedObject::BCSerializedObject() : m_version(g_clientVersion.load()) {}

void BCSerializedObject::SetKivClientVersion(uint16_t version) {
    g_clientVersion = version;
}

uint16_t BCSerializedObject::GetKivClientVersion() {
    return g_clientVersion.load();
}

void BCSerializedObject::SetMissingVersionReporter(MissingVersionReporter reporter) {
    g_reporter = reporter;
}

void BCSerializedObject::Serialize(BCStream& stream, uint32_t mode) {
    if (mode != BCSM_WRITE) {
        m_version = stream.ReadUInt16();
        return;
    }
    uint16_t version = g_clientVersion.load();
    if (version == 0) {
        // Told, then written as version 0 all the same.
        MissingVersionReporter reporter = g_reporter.load();
        (reporter ? reporter : BCReportMissingClientVersion)(kMissingVersionText);
    }
    m_version = version;
    stream.WriteUInt16(version);
}
