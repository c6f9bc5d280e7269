// The shipped SUMWRGHT.INI against the units' definitions, through the converted total itself.
#include "convert/config_file.h"
#include "convert/config_location.h"
#include "convert/convert_total.h"
#include "core/number_text.h"
#include "core/memory_calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sumwright {
namespace {

// Definitions, each from the ones before it, in the section's reference unit.
constexpr long double kInch = 0.0254L; // m
// These stay in long double because the comparisons below allow a relative error of 1e-15, which
// leaves double little room for its own rounding over several steps.
constexpr long double kFoot = 12 * kInch;
constexpr long double kYard = 3 * kFoot;
constexpr long double kMile = 1760 * kYard;
// A cubed inch is in cubic metres, so the 1000 brings it to litres: 0.0254 cubed times 1000 is
// 0.016387064.
constexpr long double kCubicInchLitres = kInch * kInch * kInch * 1000;
constexpr long double kUsGallon = 231 * kCubicInchLitres;
constexpr long double kUsFluidOunce = kUsGallon / 128;
constexpr long double kImperialGallon = 4.54609L;
constexpr long double kPound = 0.45359237L; // kg
constexpr long double kGrain = kPound / 7000;

using Table = std::map<std::string, long double>;

// Section and unit names must match the configuration file letter for letter. The comparison takes
// ratios of two entries, so the file may scale a section to another reference unit and still
// agree. Temperature is left out because its scales differ by an offset as well as a factor.
const std::map<std::string, Table> kDefinitions = {
    { "Length",
        { { "Millimetre", 1e-3L }, { "Centimetre", 1e-2L }, { "Metre", 1 }, { "Kilometre", 1e3L }, { "Inch", kInch },
            { "Foot", kFoot }, { "Yard", kYard }, { "Fathom", 2 * kYard }, { "Furlong", 220 * kYard },
            { "Mile", kMile }, { "Nautical mile", 1852 } } },
    { "Area",
        { { "Square millimetre", 1e-6L }, { "Square centimetre", 1e-4L }, { "Square metre", 1 }, { "Hectare", 1e4L },
            { "Square kilometre", 1e6L }, { "Square inch", kInch* kInch }, { "Square foot", kFoot* kFoot },
            { "Square yard", kYard* kYard }, { "Acre", 4840 * kYard* kYard }, { "Square mile", kMile* kMile } } },
    { "Volume",
        { { "Millilitre", 1e-3L }, { "Centilitre", 1e-2L }, { "Litre", 1 }, { "Cubic metre", 1e3L },
            { "Cubic inch", kCubicInchLitres }, { "Cubic foot", 1728 * kCubicInchLitres },
            { "Cubic yard", 27 * 1728 * kCubicInchLitres }, { "US teaspoon", kUsFluidOunce / 6 },
            { "US tablespoon", kUsFluidOunce / 2 }, { "US fluid ounce", kUsFluidOunce }, { "US cup", kUsGallon / 16 },
            { "US pint", kUsGallon / 8 }, { "US quart", kUsGallon / 4 }, { "US gallon", kUsGallon },
            { "Oil barrel", 42 * kUsGallon }, { "Imp. fluid ounce", kImperialGallon / 160 },
            { "Imperial pint", kImperialGallon / 8 }, { "Imperial quart", kImperialGallon / 4 },
            { "Imperial gallon", kImperialGallon } } },
    { "Weight",
        { { "Milligram", 1e-6L }, { "Carat", 2e-4L }, { "Gram", 1e-3L }, { "Kilogram", 1 }, { "Tonne", 1e3L },
            { "Grain", kGrain }, { "Ounce", kPound / 16 }, { "Troy ounce", 480 * kGrain }, { "Pound", kPound },
            { "Stone", 14 * kPound }, { "Short ton (US)", 2000 * kPound }, { "Long ton (UK)", 2240 * kPound } } },
    { "Speed",
        { { "m/s", 1 }, { "km/h", 1000.0L / 3600 }, { "mph", kMile / 3600 }, { "ft/s", kFoot },
            { "Knot", 1852.0L / 3600 } } },
};

// The temperature scales through kelvins, by their textbook formulas.
struct Scale {
    std::function<long double(long double)> toKelvin;
    std::function<long double(long double)> fromKelvin;
};
// The long double operand comes first in each product, so the 5 / 9 and 9 / 5 steps are not
// integer divisions. 1 Fahrenheit is 460.67 * 5 / 9, about 255.93 kelvins.
const std::map<std::string, Scale> kTemperature = {
    { "Celsius", { [](long double c) { return c + 273.15L; }, [](long double k) { return k - 273.15L; } } },
    { "Fahrenheit",
        { [](long double f) { return (f + 459.67L) * 5 / 9; }, [](long double k) { return k * 9 / 5 - 459.67L; } } },
    { "Kelvin", { [](long double k) { return k; }, [](long double k) { return k; } } },
};

// Does no sorting itself: a std::map is walked in key order, the same string order that Sorted
// gives, so the two results can be compared directly. The template serves both the Table maps and
// kTemperature.
template <typename Map> std::vector<std::string> SortedNames(const Map& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map)
        names.push_back(entry.first);
    return names;
}

