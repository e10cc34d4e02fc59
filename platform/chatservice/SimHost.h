// What the simulator core needs of its surroundings: the sockets, the log, a clock and a random
// source. The console program implements it over Winsock; tests implement it in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kivsim {

using ConnId = uint32_t;
// A frame's bytes, queued for each member it goes to without a copy of its own.
using SharedFrame = std::shared_ptr<const std::vector<uint8_t>>;

class SimHost {
public:
    virtual ~SimHost() = default;
    // Wraps a frame to be queued for any number of connections.
    virtual SharedFrame Share(std::vector<uint8_t> bytes) {
        return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    }
    virtual void Send(ConnId conn, const SharedFrame& frame) = 0;
    void Send(ConnId conn, const std::vector<uint8_t>& bytes) { Send(conn, Share(bytes)); }
    // False when log lines go nowhere, so that none need be made.
    virtual bool Logging() const { return true; }
    // Sends what was queued for the connection, then closes it; the core has already forgotten it.
    virtual void Close(ConnId conn) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual uint64_t NowMs() = 0;
    // The machine's performance counter in milliseconds, which every process reads alike; 0
    // where there is none.
    virtual double CounterMs() { return 0; }
    // Fills out from a cryptographic random source; false when it fails.
    virtual bool Random(uint8_t* out, size_t length) = 0;
    // Bytes queued for the connections and not yet handed to their sockets.
    virtual size_t Unsent() const { return 0; }
    // Bytes handed to the connection's socket since it was accepted.
    virtual uint64_t Handed(ConnId) const { return 0; }
    // The admin asked the simulator to end.
    virtual void Quit() = 0;
    // The admin asked the simulator to fail: every connection is cut at once, with nothing more
    // sent, and the program ends.
    virtual void Crash() = 0;
};

} // namespace kivsim
