// TapeEvents: appending events and finding a conversion's texts by its event.
#include "history/tape_events.h"

#include <algorithm>

namespace sumwright {

TapeEvents::TapeEvents(std::string codes, std::vector<ConversionEvent> conversions)
    : codes_(std::move(codes))
    , conversions_(std::move(conversions))
{
}

// Only keypad keys reach the engine, and their codes are ASCII: one byte holds any of them.
void TapeEvents::AddKey(KeyCode code)
{
    codes_.push_back(static_cast<char>(code));
}

void TapeEvents::AddConversion(const ConversionText& c)
{
    conversions_.push_back({ static_cast<std::uint32_t>(codes_.size()), std::string(c.section), std::string(c.fromName),
        std::string(c.fromFactor), std::string(c.toName), std::string(c.toFactor) });
    codes_.push_back(kConversionCode);
}

const ConversionEvent& TapeEvents::Conversion(std::size_t event) const
{
    return *std::ranges::lower_bound(conversions_, event, {}, &ConversionEvent::event);
}

bool TapeEvents::Consistent() const
{
    if (static_cast<std::size_t>(std::ranges::count(codes_, kConversionCode)) != conversions_.size())
        return false;
    return std::ranges::all_of(conversions_,
        [this](const ConversionEvent& c) { return c.event < codes_.size() && codes_[c.event] == kConversionCode; });
}

} // namespace sumwright
