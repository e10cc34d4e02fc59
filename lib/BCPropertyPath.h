// Settings paths: names joined with "." and decimal element indices in brackets, as in
// Sound[0].SchemeName or InterestText[2].
#pragma once

class BCPropertyContainer;
class BCPropertyValue;

// The value the path names (null for an empty path). Unknown names, a "]" before any name and a
// negative or oversized index throw BCExceptionPropertyDoesNotExist; a name after a value that
// is no set throws BCExceptionPropertyNotPropertySet.
BCPropertyValue* FindPropertyByPath(BCPropertyContainer& container, const char* path);
// The same for a path from another module, which may only name what is there: an index at or
// past the end of a vector throws BCExceptionPropertyDoesNotExist instead of growing it.
BCPropertyValue* FindExistingPropertyByPath(BCPropertyContainer& container, const char* path);
