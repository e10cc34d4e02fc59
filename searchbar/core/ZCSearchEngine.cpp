#include "ZCSearchEngine.h"

#include <utility>

namespace {

// The fields of a "websearch" item.
constexpr char kFieldName[] = "name";
constexpr char kFieldUrl[] = "url";
constexpr char kFieldHomepage[] = "homepage";
constexpr char kFieldDescription[] = "description";

// Group number of the tools that stand alone, each its own group.
constexpr int32_t kStandAloneGroup = 1;

bool IsCaptionName(const std::string& name) {
    return !name.empty() && name[0] == '_';
}

} // namespace

ZCSearchEngine::ZCSearchEngine(std::string name, std::string url, std::string homepage,
                               std::string description, int32_t group)
    : m_name(std::move(name)), m_url(std::move(url)), m_homepage(std::move(homepage)),
      m_description(std::move(description)), m_group(group) {}

ZCSearchEngineList::ZCSearchEngineList() = default;

ZCSearchEngineList::~ZCSearchEngineList() {
    Clear();
}

void ZCSearchEngineList::Clear() {
    m_items.DeleteAll();
    m_items.RemoveAll();
    m_selections.RemoveAll();
    m_kinds.clear();
}

bool ZCSearchEngineList::Load(ZISearchEngineSource& source, ZISearchSelectionStore& store) {
    Clear();
    if (!source.Open())
        return false;
    int32_t count = source.Count();
    if (count > kZCMaxSearchEngines)
        count = kZCMaxSearchEngines;
    for (int32_t i = 0; i < count; ++i) {
        int32_t group = 0;
        std::string name, url, homepage, description;
        // An item that lacks a field, or holds an over-long one, is left out.
        if (source.ReadGroup(i, group) &&
            source.ReadText(i, kFieldName, kZCMaxToolNameLength, name) &&
            source.ReadText(i, kFieldUrl, kZCMaxToolAddressLength, url) &&
            source.ReadText(i, kFieldHomepage, kZCMaxToolAddressLength, homepage) &&
            source.ReadText(i, kFieldDescription, kZCMaxToolDescriptionLength, description))
            m_items.Add(new ZCSearchEngine(std::move(name), std::move(url), std::move(homepage),
                                           std::move(description), group));
    }
    if (Count() > 1)
        Sort();
    Classify();
    for (int32_t i = 0; i < Count(); ++i) {
        if (Kind(i) == ZCSearchItemKind::kGroupEntry)
            m_selections.Add(LoadGroupSelection(i, store));
    }
    source.Close();
    return true;
}

// An exchange sort: each later item with a smaller group number than the one at i is swapped
// into i. Items of one group keep the order this gives them; the menus follow it.
void ZCSearchEngineList::Sort() {
    for (int32_t i = 0; i + 1 < Count(); ++i) {
        for (int32_t j = i + 1; j < Count(); ++j) {
            if (m_items[j]->Group() < m_items[i]->Group())
                std::swap(m_items[i], m_items[j]);
        }
    }
}

void ZCSearchEngineList::Classify() {
    m_kinds.clear();
    int32_t last = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        const ZCSearchEngine& item = Item(i);
        if (item.Group() == kStandAloneGroup) {
            m_kinds.push_back(ZCSearchItemKind::kGroupEntry);
        } else if (item.Group() == last) {
            m_kinds.push_back(ZCSearchItemKind::kMember);
        } else {
            last = item.Group();
            m_kinds.push_back(IsCaptionName(item.Name()) ? ZCSearchItemKind::kCaption
                                                         : ZCSearchItemKind::kGroupEntry);
        }
    }
}

bool ZCSearchEngineList::Reload(ZISearchEngineSource& source, ZISearchSelectionStore& store) {
    const std::string tool = CurrentToolName();
    // The choices of this run are only stored when the bar ends: carry them over by name, a
    // group whose name repeats by its place among the groups of that name.
    struct Carried {
        std::string group;
        int32_t nth;
        std::string tool;
    };
    std::vector<Carried> carried;
    for (int32_t i = 0; i < Count(); ++i) {
        int32_t selected = SelectionOf(i);
        if (Valid(selected))
            carried.push_back({Item(i).Name(), NameRepeat(i), Item(selected).Name()});
    }
    if (!Load(source, store))
        return false;
    for (const Carried& choice : carried) {
        int32_t entry = FindEntry(choice.group, choice.nth);
        int32_t member = entry < 0 ? -1 : FindMember(entry, choice.tool);
        if (member >= 0)
            m_selections[EntryOrdinal(entry)] = member;
    }
    int32_t found = FindItem(tool);
    m_currentTool = found >= 0 ? found : 0;
    m_currentGroup = GroupStart(m_currentTool);
    return true;
}

int32_t ZCSearchEngineList::LoadGroupSelection(int32_t entryIndex, ZISearchSelectionStore& store) {
    std::string stored;
    if (EntryOrdinal(entryIndex) < 0 || !store.Read(Item(entryIndex).Name(), stored))
        return -1;
    if (stored.size() >= kZCSelectionTextSize)
        stored.resize(kZCSelectionTextSize - 1);
    // Only a tool of that group: names may repeat across groups, and a tool that moved to
    // another group is no longer this group's.
    return FindMember(entryIndex, stored);
}

