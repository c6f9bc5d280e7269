// A conversion page: its units loaded into both lists, and OK converting with their selections.
#include "convert/convert_page.h"

#include "convert/convert_total.h"

namespace sumwright {

bool IsCurrencySection(std::string_view section)
{
    return section.find("Money") != std::string_view::npos;
}

ConvertPage::ConvertPage(std::string section, TextPort& note, ListPort& fromList, ListPort& toList)
    : section_(std::move(section))
    , note_(note)
    , fromList_(fromList)
    , toList_(toList)
{
}

void ConvertPage::LoadUnits(const ConfigFile& config)
{
    LoadUnits(sumwright::LoadUnits(config, section_));
}

void ConvertPage::LoadUnits(std::vector<UnitRecord> units)
{
    note_.SetText(IsCurrencySection(section_) ? kCurrencyNote : " ");
    records_ = std::move(units);
    // Both items of a unit carry its record's place in the page, which holds the records.
    for (std::size_t record = 0; record < records_.size(); ++record) {
        const int index = fromList_.Add(records_[record].unitName);
        toList_.Add(records_[record].unitName);
        fromList_.SetItemData(index, record);
        toList_.SetItemData(index, record);
    }
    toList_.Select(0);
    fromList_.Select(1);
}

void ConvertPage::ReleaseUnits()
{
    records_.clear();
    records_.shrink_to_fit();
    fromList_.Reset();
    toList_.Reset();
}

const UnitRecord* ConvertPage::Selected(const ListPort& list) const
{
    const int selection = list.Selection();
    if (selection < 0)
        return nullptr;
    const std::uintptr_t record = list.ItemData(selection);
    return record < records_.size() ? &records_[record] : nullptr;
}

bool ConvertPage::Apply(Engine& engine) const
{
    return ConvertTotal(engine, Selected(fromList_), Selected(toList_), section_);
}

} // namespace sumwright
