// TapeSession: events from the engine into the current document and the history; Clear, reopen and undo.
#include "history/tape_session.h"

#include "history/replay.h"
#include "history/undo_steps.h"

#include <chrono>

namespace sumwright {

namespace {

constexpr KeyCode kEscape = 27;

bool IsClear(KeyCode code)
{
    return code == 'C' || code == 'c' || code == kEscape;
}

std::int64_t WallClock()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TapeSession::TapeSession(Engine& engine, std::function<std::int64_t()> clock)
    : engine_(engine)
    , clock_(clock ? std::move(clock) : std::function<std::int64_t()>(WallClock))
    , document_(std::make_unique<TapeDocument>())
{
    engine_.SetListener(this);
}

TapeSession::~TapeSession()
{
    EndCurrent();
    if (engine_.listener() == this)
        engine_.SetListener(nullptr);
}

std::int64_t TapeSession::Now() const
{
    return clock_();
}

std::int64_t TapeSession::storedId() const
{
    return stored_ ? History::IdOf(stored_) : 0;
}

void TapeSession::AttachHistory(History* history)
{
    if (history == history_)
        return;
    EndCurrent();
    stored_ = nullptr;
    history_ = history;
    if (history_ == nullptr)
        return;
    stored_ = history_->NewTape(Now());
    recorded_ = 0;
    Record();
    if (!document_->name().empty())
        history_->SetName(stored_, document_->name());
    for (const auto& [anchor, text] : document_->notes())
        history_->SetNote(stored_, anchor, text);
}

void TapeSession::EndCurrent()
{
    if (history_ != nullptr && stored_)
        history_->End(stored_, Now());
}

void TapeSession::Record()
{
    if (history_ == nullptr || !stored_ || recorded_ == document_->events().size())
        return;
    history_->Append(stored_, document_->events(), recorded_, document_->lineCount(), engine_.display().Text(), Now());
    recorded_ = document_->events().size();
}

void TapeSession::KeyAccepted(KeyCode code)
{
    if (IsClear(code)) {
        if (!replaying_)
            Cleared();
        return;
    }
    document_->RecordKey(code, engine_.tape(), engine_.state().total);
    EventAdded();
}

void TapeSession::Converted(const ConversionText& conversion)
{
    document_->RecordConversion(conversion, engine_.tape());
    EventAdded();
}

void TapeSession::EventAdded()
{
    if (replaying_)
        return;
    // The first event of a tape ends the chance to undo the Clear that began it, and with it the
    // steps of the tape that was cleared.
    if (document_->events().size() == 1)
        undo_.clear();
    Record();
    Notify({ TapeChange::Kind::Lines, 0 });
}

void TapeSession::Cleared()
{
    // A Clear on an empty tape clears nothing: a Clear step already there stays undoable.
    if (document_->empty())
        return;
    EndCurrent();
    Held cleared { std::move(document_), std::move(stored_) };
    BeginNewTape();
    undo_.Push(std::make_unique<ClearStep>(std::move(cleared)));
    Notify({ TapeChange::Kind::Replaced, 0 });
}

void TapeSession::BeginNewTape()
{
    document_ = std::make_unique<TapeDocument>();
    stored_ = history_ != nullptr ? history_->NewTape(Now()) : nullptr;
    recorded_ = 0;
}

TapeSession::Held TapeSession::Swap(Held tape)
{
    EndCurrent();
    Held previous { std::move(document_), std::move(stored_) };
    document_ = std::move(tape.document);
    stored_ = std::move(tape.stored);
    if (history_ != nullptr && stored_)
        history_->Resume(stored_);
    // The document already holds these events: the engine is only brought to where they lead.
    engine_.SetListener(nullptr);
    Replay(document_->events(), engine_);
    engine_.SetListener(this);
    recorded_ = document_->events().size();
    Notify({ TapeChange::Kind::Replaced, 0 });
    return previous;
}

std::optional<std::string> TapeSession::ReopenLast()
{
    if (history_ == nullptr)
        return "no history is kept";
    const auto id = history_->LastReopenable(storedId() != 0 ? std::optional(storedId()) : std::nullopt);
    if (!id)
        return "there is no stored tape to reopen";
    return Reopen(*id);
}

std::optional<std::string> TapeSession::Reopen(std::int64_t id)
{
    if (history_ == nullptr)
        return "no history is kept";
    if (id == storedId())
        return "tape " + std::to_string(id) + " is the current tape";
    std::optional<StoredTape> tape = history_->Load(id);
    if (!tape)
        return "there is no stored tape " + std::to_string(id);
    if (!tape->summary.ended)
        return "tape " + std::to_string(id) + " is held by a running program";
    if (!tape->events.Consistent())
        return "tape " + std::to_string(id) + " is damaged";

    EndCurrent();
    document_ = std::make_unique<TapeDocument>();
    replaying_ = true;
    Replay(tape->events, engine_);
    replaying_ = false;
    for (auto& [anchor, text] : tape->notes)
        document_->PutNote(anchor, std::move(text));
    document_->SetName(tape->summary.name);
    stored_ = history_->Hold(*tape);
    recorded_ = document_->events().size();
    undo_.clear();
    Notify({ TapeChange::Kind::Replaced, 0 });
    return std::nullopt;
}

std::optional<std::string> TapeSession::SetNote(int line, std::string text)
{
    if (line < 1 || line > document_->lineCount())
        return "there is no line " + std::to_string(line) + " on the tape";
    if (auto problem = NoteProblem(text))
        return problem;
    const LineAnchor anchor = document_->AnchorOf(line);
    std::string before(document_->NoteOfLine(line));
    if (before == text)
        return std::nullopt;
    undo_.Push(std::make_unique<NoteStep>(anchor, before, text));
    PutNote(anchor, std::move(text));
    return std::nullopt;
}

std::optional<std::string> TapeSession::SetName(std::string name)
{
    if (auto problem = NoteProblem(name))
        return problem;
    if (name == document_->name())
        return std::nullopt;
    undo_.Push(std::make_unique<RenameStep>(document_->name(), name));
    PutName(std::move(name));
    return std::nullopt;
}

void TapeSession::PutNote(LineAnchor anchor, std::string text)
{
    if (history_ != nullptr && stored_)
        history_->SetNote(stored_, anchor, text);
    document_->PutNote(anchor, std::move(text));
    Notify({ TapeChange::Kind::Note, document_->LineOf(anchor).value_or(0) });
}

void TapeSession::PutName(std::string name)
{
    if (history_ != nullptr && stored_)
        history_->SetName(stored_, name);
    document_->SetName(std::move(name));
    Notify({ TapeChange::Kind::Name, 0 });
}

bool TapeSession::Undo()
{
    return undo_.Undo(*this);
}

bool TapeSession::Redo()
{
    return undo_.Redo(*this);
}

void TapeSession::AddChangeListener(std::function<void(const TapeChange&)> listener)
{
    listeners_.push_back(std::move(listener));
}

void TapeSession::Notify(const TapeChange& change)
{
    for (const auto& listener : listeners_)
        listener(change);
}

} // namespace sumwright
