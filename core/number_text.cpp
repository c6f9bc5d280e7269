// The program's own number reading and formatting rules, independent of printf and the locale.
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sumwright {

namespace {

constexpr long long kExponentLimit = 100000; // far beyond the extended range either way

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an exponent's digits, saturating so that absurdly long exponents cannot overflow.
long long ReadExponent(std::string_view text, std::size_t& i)
{
    long long exponent = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (exponent < kExponentLimit)
            exponent = exponent * 10 + (text[i] - '0');
        ++i;
    }
    return exponent;
}

// Powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;

long double ExactPowerOfTen(int k)
{
    long double p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// digits * 10^scale, correctly rounded. With both factors exact in the extended format, one
// multiplication or division rounds once; otherwise the standard conversion does it, from a
// string built without a point so the locale cannot interfere.
long double ScaleExactly(std::uint64_t digits, long long scale)
{
    if (scale >= -kExactPowers && scale <= kExactPowers) {
        const auto n = static_cast<long double>(digits);
        const long double power = ExactPowerOfTen(static_cast<int>(scale < 0 ? -scale : scale));
        return scale < 0 ? n / power : n * power;
    }
    const std::string normal = std::to_string(digits) + "e" + std::to_string(scale);
    return std::strtold(normal.c_str(), nullptr);
}

} // namespace

std::size_t SignificantDigits(std::string_view text)
{
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    return static_cast<std::size_t>(std::ranges::count_if(text.substr(first), IsDigit));
}

long double ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::uint64_t digits = 0; // the significant digits, at most 19 of them
    std::size_t significant = 0;
    long long scale = 0; // value = digits * 10^scale
    bool seenDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        seenDigit = true;
        if (significant == 0 && c == '0') {
            if (seenPoint)
                --scale;
            continue;
        }
        if (significant < kSignificantDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            if (seenPoint)
                --scale;
        } else if (!seenPoint) {
            ++scale; // a digit past the 19th counts as a zero
        }
    }
    if (!seenDigit || significant == 0)
        return negative ? -0.0L : 0.0L;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            const long long exponent = ReadExponent(text, j);
            scale += negativeExponent ? -exponent : exponent;
        }
    }

    const long double magnitude = ScaleExactly(digits, scale);
    return negative ? -magnitude : magnitude;
}

namespace {

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t v)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }

    void Multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    std::string Digits() const
    {
        std::string out = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            const std::string part = std::to_string(*it);
            out.append(9 - part.size(), '0');
            out.append(part);
        }
        return out;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// The exact decimal digits of a positive finite x, with x = digits * 10^scale.
std::string ExactDigits(long double x, long long& scale)
{
    int exponent = 0;
    const long double fraction = std::frexp(x, &exponent); // x = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    long long binaryExponent = static_cast<long long>(exponent) - 64;

    BigDecimal n(mantissa);
    scale = 0;
    for (; binaryExponent >= 29; binaryExponent -= 29)
        n.Multiply(1u << 29);
    if (binaryExponent > 0)
        n.Multiply(1u << binaryExponent);
    // x = mantissa / 2^k = mantissa * 5^k / 10^k
    for (long long k = -binaryExponent; k > 0; k -= 13) {
        const long long step = k < 13 ? k : 13;
        std::uint32_t power = 1;
        for (long long s = 0; s < step; ++s)
            power *= 5;
        n.Multiply(power);
        scale -= step;
    }
    return n.Digits();
}

// Rounds the exact digits of x once, half to even, to 19 significant digits.
std::string RoundedDigits(long double x, long long& scale)
{
    std::string digits = ExactDigits(x, scale);
    if (digits.size() <= kSignificantDigits)
        return digits;
    const std::size_t dropped = digits.size() - kSignificantDigits;
    const char first = digits[kSignificantDigits];
    const bool restNonZero = digits.find_first_not_of('0', kSignificantDigits + 1) != std::string::npos;
    digits.resize(kSignificantDigits);
    scale += static_cast<long long>(dropped);
    const bool odd = (digits.back() - '0') % 2 == 1;
    if (first > '5' || (first == '5' && (restNonZero || odd))) {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9')
            digits[--k] = '0';
        if (k == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++scale;
        } else {
            ++digits[k - 1];
        }
    }
    return digits;
}

// digits * 10^scale written with `precision` decimals: zeros pad both ends, one digit at least
// stands before the point, and places past the digits given are zeros.
std::string InsertPoint(std::string_view digits, long long scale, int precision, bool minus)
{
    const auto size = static_cast<long long>(digits.size());
    const long long whole = size + scale; // digits before the point
    std::string out;
    out.reserve(static_cast<std::size_t>((whole > 0 ? whole : 1) + precision + 2));
    if (minus)
        out += '-';
    if (whole <= 0) {
        out += '0';
    } else {
        out.append(digits.substr(0, static_cast<std::size_t>(whole < size ? whole : size)));
        if (whole > size)
            out.append(static_cast<std::size_t>(whole - size), '0');
    }
    if (precision > 0)
        out += '.';
    for (long long place = whole; place < whole + precision; ++place)
        out += place >= 0 && place < size ? digits[static_cast<std::size_t>(place)] : '0';
    return out;
}

} // namespace

std::string FormatFixed(long double value, int precision)
{
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    static constexpr long double kPowersOfTen[] = { 1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L };
    // rint rounds as nearbyint does under the default mode, without saving the FPU environment.
    const long double scaled = std::rint(magnitude * kPowersOfTen[precision]);

    if (scaled < 1e19L) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(scaled)).ptr;
        return InsertPoint(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), -precision, precision,
            negative && scaled != 0);
    }
    if (!std::isfinite(magnitude))
        return std::isnan(value) ? "nan" : negative ? "-inf" : "inf";
    long long scale = 0;
    const std::string digits = RoundedDigits(magnitude, scale);
    return InsertPoint(digits, scale, precision, negative);
}

} // namespace sumwright
