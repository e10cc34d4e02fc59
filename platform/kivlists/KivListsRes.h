// Resources of KivLists.dll.
#pragma once

#define IDD_CHOOSER 100
#define IDC_CHOOSER_CATEGORY 1001
#define IDC_CHOOSER_KEYWORDS 1002
