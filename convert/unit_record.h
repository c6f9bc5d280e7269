// UnitRecord: one unit of a conversion category, its factor still as text.
#pragma once

#include "convert/config_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

struct UnitRecord {
    std::string factorText; // the key's value as read; a conversion reads it as a number
    std::string unitName; // the key's name
};

// A record for each key `section` lists, in file order, with the value reading that key gives
// (so a repeated key carries its first value each time).
std::vector<UnitRecord> LoadUnits(const ConfigFile& config, std::string_view section);

// The first record named exactly `name`, case included; null when there is none.
const UnitRecord* FindUnit(const std::vector<UnitRecord>& units, std::string_view name);

} // namespace sumwright
