// Building a category's unit records from the configuration.
#include "convert/unit_record.h"

#include <algorithm>

namespace sumwright {

// Turns a section's keys into records in the order visited, and finds a record by a linear scan
// over names.
std::vector<UnitRecord> LoadUnits(const ConfigFile& config, std::string_view section)
{
    std::vector<UnitRecord> units;
    units.reserve(config.KeyCount(section));
    config.VisitKeys(section, [&units](std::string_view name, std::string_view value) {
        units.push_back(UnitRecord { std::string(value), std::string(name) });
    });
    return units;
}

const UnitRecord* FindUnit(const std::vector<UnitRecord>& units, std::string_view name)
{
    const auto found = std::ranges::find(units, name, &UnitRecord::unitName);
    // The pointer refers into the caller's vector, so it lasts only until that vector reallocates
    // or is destroyed.
    return found == units.end() ? nullptr : &*found;
}

} // namespace sumwright
