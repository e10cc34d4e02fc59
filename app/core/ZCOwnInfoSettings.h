// The user's own identity between the frames' records and the settings.
#pragma once

#include "ZCHubRecords.h"
#include "ZCIdentity.h"

class BCPropertyContainer;

// Writes what a frame handed over (ZCD_OWN_INFO) into "StartStatus", "Description",
// "LoginWithKivNumber", "NickName", the four "InterestCategory" and "InterestText" elements and
// "DontShowWhereWent".
void StoreOwnInfo(BCPropertyContainer& settings, const ZCOwnInfo& info);

// The identity published in the rooms once the user changed it: the texts as stored (an empty one
// is "No Description"), and a category whose lowest byte is 0 is an empty slot.
ZCIdentity PublishedIdentity(BCPropertyContainer& settings);
