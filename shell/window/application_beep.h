// ApplicationBeep: the beep port over the desktop's bell.
#pragma once

#include "core/ports.h"

namespace sumwright {

class ApplicationBeep final : public BeepPort {
public:
    void Beep() override;
};

} // namespace sumwright
