// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/pulselibrary.h"

#include <dlfcn.h>

// Opens libpulse and fills the function table by name, each pointer cast to the type its member
// has.
bool PulseLibrary::load()
{
    void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return false;
    }
    // Turns false at the first missing function and stays so, while the remaining ones are still
    // looked up.
    bool complete = true;
#define ZWIRBEL_PULSE_RESOLVE(name)                                                                \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name));                                \
    complete = complete && name;
    ZWIRBEL_PULSE_FUNCTIONS(ZWIRBEL_PULSE_RESOLVE)
#undef ZWIRBEL_PULSE_RESOLVE
    return complete;
}

PulseLibrary& PulseLibrary::instance()
{
    static PulseLibrary library;
    return library;
}
