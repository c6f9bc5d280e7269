// TapeSession: events from the engine into the current document and the history; Clear, reopen and undo.
#include "history/tape_session.h"

#include "history/correction_step.h"
#include "history/recalculation.h"
#include "history/replay.h"
#include "history/undo_steps.h"

#include <algorithm>
#include <chrono>

namespace sumwright {

namespace {

// The codes the engine clears on; the key path turns Escape into "C" before it gets there.
bool IsClear(KeyCode code)
{
    // Either case of the letter ends the tape, so neither may reach RecordKey as an event.
    return code == 'C' || code == 'c';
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
    // Set last: an event from the engine is written to document_ at once, so the document must
    // exist by then.
    engine_.SetListener(this);
}

TapeSession::~TapeSession()
{
    // Goes through history_, a plain pointer, so an attached history must outlive the session or
    // be detached first with AttachHistory(nullptr).
    EndCurrent();
    // Detaches only itself; a listener set on the engine in the meantime stays.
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
    // Ends the row in the old history, so it has to run before stored_ and history_ are replaced.
    EndCurrent();
    stored_ = nullptr;
    history_ = history;
    if (history_ == nullptr)
        return;
    stored_ = history_->NewTape(Now());
    // Back to 0 so that Record queues the whole tape for the new row: five events typed before the
    // history was attached all go in, not just later ones. An empty tape queues nothing.
    recorded_ = 0;
    Record();
    if (!document_->name().empty())
        history_->SetName(stored_, document_->name());
    for (const auto& [anchor, text] : document_->notes())
        history_->SetNote(stored_, anchor, text);
    if (!document_->corrections().empty())
        history_->SetCorrections(stored_, document_->corrections(), engine_.display().Text());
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
    // Hands over recorded_ as the place to start: with 3 events queued and 5 on the tape, the
    // append starts at 3 and recorded_ becomes 5. Calling Record again without a new event does
    // nothing.
    history_->Append(stored_, document_->events(), recorded_, document_->lineCount(), engine_.display().Text(), Now());
    recorded_ = document_->events().size();
}

void TapeSession::KeyAccepted(KeyCode code)
{
    if (IsClear(code)) {
        // While Reopen replays, a Clear must not set aside the tape being rebuilt.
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
    // A replayed event only builds the document. Reopen sets recorded_ and sends one Replaced
    // change itself when the replay is over, so the stored events are not appended a second time.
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
    // Needs stored_, so it comes before the handle is moved away.
    EndCurrent();
    // From here until BeginNewTape document_ is null, so nothing that reads the document may come
    // between.
    Held cleared { std::move(document_), std::move(stored_) };
    BeginNewTape();
    // Lands on top of the cleared tape's own steps: once the Clear is undone, that tape's notes
    // and renames can be undone in turn. The step is in place before listeners are told, so they
    // see that undo is possible.
    undo_.Push(std::make_unique<ClearStep>(std::move(cleared)));
    Notify({ TapeChange::Kind::Replaced, 0 });
}

// Does not end the tape it replaces; the caller does that first and takes the document and handle
// if it wants to keep them.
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
    // The row was ended when this tape was set aside, so it is taken up again before new events
    // are appended to it.
    if (history_ != nullptr && stored_)
        history_->Resume(stored_);
    // The document already holds these events: the engine is only brought to where they lead.
    engine_.SetListener(nullptr);
    const TapeEvents& events = document_->events();
    // Replays with the corrections put in, so the display and totals match the corrected lines and
    // not the keys as first typed.
    ReplayCorrected(events, SubstitutionsOf(events, document_->corrections()), engine_);
    engine_.SetListener(this);
    recorded_ = document_->events().size();
    Notify({ TapeChange::Kind::Replaced, 0 });
    return previous;
}

std::optional<std::string> TapeSession::ReopenLast()
{
    if (history_ == nullptr)
        return "no history is kept";
    // A storedId() of 0 means no row, so it is passed as nullopt and not as an id.
    const auto id = history_->LastReopenable(storedId() != 0 ? std::optional(storedId()) : std::nullopt);
    if (!id)
        return "there is no stored tape to reopen";
    return Reopen(*id);
}

// All the checks come before EndCurrent, so a refusal leaves the current tape, the engine and the
// undo history as they were.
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
    // Checked before any replay, which needs a conversion record for each conversion byte.
    if (!tape->events.Consistent())
        return "tape " + std::to_string(id) + " is damaged";

    // A corrected tape is recalculated aside first: a stored correction that no longer applies
    // leaves the current tape as it is.
    std::optional<Recalculation> corrected;
    if (!tape->corrections.empty()) {
        corrected = Recalculate(tape->events, tape->corrections);
        if (corrected->refusal)
            return "tape " + std::to_string(id) + " is damaged";
    }

