// What the search bar's host tests share: the list they give the bar, and the ids and commands
// of the bar's windows.
#pragma once

#include "SearchHostDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace kivtest {

// Stand-alone tools, a group of three (one of which lacks its homepage and is left out), a
// captioned group, a separator and one more group.
constexpr char kSearchList[] =
    "[websearch]\n"
    "1|Alpha|http://alpha.test/?q=%s|http://alpha.test/|Alpha search\n"
    "1|Beta|http://beta.test/?q=%s|http://beta.test/|Beta search\n"
    "2|Gamma|http://gamma.test/?q=%s|http://gamma.test/|Gamma search\n"
    "2|Gamma One|http://one.test/?q=%s|http://one.test/|First of Gamma\n"
    "2|Gamma Two|http://two.test/?q=%s|http://two.test/|Second of Gamma\n"
    "2|Gamma Three|http://three.test/?q=%s|~|Lacks its homepage\n"
    "3|_Tools|||\n"
    "3|Delta|http://delta.test/?q=%s|http://delta.test/|Delta search\n"
    "4|_|||\n"
    "5|Eps|http://eps.test/?q=%s|http://eps.test/|Eps search\n";

// Items of that list by index, and their menu commands.
enum SearchItem { kAlpha, kBeta, kGamma, kGammaOne, kGammaTwo, kTools, kDelta, kRule, kEps };
constexpr UINT CommandOf(SearchItem item) {
    return 45010 + item;
}

constexpr int kFieldId = 1;
constexpr int kToolComboId = 4;
constexpr int kGroupComboId = 5;
constexpr UINT kCloseCommand = 45220;
constexpr UINT kAboutCommand = 45227;

inline std::string HostLog(const SearchHost& host) {
    std::string text;
    for (const std::string& line : host.Lines())
        text += line + "\n";
    return text;
}

// Starts a host with the options and calls Init; the bar must start. Call with
// ASSERT_NO_FATAL_FAILURE where the test goes on with the bar.
inline void StartBarWith(SearchHost& host, const std::string& options) {
    ASSERT_TRUE(host.Start(options)) << "the host's log:\n" << HostLog(host);
    std::string init;
    ASSERT_TRUE(host.Call("init", "Init -> ", &init));
    ASSERT_EQ(init, "Init -> 1");
}

inline void PostCommand(HWND bar, UINT command) {
    PostMessageA(bar, WM_COMMAND, command, 0);
}

} // namespace kivtest
