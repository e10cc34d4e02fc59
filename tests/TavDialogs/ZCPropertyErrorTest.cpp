#include "ZCPropertyError.h"

#include "BCException.h"
#include "ZCPropertyErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What ThrowPropertyError threw: its kind, the name it carries and its message.
struct Thrown {
    std::string kind = "nothing";
    std::string name;
    std::string message;
};

Thrown ThrownFor(int32_t result, const std::string& path) {
    Thrown t;
    try {
        ThrowPropertyError(result, path);
    } catch (const BCExceptionPropertyDoesNotExist& e) {
        t = {"DoesNotExist", e.GetName(), ""};
    } catch (const BCExceptionPropertyOutOfRange& e) {
        t = {"OutOfRange", e.GetName(), ""};
    } catch (const BCExceptionPropertyNotVector& e) {
        t = {"NotVector", e.GetName(), ""};
    } catch (const BCExceptionPropertyTypeMismatch& e) {
        t = {"TypeMismatch", e.GetName(), e.GetMessageText()};
    } catch (const BCExceptionProperty& e) {
        t = {"Property", e.GetName(), ""};
    }
    return t;
}

TEST(ZCPropertyError, EachFailureHasItsException) {
    const struct {
        int32_t result;
        const char* kind;
        const char* message;
    } cases[] = {
        {0, "nothing", ""},
        {1, "nothing", ""}, // S_FALSE is a success
        {ZE_PROPERTY_DOES_NOT_EXIST, "DoesNotExist", ""},
        {ZE_PROPERTY_OUT_OF_RANGE, "OutOfRange", ""},
        {ZE_PROPERTY_NOT_VECTOR, "NotVector", ""},
        {ZE_PROPERTY_BAD_TYPE, "TypeMismatch", "type mismatch"},
        {ZE_PROPERTY_NOT_WRITABLE, "Property", ""},
        {static_cast<int32_t>(0x8000FFFF), "Property", ""},
        {static_cast<int32_t>(0x80004003), "Property", ""},
    };
    for (const auto& c : cases) {
        Thrown t = ThrownFor(c.result, "Sound[0].GetChat");
        EXPECT_EQ(t.kind, c.kind) << std::hex << c.result;
        EXPECT_EQ(t.message, c.message) << std::hex << c.result;
        if (t.kind != "nothing") {
            EXPECT_EQ(t.name, "Sound[0].GetChat") << std::hex << c.result;
        }
    }
}

} // namespace
