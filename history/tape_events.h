// TapeEvents: the compact record of one tape, every key the engine accepted and every conversion, in order.
#pragma once

#include "core/calc_state.h"
#include "core/engine_listener.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// A conversion event: the texts exactly as the configuration gave them, never as a number.
struct ConversionEvent {
    std::uint32_t event = 0; // its place among the tape's events
    std::string section;
    std::string fromName;
    std::string fromFactor;
    std::string toName;
    std::string toFactor;
};

// One byte per event: a key's code (digits, ".", backspace, the operators and "="), or
// kConversionCode for a conversion, whose texts sit in a side table in event order. Clear is no
// event: it ends the tape. Events are only ever appended.
class TapeEvents {
public:
    static constexpr char kConversionCode = '\x01';

    TapeEvents() = default;
    // Events as stored: the codes, and the conversions their kConversionCode bytes stand for.
    TapeEvents(std::string codes, std::vector<ConversionEvent> conversions);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }

    void AddKey(KeyCode code);
    void AddConversion(const ConversionText& conversion);

    char Code(std::size_t event) const { return codes_[event]; }
    bool IsConversion(std::size_t event) const { return codes_[event] == kConversionCode; }
    // The conversion that event `event` is; the event must be one.
    const ConversionEvent& Conversion(std::size_t event) const;

    std::string_view codes() const { return codes_; }
    const std::vector<ConversionEvent>& conversions() const { return conversions_; }

    // True when the stored codes and conversions agree: every conversion byte has its record.
    bool Consistent() const;

private:
    std::string codes_;
    std::vector<ConversionEvent> conversions_;
};

} // namespace sumwright
