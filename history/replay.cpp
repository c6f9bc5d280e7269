// Replay: pressing the recorded keys and making the recorded conversions again.
#include "history/replay.h"

#include "convert/convert_total.h"
#include "convert/unit_record.h"

namespace sumwright {

void ResetToStart(Engine& engine)
{
    engine.state() = CalcState {};
    engine.ClearAll();
}

bool ReplayEvent(const TapeEvents& events, std::size_t event, Engine& engine)
{
    // The event's own code tells the two kinds apart. Conversion() may be called only for a
    // conversion event, as its search expects to find one.
    if (!events.IsConversion(event)) {
        engine.PressKey(static_cast<unsigned char>(events.Code(event)));
        return !engine.lastKeyRefused();
    }
    const ConversionEvent& c = events.Conversion(event);
    const UnitRecord from { c.fromFactor, c.fromName };
    const UnitRecord to { c.toFactor, c.toName };
    return ConvertTotal(engine, &from, &to, c.section);
}

void Replay(const TapeEvents& events, Engine& engine)
{
    ResetToStart(engine);
    // A refused event does not stop the replay: the result of ReplayEvent is ignored and the next
    // event is made on the engine as it stands.
    for (std::size_t i = 0; i < events.size(); ++i)
        ReplayEvent(events, i, engine);
}

} // namespace sumwright
