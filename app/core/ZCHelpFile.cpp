#include "ZCHelpFile.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

std::string HelpFilePath(BCPropertyContainer& settings) {
    const char* folder = settings.GetOwnProperty("KivTolvPath")->GetString();
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + "Help\\Tolv.hlp";
}
