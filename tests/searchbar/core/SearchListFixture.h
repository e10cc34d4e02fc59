// A "websearch" list and a selection store in memory, for the list's rules without a list server
// or registry.
#pragma once

#include "ZCSearchEngine.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FakeTool {
    std::optional<int32_t> group;
    std::string name;
    std::optional<std::string> homepage = std::string("http://home.test/");
    std::string url = "http://search.test/?q=%s";
    std::string description = "A tool";
};

class FakeSource : public ZISearchEngineSource {
public:
    FakeSource() = default;
    explicit FakeSource(std::vector<FakeTool> tools) : tools(std::move(tools)) {}

    bool Open() override { return available; }
    int32_t Count() override { return count ? *count : static_cast<int32_t>(tools.size()); }
    bool ReadGroup(int32_t index, int32_t& group) override {
        if (index < 0 || index >= static_cast<int32_t>(tools.size()) || !tools[index].group)
            return false;
        group = *tools[index].group;
        return true;
    }
    bool ReadText(int32_t index, const char* field, size_t maxLength, std::string& text) override {
        if (index < 0 || index >= static_cast<int32_t>(tools.size()))
            return false;
        const FakeTool& tool = tools[index];
        const std::string f = field;
        std::optional<std::string> value = f == "name"          ? std::optional(tool.name)
                                           : f == "url"         ? std::optional(tool.url)
                                           : f == "homepage"    ? tool.homepage
                                           : f == "description" ? std::optional(tool.description)
                                                                : std::nullopt;
        if (!value || value->size() > maxLength)
            return false;
        text = *value;
        return true;
    }
    void Close() override { ++closed; }

    std::vector<FakeTool> tools;
    bool available = true;
    std::optional<int32_t> count;
    int closed = 0;
};

class FakeStore : public ZISearchSelectionStore {
public:
    bool Read(const std::string& group, std::string& tool) override {
        auto found = values.find(group);
        if (found == values.end())
            return false;
        tool = found->second;
        return true;
    }
    void Replace(const std::vector<std::pair<std::string, std::string>>& selections) override {
        values.clear();
        values.insert(selections.begin(), selections.end());
        ++replaced;
    }

    std::map<std::string, std::string> values;
    int replaced = 0;
};

// The list of the menu cases: stand-alone tools, a group, a captioned group, a separator and
// one more group.
inline std::vector<FakeTool> MenuCaseTools() {
    return {{1, "Alpha"},  {1, "Beta"},  {2, "Gamma"}, {2, "Gamma One"}, {2, "Gamma Two"},
            {3, "_Tools"}, {3, "Delta"}, {4, "_"},     {5, "Eps"}};
}

// The index of the item with the name, or -1.
inline int32_t IndexOf(const ZCSearchEngineList& list, const std::string& name) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.Item(i).Name() == name)
            return i;
    }
    return -1;
}
