// What the chat engine is told about the user: nickname, description and four interests, made
// from the settings.
#pragma once

#include <cstdint>
#include <string>

class BCPropertyContainer;

// The text of an interest that has none.
constexpr char kZCNoDescription[] = "No Description";

struct ZCInterestSlot {
    int16_t category = -1; // the interest code, -1 for an empty slot
    std::string text;
};

struct ZCIdentity {
    std::string nickname;
    std::string description;
    ZCInterestSlot interests[4];
};

// From "NickName", "Description", "InterestCategory"[i] (0 is an empty slot) and
// "InterestText"[i] without trailing blanks ("No Description" when empty or without category).
ZCIdentity PrepareIdentity(BCPropertyContainer& settings);

// Joins the texts of slots with the same category into the first of them, which then holds
// "text, later text" (at most 255 characters); the later slots become empty.
void MergeInterestDescriptions(ZCIdentity& identity);
