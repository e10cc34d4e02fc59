// Who opens an address outside the program's browsers, or a mail to one: the messaging client
// (ZAPI_OPEN_URL, ZAPI_MAIL_TO). The program's client binding implements it; tests put a
// recorder here.
#pragma once

#include <string>

class ZIUrlOpener {
public:
    // True when the client took the address.
    virtual bool OpenUrl(const std::string& address) = 0;
    virtual bool MailTo(const std::string& address) = 0;

protected:
    ~ZIUrlOpener() = default;
};
