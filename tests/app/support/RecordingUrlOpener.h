// A stand-in for the messaging client's opening of addresses: it writes them down and answers as
// told.
#pragma once

#include "ZIUrlOpener.h"

#include <string>
#include <vector>

class RecordingUrlOpener : public ZIUrlOpener {
public:
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return answer;
    }
    bool MailTo(const std::string& address) override {
        mailed.push_back(address);
        return answer;
    }
    std::vector<std::string> opened;
    std::vector<std::string> mailed;
    bool answer = true;
};
