// The interest chooser's scripted answer for tests (environment variable KIVCHOOSER):
// "cancel", "fail", or "<code>[,<keywords>]". Empty: ask the user. Window-free.
#pragma once

#include <cstdint>
#include <string>

struct KivChooserScript {
    enum Kind { Ask, Choose, Cancel, Fail } kind = Ask;
    int16_t code = 0;
    bool replaceKeywords = false;
    std::string keywords;
};

// A text that is none of the forms above answers Fail.
KivChooserScript ParseChooserScript(const std::string& text);