    EndCurrent();
    if (corrected) {
        MakeLive(*corrected, engine_);
        document_ = std::move(corrected->document);
    } else {
        document_ = std::make_unique<TapeDocument>();
        // Unlike Swap, the listener stays attached: the new document is empty and is filled by
        // KeyAccepted and Converted as the events are replayed.
        replaying_ = true;
        Replay(tape->events, engine_);
        replaying_ = false;
    }
    // Put straight into the document, not through the session's PutNote, which would write them
    // back to the history and notify for each one.
    for (auto& [anchor, text] : tape->notes)
        document_->PutNote(anchor, std::move(text));
    document_->SetName(tape->summary.name);
    stored_ = history_->Hold(*tape);
    // The stored events count as queued, so only those typed from now on are appended to the row.
    recorded_ = document_->events().size();
    // The steps belong to the tape that was current, and their anchors would mean nothing on this
    // one.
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
    // An unchanged note records no step, which also keeps the undone steps available for redo.
    if (before == text)
        return std::nullopt;
    // The step keeps the anchor, not the line number, and its own copy of the text, which is moved
    // on in the next call.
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
    // The history is given the text first, because the document then takes it by move.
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

bool TapeSession::Undo(std::string* problem)
{
    // The steps come back through PutNote, PutName, PutCorrections or Swap. None of these pushes a
    // step, so only UndoHistory moves steps between its stacks during the call.
    return undo_.Undo(*this, problem);
}

bool TapeSession::Redo(std::string* problem)
{
    return undo_.Redo(*this, problem);
}

std::pair<std::string, char> TapeSession::EntryNow(int line) const
{
    const TapeEvents& events = document_->events();
    const EntryEvents entry = document_->EntryOfLine(line);
    const auto& corrections = document_->corrections();
    // Searched from the end, since the newest correction of an entry wins: an entry typed as 12,
    // corrected to 15 and then to 18, gives 18.
    const auto latest = std::ranges::find(corrections.rbegin(), corrections.rend(), entry.first,
        [](const Correction& c) { return std::size_t { c.firstEvent }; });
    if (latest != corrections.rend())
        return { latest->number, latest->op };
    return { EntryText(events, entry), EntryOperator(events, entry) };
}

std::optional<std::string> TapeSession::CorrectionProblem(int line, bool op) const
{
    if (auto problem = document_->CorrectionProblem(line, engine_.tape()))
        return problem;
    if (op && !document_->EntryOfLine(line).opEvent)
        return "line " + std::to_string(line) + " began a calculation and has no operator to change";
    return std::nullopt;
}

std::optional<std::string> TapeSession::Correct(int line, std::string_view number, std::optional<char> op)
{
    if (auto problem = CorrectionProblem(line, op.has_value()))
        return problem;
    if (auto problem = NumberProblem(number))
        return problem;
    if (op && !IsEntryOperator(*op))
        return "an operator is one of + - * / %";
    const EntryEvents entry = document_->EntryOfLine(line);
    const auto [numberNow, opNow] = EntryNow(line);
    // The entry is known by its first event, which stays the same when lines are recalculated.
    // Without a new operator the present one is kept, so changing only the number does not undo an
    // earlier change from + to *.
    Correction correction { static_cast<std::uint32_t>(entry.first), std::string(number), op.value_or(opNow), Now() };
    // Compared as text: a different spelling of the same value is still a correction.
    if (correction.number == numberNow && correction.op == opNow)
        return std::nullopt;
    std::vector<Correction> corrections = document_->corrections();
    corrections.push_back(correction);
    // The step is pushed only after this succeeds, so a refused correction adds nothing to undo
    // and drops nothing from redo.
    if (auto problem = PutCorrections(std::move(corrections)))
        return problem;
    undo_.Push(std::make_unique<CorrectionStep>(std::move(correction)));
    return std::nullopt;
}

std::optional<std::string> TapeSession::PutCorrections(std::vector<Correction> corrections)
{
    // Worked out aside from the recorded events; a refusal returns before the engine or document
    // is touched.
    Recalculation recalculated = Recalculate(document_->events(), corrections);
    if (recalculated.refusal)
        return "line " + std::to_string(recalculated.refusal->line)
            + " would be refused: " + recalculated.refusal->reason;
    // Has to be counted before MakeLive, while the engine still holds the old lines.
    const int changed = ChangedLines(engine_.tape(), recalculated.scratch->tape);
    MakeLive(recalculated, engine_);
    // The recalculated document is a new one, so the notes and the name are carried over before it
    // replaces the old.
    for (const auto& [anchor, text] : document_->notes())
        recalculated.document->PutNote(anchor, text);
    recalculated.document->SetName(document_->name());
    document_ = std::move(recalculated.document);
    // The events are the same as before, so recorded_ stays right and only the corrections and the
    // display are written.
    if (history_ != nullptr && stored_)
        history_->SetCorrections(stored_, document_->corrections(), engine_.display().Text());
    Notify({ TapeChange::Kind::Recalculated, 0, changed });
    return std::nullopt;
}

void TapeSession::AddChangeListener(std::function<void(const TapeChange&)> listener)
{
    listeners_.push_back(std::move(listener));
}

void TapeSession::Notify(const TapeChange& change)
{
    // Listeners run at once, in the order they were added, and stay for the session's life, so
    // whatever they capture must last as long.
    for (const auto& listener : listeners_)
        listener(change);
}

} // namespace sumwright
