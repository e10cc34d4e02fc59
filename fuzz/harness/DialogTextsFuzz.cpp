// The texts the Preferences and the dialog framework read from outside: stored hot keys and
// numbers (any program of the user can write the settings), the messaging client's folder from
// the registry (bytes not always ended by a NUL), what the user types into fields, list cells
// shortened to a width, and the settings face's failure codes. A hot key shows a text exactly
// when it makes one, and a key taken from the keyboard shows what its value shows; a number is
// taken only whole and within its range; the sound folder is the value up to its NUL and fits
// its buffer; every copy into a buffer stays inside it, terminated; a failure code throws the
// class library's exception with the path as its name. A settings path the dialogs hand the
// settings face names what is there or throws the class library's property exception, and
// never adds an element to the settings.
#include "BCException.h"
#include "BCFieldUtil.h"
#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "BCTextFit.h"
#include "FuzzCheck.h"
#include "SettingsForm.h"
#include "ZCHotKeyText.h"
#include "ZCNumberText.h"
#include "ZCPropertyError.h"
#include "ZCPropertyErrors.h"
#include "ZCSoundFolder.h"

#include <cstring>
#include <memory>

namespace {

void HotKeys(FuzzInput& input) {
    const uint32_t stored = input.U32();
    ZCHotKeyField field;
    SetHotKeyValue(field, stored);
    FUZZ_CHECK(field.text == HotKeyText(stored));
    FUZZ_CHECK(field.captured == !field.text.empty());
    FUZZ_CHECK(field.value == (field.captured ? stored : 0));
    const std::string modifiers = HotKeyModifierText(stored);
    FUZZ_CHECK(field.text.empty() || field.text.compare(0, modifiers.size(), modifiers) == 0);

    const uint32_t key = input.U32(), held = input.U32();
    ZCHotKeyField typed;
    typed.value = 77;
    CaptureHotKey(typed, key, held);
    if (HotKeyModifierText(held).empty()) {
        FUZZ_CHECK(typed.text.empty() && typed.value == 0 && !typed.captured);
    } else if (VirtualKeyName(key).empty()) {
        FUZZ_CHECK(!typed.captured && typed.value == 77 && typed.text == HotKeyModifierText(held));
    } else {
        FUZZ_CHECK(typed.captured && typed.value == PackHotKey(key & 0xFF, held));
        FUZZ_CHECK(typed.text == HotKeyText(typed.value));
    }
}

void Numbers(FuzzInput& input) {
    const int32_t min = static_cast<int32_t>(input.U32()) >> (input.U8() % 32);
    const int32_t max = static_cast<int32_t>(input.U32()) >> (input.U8() % 32);
    const int32_t delta = static_cast<int8_t>(input.U8());
    const std::string text = input.Text(24);
    // The reference: digits only, their value within the range.
    bool digits = !text.empty();
    long double value = 0;
    for (char c : text) {
        digits = digits && c >= '0' && c <= '9';
        value = value * 10 + (c - '0');
    }
    const bool expected = digits && value >= min && value <= max;
    int32_t number = -7;
    FUZZ_CHECK(NumberInRange(text, min, max, &number) == expected);
    FUZZ_CHECK(expected ? static_cast<long double>(number) == value : number == -7);
    int32_t stepped = -7;
    FUZZ_CHECK(SteppedNumber(text, delta, min, max, &stepped) == expected);
    if (expected)
        FUZZ_CHECK(stepped >= min && stepped <= max &&
                   (stepped == min || stepped == max ||
                    static_cast<int64_t>(stepped) == static_cast<int64_t>(number) - delta));
}

void SoundFolder(FuzzInput& input) {
    const std::vector<uint8_t> bytes = input.Rest();
    std::unique_ptr<char[]> exact(new char[bytes.size() + 1]);
    if (!bytes.empty())
        std::memcpy(exact.get(), bytes.data(), bytes.size());
    const std::string folder = SoundFolderFromClientPath(exact.get(), bytes.size());
    const void* nul = std::memchr(exact.get(), 0, bytes.size());
    const size_t length =
        nul ? static_cast<size_t>(static_cast<const char*>(nul) - exact.get()) : bytes.size();
    const std::string tail = "\\KivTolv\\Sounds";
    if (length == 0 || length + tail.size() > ZC_MAX_SOUND_FOLDER) {
        FUZZ_CHECK(folder.empty());
        return;
    }
    FUZZ_CHECK(folder == std::string(exact.get(), length) + tail);
    FUZZ_CHECK(SoundFolderFromClientPath(nullptr, bytes.size()).empty());
}

// A buffer with guard bytes on both sides, so that a write outside is seen even where the
// sanitizer cannot tell.
class Guarded {
public:
    explicit Guarded(size_t size) : m_size(size), m_bytes(new char[size + 16]) {
        std::memset(m_bytes.get(), 0x5C, size + 16);
    }
    char* Get() { return m_bytes.get() + 8; }
    size_t Size() const { return m_size; }
    bool Intact() const {
        for (size_t i = 0; i < 8; ++i)
            if (m_bytes[i] != 0x5C || m_bytes[m_size + 8 + i] != 0x5C)
                return false;
        return true;
    }
    bool Terminated() const { return m_size > 0 && std::memchr(m_bytes.get() + 8, 0, m_size); }

private:
    size_t m_size;
    std::unique_ptr<char[]> m_bytes;
};

void Fields(FuzzInput& input) {
    const size_t size = input.U8() % 40;
    const std::string a = input.Text(60), b = input.Text(8), c = input.Text(30);
    const char* text = a.c_str();
    const char delimiter = static_cast<char>(input.U8());
    {
        Guarded out(size);
        const size_t length = CopyUntilChar(text, out.Get(), delimiter, size);
        FUZZ_CHECK(out.Intact() && (size == 0 || out.Terminated()));
        FUZZ_CHECK(length <= std::strlen(text));
        if (size)
            FUZZ_CHECK(std::strlen(out.Get()) == std::min(length, size - 1) &&
                       std::strncmp(out.Get(), text, std::strlen(out.Get())) == 0);
    }
    {
        Guarded out(size);
        const bool fits = ReplaceFirst(text, b.c_str(), c.c_str(), out.Get(), size);
        FUZZ_CHECK(out.Intact() && (size == 0 || out.Terminated()));
        if (!fits && size)
            FUZZ_CHECK(out.Get()[0] == 0);
    }
    {
        Guarded out(size);
        const int found = TextAfterPattern(text, b.c_str(), out.Get(), size);
        FUZZ_CHECK(out.Intact() && (size == 0 || out.Terminated()));
        FUZZ_CHECK(found == (std::strstr(text, b.c_str()) ? 1 : 0));
    }
    for (bool sanitize : {false, true}) {
        Guarded out(size);
        const bool fits = sanitize ? SanitizeFileName(text, out.Get(), size)
                                   : StripHyphens(text, out.Get(), size);
        FUZZ_CHECK(out.Intact() && (size == 0 || out.Terminated()));
        if (fits && sanitize)
            FUZZ_CHECK(std::strlen(out.Get()) == std::strlen(text) &&
                       FileNameProblem(out.Get()) != BCFieldProblem::FileNameCharacter);
        if (fits && !sanitize)
            FUZZ_CHECK(std::strchr(out.Get(), '-') == nullptr);
        if (!fits && size)
            FUZZ_CHECK(out.Get()[0] == 0);
    }
    {
        Guarded out(size);
        uint8_t* buffer = reinterpret_cast<uint8_t*>(out.Get());
        size_t offset = input.U8() % 48;
        const size_t start = offset;
        const bool packed = PackInt32(buffer, size, static_cast<int32_t>(input.U32()), &offset);
        FUZZ_CHECK(offset == (packed ? start + 4 : start));
        const bool text2 = PackText(buffer, size, text, &offset);
        FUZZ_CHECK(!text2 || offset <= size);
        FUZZ_CHECK(out.Intact());
    }
    const BCFieldProblem problems[] = {FileNameProblem(text), FieldCharsProblem(text, input.Bool()),
                                       PhoneProblem(text, delimiter, input.U8() % 3)};
    for (BCFieldProblem problem : problems) {
        const std::string message = FieldProblemText(problem, b.c_str());
        FUZZ_CHECK(message.empty() == (problem == BCFieldProblem::None));
    }
    const int mail = LooksLikeMailAddress(text);
    FUZZ_CHECK(mail == 0 || (mail == 1 && std::strchr(text, '@') && !std::strchr(text, ' ')));
    FUZZ_CHECK(StrCmpPlain(text, text) == 0 && StrICmpNullSafe(text, text) == 0);
    FUZZ_CHECK((StrICmpNullSafe(text, b.c_str()) < 0) == (StrICmpNullSafe(b.c_str(), text) > 0));
    const std::string entry = FormatLogEntry(b.c_str(), text);
    FUZZ_CHECK(entry.size() == 24 + 4 + std::strlen(text) + 1);
}

void Fit(FuzzInput& input) {
    const size_t bufferSize = 1 + input.U8() % 64;
    const int width = static_cast<int16_t>(input.U16());
    const int perChar = 1 + input.U8() % 12;
    const std::string text = input.Text(bufferSize - 1);
    Guarded buffer(bufferSize);
    std::memcpy(buffer.Get(), text.c_str(), text.size() + 1);
    const std::string before(buffer.Get());
    // Each character as wide as its value says, so that widths grow with the length.
    auto measure = [perChar](const char* chars, size_t length) {
        int total = 0;
        for (size_t i = 0; i < length; ++i)
            total += perChar + static_cast<unsigned char>(chars[i]) % 3;
        return total;
    };
    const bool shortened = BCFitTextToWidth(buffer.Get(), bufferSize, width, measure);
    FUZZ_CHECK(buffer.Intact() && buffer.Terminated());
    const std::string after(buffer.Get());
    if (!shortened) {
        FUZZ_CHECK(after == before);
        return;
    }
    FUZZ_CHECK(after.size() >= 4 && after.compare(after.size() - 3, 3, "...") == 0);
    FUZZ_CHECK(before.compare(0, after.size() - 3, after, 0, after.size() - 3) == 0);
    FUZZ_CHECK(measure(after.c_str(), after.size()) <= width - 4);
}

void PropertyError(FuzzInput& input) {
    const int32_t result = static_cast<int32_t>(input.U32());
    const std::string path = input.Text();
    try {
        ThrowPropertyError(result, path);
        FUZZ_CHECK(result >= 0);
    } catch (const BCExceptionProperty& error) {
        FUZZ_CHECK(result < 0 && error.GetCode() == BCE_PROPERTY && error.GetName() == path);
    }
}

// The settings face resolves the dialogs' paths against the live settings.
void SettingsPath(FuzzInput& input) {
    static BCPreferenceStore store;
    static const std::vector<uint8_t> pristine = WrittenForm(store);
    const std::vector<uint8_t> bytes = input.Rest();
    const std::string path(bytes.begin(), bytes.end());
    BCPropertySetCollection& settings = store.GetCollection();
    try {
        BCPropertyValue* value = FindExistingPropertyByPath(settings, path.c_str());
        // Nothing only for a path of no name at all.
        FUZZ_CHECK(value || std::strspn(path.c_str(), ".[") == std::strlen(path.c_str()));
    } catch (const BCExceptionProperty&) {
    }
    FUZZ_CHECK(WrittenForm(store) == pristine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    switch (input.U8() % 7) {
    case 0:
        HotKeys(input);
        break;
    case 1:
        Numbers(input);
        break;
    case 2:
        SoundFolder(input);
        break;
    case 3:
        Fields(input);
        break;
    case 4:
        Fit(input);
        break;
    case 5:
        SettingsPath(input);
        break;
    default:
        PropertyError(input);
        break;
    }
    return 0;
}
