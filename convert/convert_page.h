// ConvertPage: one category's page of the Conversions sheet, over its note and two unit lists.
#pragma once

#include "convert/config_file.h"
#include "convert/unit_record.h"
#include "core/engine.h"
#include "core/ports.h"
#include "tape/list_port.h"

#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Shown on a currency page: rates change daily, and the shipped ones are examples. The address is
// the European Central Bank's euro reference rates.
inline constexpr std::string_view kCurrencyNote = "Please check currency conversion factors at..\n\r"
                                                  "https://www.ecb.europa.eu/stats/eurofxref/ ";

// A category is a currency category when its name contains "Money", case included.
bool IsCurrencySection(std::string_view section);

class ConvertPage {
public:
    ConvertPage(std::string section, TextPort& note, ListPort& fromList, ListPort& toList);
    ConvertPage(const ConvertPage&) = delete;
    ConvertPage& operator=(const ConvertPage&) = delete;

    // Fills the note and both lists with the section's units, in file order, one record shared by
    // the From and To items of a unit; proposes converting from the second unit to the first.
    void LoadUnits(const ConfigFile& config);
    // The same from records already read, so the configuration can be let go before the lists fill.
    void LoadUnits(std::vector<UnitRecord> units);
    // Frees every record once and empties both lists; called while the lists still exist.
    void ReleaseUnits();
    // Converts the total from the selected From unit to the selected To unit.
    bool Apply(Engine& engine) const;

    const std::string& section() const { return section_; }

private:
    // The record whose index the selected item carries.
    const UnitRecord* Selected(const ListPort& list) const;

    std::string section_;
    TextPort& note_;
    ListPort& fromList_;
    ListPort& toList_;
    std::vector<UnitRecord> records_;
};

} // namespace sumwright
