// TapeDocument: the current tape as a document: its events, the lines they committed, notes, name and sums.
#pragma once

#include "core/calc_state.h"
#include "history/correction.h"
#include "history/tape_events.h"
#include "tape/line_marks.h"
#include "tape/tape.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Where a note is kept: the event that committed its line and which of that event's lines it is
// ("=" commits the entry and the total, a conversion its header and the converted total). Events
// are never rewritten, so an anchor names the same line for the life of the tape.
struct LineAnchor {
    std::uint32_t event = 0;
    std::uint8_t part = 0;
    auto operator<=>(const LineAnchor&) const = default;
};

inline constexpr std::size_t kMaxNoteCharacters = 500;

// Why `text` cannot be a note or a tape's name (more than 500 characters, a control character,
// not UTF-8), or nullopt.
std::optional<std::string> NoteProblem(std::string_view text);

// Lines are numbered from 1, as the user sees them; the in-progress row has no number. The
// document learns of each event after the engine made it, from the tape the engine wrote.
class TapeDocument final : public LineMarks {
public:
    // Records an event the engine has just made on `tape`, whose total is now `total`.
    void RecordKey(KeyCode code, const Tape& tape, long double total);
    void RecordConversion(const ConversionText& conversion, const Tape& tape);

    const TapeEvents& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    int lineCount() const { return static_cast<int>(lineEvent_.size()); }

    // Line `line` (from 1) of this tape; the line must exist.
    LineAnchor AnchorOf(int line) const;
    // The line an anchor stands for, or nullopt when the tape has no such line.
    std::optional<int> LineOf(LineAnchor anchor) const;

    // The note of line `line` (from 1), empty when it has none or there is no such line.
    std::string_view NoteOfLine(int line) const;
    // LineMarks: the note of committed line `line` counted from 0.
    std::string_view Note(int line) const override { return NoteOfLine(line + 1); }
    // Sets or, with an empty text, removes a note; the text is not checked here.
    void PutNote(LineAnchor anchor, std::string text);
    const std::map<LineAnchor, std::string>& notes() const { return notes_; }

    // Every correction made, oldest first; an entry's latest one holds, the first original stays
    // its audit mark.
    const std::vector<Correction>& corrections() const { return corrections_; }
    void SetCorrections(std::vector<Correction> corrections);
    // LineMarks: "was TEXT OP" for a corrected entry, the line as it was first typed.
    std::string Was(int line) const override;
    // Whether committed line `line` (from 1) is an entry that can be corrected: nullopt, or why not.
    std::optional<std::string> CorrectionProblem(int line, const Tape& tape) const;
    // The entry committed as line `line` (from 1); the line must be one that can be corrected.
    EntryEvents EntryOfLine(int line) const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The sum, in extended precision, of the totals at this tape's "=" lines.
    long double grandTotal() const { return grandTotal_; }
    // Entries committed since the last "=", conversion or Clear.
    int entriesSinceTotal() const { return entries_; }

private:
    void LinesCommitted(const Tape& tape, long double total);

    TapeEvents events_;
    std::vector<std::uint32_t> lineEvent_; // the event that committed each line
    std::map<LineAnchor, std::string> notes_;
    std::vector<Correction> corrections_;
    std::map<std::uint32_t, std::string> marks_; // audit marks by the event that commits the entry
    std::string name_;
    long double grandTotal_ = 0;
    int entries_ = 0;
};

} // namespace sumwright
