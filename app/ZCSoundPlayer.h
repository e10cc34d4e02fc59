// Where the program's event sounds go: the system's player, or a test's recorder.
#pragma once

#include <string>

class ZISoundPlayer {
public:
    virtual ~ZISoundPlayer() = default;
    // Starts the file and returns at once; a missing file is the system's to handle.
    virtual void Play(const std::string& file) = 0;
};

// PlaySound of the file, asynchronously.
class ZCSystemSoundPlayer : public ZISoundPlayer {
public:
    void Play(const std::string& file) override;
};
