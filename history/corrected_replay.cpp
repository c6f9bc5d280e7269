// Corrected replay: the events walked in order, replaced runs typed as their new keys.
#include "history/corrected_replay.h"

#include "core/number_text.h"
#include "history/replay.h"

#include <algorithm>

namespace sumwright {

namespace {

bool IsEntryKey(char key)
{
    return (key >= '0' && key <= '9') || key == '.' || key == '\b';
}

// Why the engine refused `key`. It only beeps, and a refused key changes nothing, so the reason is
// read from the registers as they still stand.
std::string Refusal(const CalcState& state, char key)
{
    if (IsEntryKey(key))
        return "the number cannot be typed there";
    if (state.startNewEntry)
        return std::string("its \"") + key + "\" would have no total to act on";
    if (state.pendingOp == '/' && ParseNumber(state.entryText) == 0)
        return "it would divide by zero";
    return "its result would be out of range";
}

} // namespace

std::vector<Substitution> SubstitutionsOf(const TapeEvents& events, const std::vector<Correction>& corrections)
{
    // The latest correction of each entry holds; the earlier ones are its audit trail.
    std::vector<const Correction*> latest;
    for (auto it = corrections.rbegin(); it != corrections.rend(); ++it) {
        if (std::ranges::none_of(latest, [&](const Correction* c) { return c->firstEvent == it->firstEvent; }))
            latest.push_back(&*it);
    }
    std::vector<Substitution> out;
    for (const Correction* c : latest) {
        const std::optional<EntryEvents> entry = EntryStartingAt(events, c->firstEvent);
        if (!entry)
            continue;
        out.push_back({ entry->first, entry->commit, c->number });
        if (entry->opEvent && c->op != 0)
            out.push_back({ *entry->opEvent, *entry->opEvent + 1, std::string(1, c->op) });
    }
    std::ranges::sort(out, {}, &Substitution::first);
    return out;
}

std::optional<ReplayRefusal> ReplayCorrected(const TapeEvents& events, const std::vector<Substitution>& substitutions,
    Engine& engine, const std::function<void(std::size_t event)>& made)
{
    ResetToStart(engine);
    const auto refused = [&engine](std::string reason) {
        return ReplayRefusal { engine.tape().lineCount() + 1, std::move(reason) };
    };
    auto next = substitutions.begin();
    for (std::size_t event = 0; event < events.size();) {
        if (next == substitutions.end() || next->first != event) {
            if (!ReplayEvent(events, event, engine))
                return refused(events.IsConversion(event) ? "its conversion would fail"
                                                          : Refusal(engine.state(), events.Code(event)));
            if (made)
                made(event);
            ++event;
            continue;
        }
        for (const char key : next->keys) {
            engine.PressKey(static_cast<unsigned char>(key));
            if (engine.lastKeyRefused())
                return refused(Refusal(engine.state(), key));
        }
        for (; event < next->end; ++event) {
            if (made)
                made(event);
        }
        ++next;
    }
    return std::nullopt;
}

} // namespace sumwright