void ZCSearchEngineList::SaveGroupSelection(ZISearchSelectionStore& store) const {
    std::vector<std::pair<std::string, std::string>> values;
    for (int32_t i = 0; i < Count(); ++i) {
        int32_t selected = SelectionOf(i);
        // Groups of one tool, stand-alone tools among them, are never written.
        if (HasSeveralTools(i) && Valid(selected))
            values.emplace_back(Item(i).Name(), Item(selected).Name());
    }
    store.Replace(values);
}

void ZCSearchEngineList::SaveOnDestroy(ZISearchSelectionStore& store) {
    // A list that could not be had must not wipe what was stored.
    if (Empty())
        return;
    RecordSelection();
    SaveGroupSelection(store);
}

void ZCSearchEngineList::RecordSelection() {
    int32_t ordinal = EntryOrdinal(m_currentGroup);
    if (ordinal >= 0 && ordinal < m_selections.GetCount())
        m_selections[ordinal] = m_currentTool;
}

std::string ZCSearchEngineList::CurrentGroupToolText() {
    m_currentTool = SelectionOf(m_currentGroup);
    return Valid(m_currentTool) ? Item(m_currentTool).Name() : std::string(kZCSelectToolCaption);
}

bool ZCSearchEngineList::ChooseGroup(int32_t index) {
    if (!Valid(index) || Kind(index) != ZCSearchItemKind::kGroupEntry)
        return false;
    RecordSelection();
    m_currentGroup = index;
    if (HasSeveralTools(index))
        CurrentGroupToolText();
    else
        m_currentTool = index;
    return true;
}

bool ZCSearchEngineList::ChooseTool(int32_t index) {
    if (!IsMemberOf(index, m_currentGroup))
        return false;
    m_currentTool = index;
    return true;
}

bool ZCSearchEngineList::FollowTool(int32_t index) {
    if (!Valid(index))
        return false;
    int32_t start = GroupStart(index);
    if (start != m_currentGroup) {
        RecordSelection();
        m_currentGroup = start;
    }
    m_currentTool = HasSeveralTools(start) ? index : start;
    SettleCurrent();
    return true;
}

void ZCSearchEngineList::SettleCurrent() {
    if (Empty()) {
        m_currentTool = -1;
        m_currentGroup = 0;
        return;
    }
    m_currentGroup = GroupStart(Valid(m_currentGroup)  ? m_currentGroup
                                : Valid(m_currentTool) ? m_currentTool
                                                       : 0);
    if (!HasSeveralTools(m_currentGroup))
        m_currentTool = m_currentGroup;
    else if (!IsMemberOf(m_currentTool, m_currentGroup))
        m_currentTool = SelectionOf(m_currentGroup);
}

std::string ZCSearchEngineList::NameOf(int32_t index) const {
    return Valid(index) ? Item(index).Name() : std::string();
}

// Stand-alone tools are groups of their own, however many follow each other.
int32_t ZCSearchEngineList::GroupStart(int32_t index) const {
    if (!Valid(index) || Item(index).Group() == kStandAloneGroup)
        return index;
    int32_t group = Item(index).Group();
    while (index > 0 && Item(index - 1).Group() == group)
        --index;
    return index;
}

bool ZCSearchEngineList::HasSeveralTools(int32_t groupIndex) const {
    return Valid(groupIndex) && Valid(groupIndex + 1) &&
           Item(groupIndex).Group() != kStandAloneGroup &&
           Item(groupIndex + 1).Group() == Item(groupIndex).Group();
}

bool ZCSearchEngineList::IsMemberOf(int32_t index, int32_t groupIndex) const {
    return Valid(index) && index > groupIndex && HasSeveralTools(groupIndex) &&
           GroupStart(index) == groupIndex;
}

std::vector<int32_t> ZCSearchEngineList::Members(int32_t groupIndex) const {
    std::vector<int32_t> members;
    if (!HasSeveralTools(groupIndex))
        return members;
    for (int32_t i = groupIndex + 1; Valid(i) && Item(i).Group() == Item(groupIndex).Group(); ++i)
        members.push_back(i);
    return members;
}

int32_t ZCSearchEngineList::SelectionOf(int32_t entryIndex) const {
    int32_t ordinal = EntryOrdinal(entryIndex);
    return ordinal < 0 || ordinal >= m_selections.GetCount() ? -1 : m_selections[ordinal];
}

int32_t ZCSearchEngineList::EntryOrdinal(int32_t index) const {
    if (!Valid(index) || Kind(index) != ZCSearchItemKind::kGroupEntry)
        return -1;
    int32_t ordinal = 0;
    for (int32_t i = 0; i < index; ++i) {
        if (Kind(i) == ZCSearchItemKind::kGroupEntry)
            ++ordinal;
    }
    return ordinal;
}

int32_t ZCSearchEngineList::FindEntry(const std::string& name, int32_t nth) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (Kind(i) == ZCSearchItemKind::kGroupEntry && Item(i).Name() == name && nth-- == 0)
            return i;
    }
    return -1;
}

int32_t ZCSearchEngineList::NameRepeat(int32_t entryIndex) const {
    int32_t repeat = 0;
    for (int32_t i = 0; i < entryIndex; ++i) {
        if (Kind(i) == ZCSearchItemKind::kGroupEntry && Item(i).Name() == Item(entryIndex).Name())
            ++repeat;
    }
    return repeat;
}

int32_t ZCSearchEngineList::FindMember(int32_t groupIndex, const std::string& name) const {
    for (int32_t member : Members(groupIndex)) {
        if (Item(member).Name() == name)
            return member;
    }
    return -1;
}

int32_t ZCSearchEngineList::FindItem(const std::string& name) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (Item(i).Name() == name)
            return i;
    }
    return -1;
}
