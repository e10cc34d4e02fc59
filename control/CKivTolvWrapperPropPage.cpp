#include "CKivTolvWrapperPropPage.h"

#include "ZCControlRes.h"

CKivTolvWrapperPropPage::CKivTolvWrapperPropPage()
    : FwPropertyPage(IDD_PROPPAGE, L"General", SIZE{250, 62}) {}
