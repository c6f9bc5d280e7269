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
    note_.SetText(IsCurrencySection(section_) ? kCurrencyNote : " ");
    for (UnitRecord& unit : sumwright::LoadUnits(config, section_)) {
        records_.push_back(std::make_unique<UnitRecord>(std::move(unit)));
        const UnitRecord& record = *records_.back();
        const auto data = reinterpret_cast<std::uintptr_t>(&record);
        const int index = fromList_.Add(record.unitName);
        toList_.Add(record.unitName);
        fromList_.SetItemData(index, data);
        toList_.SetItemData(index, data);
    }
    toList_.Select(0);
    fromList_.Select(1);
}

void ConvertPage::ReleaseUnits()
{
    records_.clear();
    fromList_.Reset();
    toList_.Reset();
}

const UnitRecord* ConvertPage::Selected(const ListPort& list)
{
    const int selection = list.Selection();
    if (selection < 0)
        return nullptr;
    return reinterpret_cast<const UnitRecord*>(list.ItemData(selection));
}

bool ConvertPage::Apply(Engine& engine) const
{
    return ConvertTotal(engine, Selected(fromList_), Selected(toList_), section_);
}

} // namespace sumwright
