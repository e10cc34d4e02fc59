// The control's property page: dialog 1502, captioned "General", with nothing to set. A
// container that asks for the control's pages gets it; the main program never does.
#pragma once

#include "FwPropertyPage.h"

class CKivTolvWrapperPropPage : public fw::FwPropertyPage {
public:
    CKivTolvWrapperPropPage();
};