// Takes its argument by value, so the caller's list keeps its file order. Duplicates survive the
// sort, so a unit listed twice in the file fails against the map's unique names.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::ranges::sort(names);
    return names;
}

// The tolerance is relative, so millimetres and miles are held to the same precision: for an
// expected 1609.344 it is about 1.6e-12. An expected zero would demand an exact match, and a NaN
// fails because its comparison is false.
bool AgreesTo15Digits(long double got, long double expected)
{
    return std::fabs(got - expected) <= 1e-15L * std::fabs(expected);
}

// The fixture is itself a calculator, so the tests reach state and engine as their own members.
struct DefaultConfigTest : ::testing::Test, MemoryCalculator {
    ConfigFile config;

    void SetUp() override
    {
        const auto read = ReadConfigFile(DefaultConfigPath());
        // A fatal failure here returns before the dereference below, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(read) << "the shipped SUMWRGHT.INI is missing";
        config = *read;
    }

    // One of `from`, converted to `to`.
    long double ConvertOne(const UnitRecord& from, const UnitRecord& to)
    {
        // The conversion works in place on the total, so it is set back to 1 before each pair;
        // otherwise the previous result would be converted again.
        state.total = 1;
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void.
        EXPECT_TRUE(ConvertTotal(engine, &from, &to)) << from.unitName << " -> " << to.unitName;
        return state.total;
    }
};

TEST_F(DefaultConfigTest, has_the_expected_categories_in_order)
{
    const std::vector<std::string> sections = config.ListSections();
    // Must be fatal: the iterator range and sections[6] below would run past the end of a shorter
    // list.
    ASSERT_EQ(sections.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.begin() + 6),
        (std::vector<std::string> { "Length", "Area", "Volume", "Weight", "Temperature", "Speed" }));
    // The last heading need only contain "Money"; the rest of its text is free.
    EXPECT_NE(sections[6].find("Money"), std::string::npos);
    // Rates have no fixed definition to compare with, so they need only be positive. ParseNumber
    // gives 0 for text that does not begin with a number, so an unreadable rate fails too.
    for (const UnitRecord& unit : LoadUnits(config, sections[6]))
        EXPECT_GT(ParseNumber(unit.factorText), 0) << unit.unitName;
}

TEST_F(DefaultConfigTest, every_unit_agrees_with_its_definition)
{
    for (const auto& [section, definitions] : kDefinitions) {
        const std::vector<UnitRecord> units = LoadUnits(config, section);
        std::vector<std::string> names;
        for (const UnitRecord& unit : units)
            names.push_back(unit.unitName);
        // Catches a unit missing from the file as well as one with no definition. It is not fatal,
        // so the units that do match are still compared.
        EXPECT_EQ(Sorted(names), SortedNames(definitions)) << section;
        for (const UnitRecord& from : units) {
            // Covers both directions of a pair, and a unit to itself, where 1 is expected.
            for (const UnitRecord& to : units) {
                // Without this check at() would throw for a unit already reported by the name
                // comparison.
                if (!definitions.contains(from.unitName) || !definitions.contains(to.unitName))
                    continue;
                // One Mile in Foot is 1609.344 / 0.3048 = 5280.
                const long double expected = definitions.at(from.unitName) / definitions.at(to.unitName);
                const long double got = ConvertOne(from, to);
                EXPECT_TRUE(AgreesTo15Digits(got, expected))
                    << section << ": 1 " << from.unitName << " = " << static_cast<double>(got) << " " << to.unitName
                    << ", expected " << static_cast<double>(expected);
            }
        }
    }
}

TEST_F(DefaultConfigTest, temperature_scales_agree_with_their_formulas)
{
    const std::vector<UnitRecord> units = LoadUnits(config, "Temperature");
    std::vector<std::string> names;
    for (const UnitRecord& unit : units)
        names.push_back(unit.unitName);
    // Fatal, because at() below throws for a scale that kTemperature lacks.
    ASSERT_EQ(Sorted(names), SortedNames(kTemperature));
    for (const UnitRecord& from : units) {
        for (const UnitRecord& to : units) {
            // 1 Celsius is 274.15 K, and 274.15 * 9 / 5 - 459.67 gives 33.8 Fahrenheit. None of
            // the nine expected values is zero, so the relative tolerance works for all of them.
            const long double expected
                = kTemperature.at(to.unitName).fromKelvin(kTemperature.at(from.unitName).toKelvin(1));
            const long double got = ConvertOne(from, to);
            EXPECT_TRUE(AgreesTo15Digits(got, expected))
                << "1 " << from.unitName << " = " << static_cast<double>(got) << " " << to.unitName << ", expected "
                << static_cast<double>(expected);
        }
    }
}

} // namespace
} // namespace sumwright
