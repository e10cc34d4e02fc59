// Resource ids of the browser stand-in.
#pragma once

#define IDI_BROWSER 1       // the program's first icon, also the frame class icon
#define IDI_BROWSER_OTHER 2 // the class icon with --icon other
