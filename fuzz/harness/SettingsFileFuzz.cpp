// The settings file: the preference store's form, read from memory and from a file. Both read
// the same bytes the same way; what they read writes out a form that reads back whole and writes
// out the same bytes again; a refusal is BCException (1) and leaves a store that still writes.
#include "BCFileStream.h"
#include "BCPreferenceSchema.h"
#include "BCPreferenceStore.h"
#include "SettingsForm.h"
#include "ZCSettingsFile.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const std::string& FilePath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder ? folder : "/tmp") + "/kivfuzz-settings-" +
               std::to_string(getpid()) + ".dat";
    }();
    return path;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the program starts: the install folder, then the schemas' default hooks.
    ReadInstallDir("C:\\Kiv Tolv");
    ThePreferenceSchema().InitDefaults();
    std::atexit([] { std::remove(FilePath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    BCPreferenceStore store;
    bool whole = ReadForm(store, bytes);
    CheckSchemaTypes(store.GetPreferences());
    CheckSchemaTypes(*store.LockWhisperSet());
    store.UnlockWhisperSet(0);

    std::vector<uint8_t> form = WrittenForm(store);
    BCPreferenceStore again;
    FUZZ_CHECK(ReadForm(again, form));
    FUZZ_CHECK(WrittenForm(again) == form);

    // The file reads as memory does. A memory stream shorter than 4 bytes reads zeros past its
    // end up to its capacity of 4; no settings file is that short.
    if (size >= 4 && WriteFile(FilePath(), data, size)) {
        BCPreferenceStore fromFile;
        FUZZ_CHECK(LoadStore(fromFile, FilePath()) == whole);
        FUZZ_CHECK(WrittenForm(fromFile) == form);
    }
    return 0;
}
