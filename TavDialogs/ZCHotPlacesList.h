// A list of hot places: one row per record (number, address, user count), the record itself as
// the row's item data. The records stay the caller's.
#pragma once

#include "BCListCtrl.h"
#include "ZCHotPlaceRecord.h"

class ZCHotPlacesList : public BCListCtrl {
public:
    // "No." a tenth of the client width, "URL" 0.65 of it, "Total # Of Users" the rest.
    void AddColumns();
    // A row at the end; its index.
    int AddRecord(const ZCHotPlaceRecord* record);
    // The first row of the record; false when none shows it.
    bool DeleteRecord(const ZCHotPlaceRecord* record);

    std::string GetCellText(LPARAM data, int column) override;

protected:
    // Whatever its header reports, the rows are drawn again.
    bool OnNotify(NMHDR* header, LRESULT& result) override;
};
