// Recalculation: the scratch replay that decides, the document rebuilt beside it, the result handed over.
#include "history/recalculation.h"

namespace sumwright {

namespace {

ConversionText TextOf(const ConversionEvent& c)
{
    return { c.section, c.fromName, c.fromFactor, c.toName, c.toFactor };
}

} // namespace

Recalculation Recalculate(const TapeEvents& events, const std::vector<Correction>& corrections)
{
    Recalculation out;
    out.scratch = std::make_unique<ScratchCalculator>();
    out.document = std::make_unique<TapeDocument>();
    ScratchCalculator& scratch = *out.scratch;
    TapeDocument& rebuilt = *out.document;
    // The rebuilt document hears the events as recorded, so its lines keep their anchors and only
    // its sums follow the corrected numbers.
    const auto made = [&](std::size_t event) {
        if (events.IsConversion(event))
            rebuilt.RecordConversion(TextOf(events.Conversion(event)), scratch.tape);
        else
            rebuilt.RecordKey(static_cast<unsigned char>(events.Code(event)), scratch.tape, scratch.state.total);
    };
    out.refusal = ReplayCorrected(events, SubstitutionsOf(events, corrections), scratch.engine, made);
    if (out.refusal)
        return out;
    rebuilt.SetCorrections(corrections);
    return out;
}

int ChangedLines(const Tape& before, const Tape& after)
{
    int changed = 0;
    for (int i = 0; i < before.lineCount() && i < after.lineCount(); ++i)
        changed += before.line(i) != after.line(i) ? 1 : 0;
    return changed;
}

void MakeLive(Recalculation& recalculation, Engine& engine)
{
    ScratchCalculator& scratch = *recalculation.scratch;
    engine.state() = scratch.state;
    engine.tape().TakeLines(scratch.tape);
    engine.display().SetText(scratch.display.Text());
}

} // namespace sumwright
