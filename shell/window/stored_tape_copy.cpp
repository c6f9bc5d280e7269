// StoredTapeCopy: replaying a stored tape's events into a document of its own.
#include "shell/window/stored_tape_copy.h"

#include "core/engine_listener.h"
#include "history/replay.h"

namespace sumwright {

namespace {

// Hears the replayed events as the session hears typed ones, and records them the same way.
class Recorder final : public EngineListener {
public:
    Recorder(TapeDocument& document, Engine& engine)
        : document_(document)
        , engine_(engine)
    {
    }
    void KeyAccepted(KeyCode code) override { document_.RecordKey(code, engine_.tape(), engine_.state().total); }
    void Converted(const ConversionText& conversion) override
    {
        document_.RecordConversion(conversion, engine_.tape());
    }

private:
    TapeDocument& document_;
    Engine& engine_;
};

} // namespace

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
    Recorder recorder(copy->document, copy->engine);
    copy->engine.SetListener(&recorder);
    Replay(stored->events, copy->engine);
    copy->engine.SetListener(nullptr);
    for (auto& [anchor, text] : stored->notes)
        copy->document.PutNote(anchor, std::move(text));
    copy->document.SetName(stored->summary.name);
    copy->print.SetMarks(copy->document);
    return copy;
}

} // namespace sumwright
