// Hostile SUMWRGHT.INI contents, made on demand for the reader's robustness tests and benchmark.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace sumwright::hostile {

inline constexpr std::size_t kMegabyte = 1 << 20;
inline constexpr int kManySections = 100000;
inline constexpr int kManyUnits = 10000;
inline constexpr std::size_t kLongNameLength = 10000;
inline constexpr std::size_t kLongFactorDigits = 10000;
// A thousand sections of 1300 units of about 40 bytes: a little over 50 MB.
inline constexpr int kBigFileSections = 1000;
inline constexpr int kBigFileUnits = 1300;

// An ordinary section hidden in random noise, so a test can check what is still read there. It
// brings its own line ends, whatever bytes surround it.
inline constexpr std::string_view kPlanted = "\n[Known]\nUnit=2.5\n";

inline std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

// A megabyte of random binary with the planted section in its middle.
inline std::string RandomBinary()
{
    return RandomBytes(kMegabyte / 2, 20261222) + std::string(kPlanted) + RandomBytes(kMegabyte / 2, 4711);
}

// Whole lines of NULs and NULs inside names and values; a NUL ends the name or value it stands in.
inline std::string NulBytes()
{
    static constexpr char kLength[] = "\n[Length]\nInch=0.0254\0 junk\n\0\0\0=5\nFoot\0 x=0.3048\n";
    static constexpr char kWeight[] = "\n[Weight\0]\nPound=0.45359237\n";
    const std::string nuls(64 * 1024, '\0');
    return nuls + std::string(kLength, sizeof kLength - 1) + nuls + std::string(kWeight, sizeof kWeight - 1) + nuls;
}

inline std::string UnitLine(int unit, int section)
{
    return "Unit " + std::to_string(unit) + " of category " + std::to_string(section) + " = 0."
        + std::to_string((unit + 1) * 7919) + "E" + std::to_string(unit % 7 - 3) + "\r\n";
}

inline std::string BigFile()
{
    std::string text;
    for (int s = 0; s < kBigFileSections; ++s) {
        text += "[Category " + std::to_string(s) + "]\r\n";
        for (int u = 0; u < kBigFileUnits; ++u)
            text += UnitLine(u, s);
    }
    return text;
}

inline std::string ManySections()
{
    std::string text;
    for (int s = 0; s < kManySections; ++s)
        text += "[Section " + std::to_string(s) + "]\nUnit=" + std::to_string(s) + "\n";
    return text;
}

// A megabyte-long value, comment, key-less line and section line, each followed by a short key.
inline std::string MegabyteLines()
{
    const std::string lineOf(kMegabyte, 'x');
    return "[Long]\nvalue=" + lineOf + "\nafter value=1\n;" + lineOf + "\nafter comment=2\n" + lineOf
        + "\nafter plain=3\n[" + lineOf + "]\nUnit=4\n";
}

inline std::string ManyUnits()
{
    std::string text = "[Many]\n";
    for (int u = 0; u < kManyUnits; ++u)
        text += "Unit " + std::to_string(u) + "=" + std::to_string(u) + "\n";
    return text;
}

inline std::string LongName(char letter)
{
    return std::string(kLongNameLength, letter);
}

inline std::string LongNames()
{
    // Built by appending: GCC 12 misreads "literal" + std::string&& as an overlapping copy.
    std::string text = "[";
    text += LongName('s');
    text += "]\n";
    text += LongName('u');
    text += "=2\n";
    return text;
}

// A factor of ten thousand digits reads as a number from its first 19 significant digits.
inline std::string LongFactors()
{
    return "[Digits]\nThird=0." + std::string(kLongFactorDigits, '3') + "\nTwo=2" + std::string(kLongFactorDigits, '0')
        + "E-" + std::to_string(kLongFactorDigits) + "\nOne=1\n";
}

inline std::string UnbalancedBracketsAndQuotes()
{
    return "[[Length\n[Length\nInch=0.0254\n]Length[\n[Len[gth]]\n\"Foot=0.3048\n'Yard\"=0.9144\n"
           "Mile=\"1609.344\nLeague='4828.032\"\n[Weight]]]\nPound=\"0.45359237\"\nOunce=''0.028''\n"
           "[\"Quoted\"]\nStone=\"\"\"\n[Open\n]\n";
}

struct HostileConfig {
    const char* name;
    std::string (*make)();
};

inline const HostileConfig kHostileConfigs[] = {
    { "random_binary", RandomBinary },
    { "nul_bytes", NulBytes },
    { "fifty_megabytes", BigFile },
    { "hundred_thousand_sections", ManySections },
    { "megabyte_lines", MegabyteLines },
    { "ten_thousand_units", ManyUnits },
    { "ten_thousand_character_names", LongNames },
    { "ten_thousand_digit_factors", LongFactors },
    { "unbalanced_brackets_and_quotes", UnbalancedBracketsAndQuotes },
};

} // namespace sumwright::hostile
