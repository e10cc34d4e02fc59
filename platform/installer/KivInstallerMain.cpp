// Writes the description presets into the current user's registry, as the installer would:
// the run command runs it in each prefix a program runs in. 0 when all were written.
#include "KivInstaller.h"

int main() {
    return WriteDescriptionPresets() ? 0 : 1;
}
