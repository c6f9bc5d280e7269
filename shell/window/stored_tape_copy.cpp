// StoredTapeCopy: replaying a stored tape's events, corrected, into a document of its own.
#include "shell/window/stored_tape_copy.h"

#include "history/corrected_replay.h"

namespace sumwright {

// Loads a stored tape, refuses it if its events are inconsistent, and replays them through the
// copy's own engine. During the replay a callback records each event as it was stored in the
// copy's document, along with the engine's tape, while the engine itself works with the corrected
// events. Corrections, notes and the name are added after the replay, and the print marks last,
// from the finished document.
std::unique_ptr<StoredTapeCopy> StoredTapeCopy::Load(History& history, std::int64_t id, std::string& problem)
{
    std::optional<StoredTape> stored = history.Load(id);
    if (!stored) {
        problem = "there is no stored tape " + std::to_string(id);
        return nullptr;
    }
    if (!stored->events.Consistent()) {
        problem = "tape " + std::to_string(id) + " is damaged";
        return nullptr;
    }
    auto copy = std::make_unique<StoredTapeCopy>();
    copy->summary = stored->summary;
    // The copy's document hears the events as recorded while the engine makes them corrected.
    const TapeEvents& events = stored->events;
    TapeDocument& document = copy->document;
    Engine& engine = copy->engine;
    const auto made = [&](std::size_t event) {
        if (!events.IsConversion(event)) {
            document.RecordKey(static_cast<unsigned char>(events.Code(event)), engine.tape(), engine.state().total);
            return;
        }
        const ConversionEvent& c = events.Conversion(event);
        document.RecordConversion({ c.section, c.fromName, c.fromFactor, c.toName, c.toFactor }, engine.tape());
    };
    // A true result means the replay failed; the partly filled copy is destroyed on return.
    if (ReplayCorrected(events, SubstitutionsOf(events, stored->corrections), engine, made)) {
        problem = "tape " + std::to_string(id) + " is damaged";
        return nullptr;
    }
    // The corrections can be moved out only now, because the replay's substitutions were built
    // from them.
    document.SetCorrections(std::move(stored->corrections));
    for (auto& [anchor, text] : stored->notes)
        copy->document.PutNote(anchor, std::move(text));
    copy->document.SetName(stored->summary.name);
    copy->print.SetMarks(copy->document);
    return copy;
}

} // namespace sumwright
