// The COM interface pointer that IUnknown-typed settings hold. The native build has no COM: it
// gets a declaration with the same three slots, enough to hold and count references.
#pragma once

#ifdef _WIN32
#include <unknwn.h>
#else
#include <cstdint>

struct IUnknown {
    virtual long QueryInterface(const void* iid, void** object) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    ~IUnknown() = default;
};
#endif
