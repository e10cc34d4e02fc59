// The application profile: short texts by section and entry that a program keeps between runs,
// in the registry under HKEY_CURRENT_USER\<root>\<section>, value <entry>. The root is the
// program's to choose (FwSetProfileRoot); until it does, "Software\<executable's file title>".
#pragma once

#include <string>

namespace fw {

void FwSetProfileRoot(const std::string& root);
std::string FwProfileRoot();
bool FwWriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& value);
// The stored text, or the fallback when there is none.
std::string FwGetProfileString(const std::string& section, const std::string& entry,
                               const std::string& fallback = std::string());

} // namespace fw
