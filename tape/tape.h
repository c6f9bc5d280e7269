// Tape: the calculator's paper roll, its committed lines and their mirror in the tape list.
#pragma once

#include "tape/line_store.h"
#include "tape/list_port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// What a committed line is. A header is free text that can look like an entry, so the kind is
// recorded as the line is written rather than guessed from its text later.
enum class LineKind : std::uint8_t {
    Entry, // "%16s %c" of an entry and the operator that applied it (a blank after "=")
    Total, // "%16s =" of the total
    Header, // a conversion header, the text whole
    ConvertedTotal, // "%16s c" of the total a conversion produced
};

// The lines are held twice: here, for printing, and as the items of the tape list, which also
// shows one more item below them, the in-progress line (the entry being typed, or " ").
// Lines are never cut and never dropped; only TapeReset empties the record.
class Tape {
public:
    explicit Tape(ListPort& list)
        : list_(list)
    {
    }

    // Empties the lines; leaves the list alone (Clear empties it itself).
    void TapeReset();
    // commit = false: shows `text` as the in-progress line ("%16s  "), `op` unused.
    // commit = true: appends the line "%16s %c" and a fresh " " in-progress item.
    void TapeWrite(std::string_view text, char op, bool commit);
    // Appends a free-text line, such as a conversion header; the selection stays where it was.
    void TapeWriteHeader(std::string_view text);
    // Takes the lines of `replayed`, a tape made again elsewhere, which is left empty, and shows
    // them in this tape's list at once, as `replayed`'s list shows them: its item below the lines
    // and its selection. No line is announced as committed: none was typed. `replayed`'s list
    // need only hold its count, its selection and its last item.
    void TakeLines(Tape& replayed);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    std::string_view line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    LineKind lineKind(int i) const { return kinds_[static_cast<std::size_t>(i)]; }
    ListPort& list() { return list_; }

    // Called with a line's index once it is committed and shown, after the list has its new
    // in-progress item; the window announces the line to assistive technology from here.
    void SetCommitListener(std::function<void(int line)> listener) { committed_ = std::move(listener); }

private:
    // Formats into a buffer kept between keys, so typing allocates nothing.
    std::string_view Field(std::string_view text, std::string_view suffix);

    void Committed(LineKind kind);

    LineStore lines_;
    std::vector<LineKind> kinds_; // one byte per line, beside lines_
    ListPort& list_;
    std::string field_;
    std::function<void(int line)> committed_;
};

} // namespace sumwright
