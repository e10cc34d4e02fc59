// Texts that other windows pass to the hub by pointer. Only the program's own
// senders may pass one, but any process on the desktop can send the hub a number that claims
// to be a pointer: a text is read only from committed, readable memory of this process, and
// never further than that memory or the given length goes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// The NUL-terminated text at pointer, of at most maxChars characters; false when the pointer
// is null, the memory cannot be read, or no NUL comes within maxChars.
bool ReadMessageText(const void* pointer, size_t maxChars, std::string& text);

// False while the window procedure handles a message that another thread or process sent. A
// posted message also answers true: the hub takes no text-carrying message from its queue.
bool IsOwnThreadSend();
