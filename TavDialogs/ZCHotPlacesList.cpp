#include "ZCHotPlacesList.h"

void ZCHotPlacesList::AddColumns() {
    RECT client = GetClientRect();
    int width = client.right - client.left;
    int number = width / 10;
    int address = static_cast<int>(width * 0.65);
    AddColumn("No.", LVCFMT_LEFT, number, 0);
    AddColumn("URL", LVCFMT_LEFT, address, 1);
    AddColumn("Total # Of Users", LVCFMT_LEFT, width - number - address, 2);
}

int ZCHotPlacesList::AddRecord(const ZCHotPlaceRecord* record) {
    LPARAM data = reinterpret_cast<LPARAM>(record);
    int row = SetItem(GetItemCount(), 0, data, 0);
    if (row < 0)
        return -1;
    SetItem(row, 1, data, 0);
    SetItem(row, 2, data, 0);
    return row;
}

bool ZCHotPlacesList::DeleteRecord(const ZCHotPlaceRecord* record) {
    int row = FindByData(reinterpret_cast<LPARAM>(record));
    return row >= 0 && DeleteItem(row);
}

std::string ZCHotPlacesList::GetCellText(LPARAM data, int column) {
    const ZCHotPlaceRecord* record = reinterpret_cast<const ZCHotPlaceRecord*>(data);
    if (!record)
        return std::string();
    switch (column) {
    case 0:
        return std::to_string(record->number);
    case 1:
        return record->address;
    case 2:
        return std::to_string(record->userCount);
    default:
        return std::string();
    }
}

bool ZCHotPlacesList::OnNotify(NMHDR* header, LRESULT& result) {
    Invalidate();
    return BCListCtrl::OnNotify(header, result);
}
