// The search tools that the messaging client's "websearch" list offers the bar: loaded, ordered
// and grouped, with the current group and tool and the tool last chosen in each group.
// Window-free: the list server and the registry come in through the two interfaces below.
#pragma once

#include "BCSerializedObject.h"
#include "BCVector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Longest texts an item may have; an item with a longer one is refused like an item that lacks
// a field. Names are shown and used as registry value names, addresses are handed to the host.
constexpr size_t kZCMaxToolNameLength = 255;
constexpr size_t kZCMaxToolAddressLength = 2083;
constexpr size_t kZCMaxToolDescriptionLength = 1023;
// At most this many items are read from a list, whatever count it claims.
constexpr int32_t kZCMaxSearchEngines = 4096;
// A stored tool name is read into this many bytes, its NUL included.
constexpr size_t kZCSelectionTextSize = 260;

constexpr char kZCSelectToolCaption[] = "Select Search Tool";

// The list as its server hands it out.
class ZISearchEngineSource {
public:
    virtual ~ZISearchEngineSource() = default;
    // False when the server or its "websearch" list cannot be had.
    virtual bool Open() = 0;
    virtual int32_t Count() = 0;
    virtual bool ReadGroup(int32_t index, int32_t& group) = 0;
    // False when the item lacks the field or its text is longer than maxLength.
    virtual bool ReadText(int32_t index, const char* field, size_t maxLength,
                          std::string& text) = 0;
    // Lets the list and the server go.
    virtual void Close() = 0;
};

// The tools chosen per group, kept between runs.
class ZISearchSelectionStore {
public:
    virtual ~ZISearchSelectionStore() = default;
    // The tool name stored for the group (at most kZCSelectionTextSize - 1 characters); false
    // when there is none.
    virtual bool Read(const std::string& groupName, std::string& toolName) = 0;
    // Replaces everything stored by these (group name, tool name) pairs.
    virtual void Replace(const std::vector<std::pair<std::string, std::string>>& selections) = 0;
};

class ZCSearchEngine : public BCSerializedObject {
public:
    ZCSearchEngine(std::string name, std::string url, std::string homepage, std::string description,
                   int32_t group);

    const std::string& Name() const { return m_name; }
    const std::string& Url() const { return m_url; }
    const std::string& Homepage() const { return m_homepage; }
    const std::string& Description() const { return m_description; }
    int32_t Group() const { return m_group; }

private:
    std::string m_name;
    std::string m_url;
    std::string m_homepage;
    std::string m_description;
    int32_t m_group;
};

// What an item is in the group menu.
enum class ZCSearchItemKind {
    kGroupEntry = 0, // names a group (or is a tool of its own) and is listed
    kCaption = 1,    // "_..." starts a group that the menu shows as a caption
    kMember = 2,     // a further tool of the group above it
};

class ZCSearchEngineList : public BCSerializedObject {
public:
    ZCSearchEngineList();
    ~ZCSearchEngineList() override;
    ZCSearchEngineList(const ZCSearchEngineList&) = delete;
    ZCSearchEngineList& operator=(const ZCSearchEngineList&) = delete;

    bool Load(ZISearchEngineSource& source, ZISearchSelectionStore& store);
    // Loads again and finds the current tool by its name; the choices made in this run are kept
    // for the groups and tools that are still there.
    bool Reload(ZISearchEngineSource& source, ZISearchSelectionStore& store);
    void Clear();

    // The tool of the group entry that the store names by the entry's name: a tool of that
    // group, or -1. Groups are otherwise told apart by their index, since names may repeat.
    int32_t LoadGroupSelection(int32_t entryIndex, ZISearchSelectionStore& store);
    void SaveGroupSelection(ZISearchSelectionStore& store) const;
    // The bar's end: the current tool is recorded for the current group, then all is saved.
    void SaveOnDestroy(ZISearchSelectionStore& store);
    // The current tool becomes the selection of the current group.
    void RecordSelection();
    // The current group's remembered tool becomes the current tool; its name, or the caption
    // "Select Search Tool" when the group has none.
    std::string CurrentGroupToolText();

    // A choice from the group menu: false (and nothing changed) when the index is no group
    // entry.
    bool ChooseGroup(int32_t index);
    // A choice from the tool menu: false when the index is no tool of the current group.
    bool ChooseTool(int32_t index);
    // The host names a tool (recent searches): its group becomes the current one.
    bool FollowTool(int32_t index);
    // After a load: a group with one tool makes its entry the current tool, and a group with
    // several tools takes its remembered tool when the current one is none of its tools.
    void SettleCurrent();

    int32_t Count() const { return m_items.GetCount(); }
    bool Empty() const { return Count() == 0; }
    bool Valid(int32_t index) const { return index >= 0 && index < Count(); }
    const ZCSearchEngine& Item(int32_t index) const { return *m_items[index]; }
    ZCSearchItemKind Kind(int32_t index) const { return m_kinds[static_cast<size_t>(index)]; }
    int32_t CurrentTool() const { return m_currentTool; }
    int32_t CurrentGroup() const { return m_currentGroup; }
    std::string CurrentToolName() const { return NameOf(m_currentTool); }
    std::string CurrentGroupName() const { return NameOf(m_currentGroup); }
    std::string NameOf(int32_t index) const;

    int32_t GroupStart(int32_t index) const;
    bool HasSeveralTools(int32_t groupIndex) const;
    bool CurrentGroupHasSeveralTools() const { return HasSeveralTools(m_currentGroup); }
    bool IsMemberOf(int32_t index, int32_t groupIndex) const;
    // The tools of the group after its first item.
    std::vector<int32_t> Members(int32_t groupIndex) const;
    // The selection of the group entry (-1 none); -1 for an index that is no group entry.
    int32_t SelectionOf(int32_t entryIndex) const;

private:
    void Sort();
    void Classify();
    // The position of the group entry among the group entries, or -1.
    int32_t EntryOrdinal(int32_t index) const;
    // The group entry of that name, the nth one (from 0) when several have it; or -1.
    int32_t FindEntry(const std::string& name, int32_t nth) const;
    // How many group entries before that one have its name.
    int32_t NameRepeat(int32_t entryIndex) const;
    int32_t FindMember(int32_t groupIndex, const std::string& name) const;
    int32_t FindItem(const std::string& name) const;

    BCPtrVector<ZCSearchEngine> m_items;
    BCVector<int32_t> m_selections; // one per group entry, in item order
    int32_t m_currentTool = 0;
    int32_t m_currentGroup = 0;
    std::vector<ZCSearchItemKind> m_kinds;
};
