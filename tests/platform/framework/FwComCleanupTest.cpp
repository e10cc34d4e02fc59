#include "FwComRegistry.h"
#include "FwTestControlIds.h"

#include <gtest/gtest.h>

namespace {

// Runs after the container tests: unregistering leaves none of the control's keys.
TEST(FwComUnregistration, LeavesNoKeys) {
    HMODULE module = LoadLibraryA("kivfw_testctl.dll");
    ASSERT_NE(module, nullptr);
    auto unregister = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllUnregisterServer")));
    ASSERT_NE(unregister, nullptr);
    EXPECT_EQ(unregister(), S_OK);
    const std::string keys[] = {
        "CLSID\\" + fw::FwGuidText(kTestControlClsid),
        "CLSID\\" + fw::FwGuidText(kTestPageClsid),
        kTestControlProgId,
        kTestPageProgId,
        "TypeLib\\" + fw::FwGuidText(kTestLibid),
    };
    for (const std::string& key : keys)
        EXPECT_FALSE(fwtest::KeyExists(key)) << key;
    EXPECT_EQ(unregister(), SELFREG_E_TYPELIB) << "nothing left to unregister";
    FreeLibrary(module);
}

} // namespace
