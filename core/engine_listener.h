// EngineListener: what a record of the tape is told of each key the engine accepted and each conversion.
#pragma once

#include "core/calc_state.h"

#include <string_view>

namespace sumwright {

// A conversion as it was made: the page's section, the two unit names and their factors as the
// exact text read from the configuration, so that the record can make it again without the file.
struct ConversionText {
    std::string_view section;
    std::string_view fromName;
    std::string_view fromFactor;
    std::string_view toName;
    std::string_view toFactor;
};

class EngineListener {
public:
    virtual ~EngineListener() = default;
    // After the key has changed the registers, the tape and the display.
    virtual void KeyAccepted(KeyCode code) = 0;
    // After the converted total is on the tape and in the display.
    virtual void Converted(const ConversionText& conversion) = 0;
};

} // namespace sumwright
