// The search field's rules without a window: the texts the bar shows about it (the launch ticker,
// the tooltips), the address that Ctrl+GO makes of its text, and the arrow keys' walk through
// its list of recent searches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The ticker's text is cut to this many characters, whatever the tool's name.
constexpr size_t kZCTickerTextLimit = 511;
// The options button animates for this many ticks of the bar's timer after a launch.
constexpr int kZCOptionsAnimationTicks = 56;

// The format (one of the bar's own texts) with each "%s" replaced by the next argument (the
// empty text once they run out), cut to limit characters. The arguments are never read as a
// format.
std::string FormatBarText(const std::string& format, const std::vector<std::string>& args,
                          size_t limit);

// A tooltip that names the current tool: "tip [tool]", or the tip alone without a tool.
std::string TipNamingTool(const std::string& tip, const std::string& toolName);

// What Ctrl+GO opens for a text (up to the field's limit of it): "http://www." text ".com".
std::string AddressOfText(const std::string& text);

// The list entry an arrow key moves to from the one last reached (-1: none, or one past the
// list): Up to the previous (from the first to the last), Down to the next (from the last to the
// first). -1 for an empty list, which refuses the key.
int ArrowStep(int last, int count, bool up);

// The status ticker that stands in the field while a search is launched: the text shown from a
// position that moves on one character per tick.
class ZCSearchTicker {
public:
    void Start(const std::string& text);
    void Stop();
    bool Running() const { return m_running; }
    // One tick: true with the text to show now; false once the text is used up, and the ticker
    // has stopped.
    bool Tick(std::string& shown);

private:
    std::string m_text;
    size_t m_position = 0;
    bool m_running = false;
};
