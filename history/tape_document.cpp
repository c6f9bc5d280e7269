// TapeDocument: events in, the lines each committed, notes by anchor, and the tape's sums.
#include "history/tape_document.h"

#include <algorithm>

namespace sumwright {

namespace {

// The length of the UTF-8 sequence starting with `lead`, 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point at `text[i]` of `length` bytes, or -1 when the sequence is malformed.
long DecodeAt(std::string_view text, std::size_t i, int length)
{
    if (i + static_cast<std::size_t>(length) > text.size())
        return -1;
    // Indexed by length, the mask keeps the lead byte's payload bits. For C3 A9 the lead gives 3,
    // and 3 << 6 | 0x29 is 0xE9.
    static constexpr unsigned char kLeadMask[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    long code = static_cast<unsigned char>(text[i]) & kLeadMask[length];
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((byte & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (byte & 0x3F);
    }
    // The smallest code point each length may carry, which rejects overlong forms: E0 80 80
    // decodes to 0, below 0x800. Surrogates such as ED A0 80 (0xD800) are rejected too.
    static constexpr long kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    return code;
}

bool IsControl(long code)
{
    // U+2028 and U+2029 are the line and paragraph separators, which would break a note's single
    // line.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

} // namespace

std::optional<std::string> NoteProblem(std::string_view text)
{
    // Counts code points, not bytes: 500 two-byte characters take 1000 bytes and still pass.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const int length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A length of 0 becomes an error here, so the loop never goes on without advancing `i`.
        const long code = length == 0 ? -1 : DecodeAt(text, i, length);
        if (code < 0)
            return "the text must be UTF-8";
        if (IsControl(code))
            return "the text must be one line, without control characters";
        i += static_cast<std::size_t>(length);
    }
    if (characters > kMaxNoteCharacters)
        return "the text must be at most 500 characters long";
    return std::nullopt;
}

void TapeDocument::RecordKey(KeyCode code, const Tape& tape, long double total)
{
    // The event goes in first, because LinesCommitted credits new lines to the last event
    // recorded.
    events_.AddKey(code);
    LinesCommitted(tape, total);
}

void TapeDocument::RecordConversion(const ConversionText& conversion, const Tape& tape)
{
    events_.AddConversion(conversion);
    LinesCommitted(tape, 0);
}

// Lines on the tape beyond those already known were committed by the newest event. An "=" recorded
// as event 3 that commits an entry and a total appends 3 twice; an event that commits nothing
// appends nothing. `lineEvent_` thus stays sorted, which the binary searches in AnchorOf and
// LineOf need.
void TapeDocument::LinesCommitted(const Tape& tape, long double total)
{
    const auto event = static_cast<std::uint32_t>(events_.size() - 1);
    for (int line = lineCount(); line < tape.lineCount(); ++line) {
        lineEvent_.push_back(event);
        switch (tape.lineKind(line)) {
        case LineKind::Entry: ++entries_; break;
        case LineKind::Total:
            grandTotal_ += total;
            entries_ = 0;
            break;
        case LineKind::Header:
        case LineKind::ConvertedTotal: entries_ = 0; break;
        }
    }
}

LineAnchor TapeDocument::AnchorOf(int line) const
{
    const auto index = static_cast<std::size_t>(line - 1);
    const std::uint32_t event = lineEvent_[index];
    const auto first = std::ranges::lower_bound(lineEvent_, event);
    return { event, static_cast<std::uint8_t>(index - static_cast<std::size_t>(first - lineEvent_.begin())) };
}

std::optional<int> TapeDocument::LineOf(LineAnchor anchor) const
{
    const auto first = std::ranges::lower_bound(lineEvent_, anchor.event);
    const auto index = static_cast<std::size_t>(first - lineEvent_.begin()) + anchor.part;
    // The event is compared as well because a part that is too large runs into the next event's
    // lines: with {1, 3, 3}, anchor {1, 1} reaches index 1, which belongs to event 3.
    if (index >= lineEvent_.size() || lineEvent_[index] != anchor.event)
        return std::nullopt;
    return static_cast<int>(index) + 1;
}

// The view points into `notes_` and holds only until that note is changed or removed.
std::string_view TapeDocument::NoteOfLine(int line) const
{
    if (notes_.empty() || line < 1 || line > lineCount())
        return {};
    const auto found = notes_.find(AnchorOf(line));
    return found == notes_.end() ? std::string_view() : std::string_view(found->second);
}

void TapeDocument::PutNote(LineAnchor anchor, std::string text)
{
    if (text.empty())
        notes_.erase(anchor);
    else
        notes_[anchor] = std::move(text);
}

void TapeDocument::SetCorrections(std::vector<Correction> corrections)
{
    corrections_ = std::move(corrections);
    // The list given replaces the old one whole, so the marks are rebuilt from nothing.
    marks_.clear();
    for (const Correction& c : corrections_) {
        const std::optional<EntryEvents> entry = EntryStartingAt(events_, c.firstEvent);
        if (!entry)
            continue;
        // The marks are of the events as typed, which never change: the first original stays.
        std::string mark = "was " + EntryText(events_, *entry);
        if (const char op = EntryOperator(events_, *entry); op != 0)
            mark.append(1, ' ').append(1, op);
        // Keyed by the committing event, not the entry's first one, since that is what Was can get
        // from a line. An entry "12" with operator "+" gives "was 12 +".
        marks_.emplace(static_cast<std::uint32_t>(entry->commit), std::move(mark));
    }
}

std::string TapeDocument::Was(int line) const
{
    if (marks_.empty() || line < 0 || line >= lineCount())
        return {};
    const LineAnchor anchor = AnchorOf(line + 1);
    const auto found = marks_.find(anchor.event);
    // An "=" commits its entry as part 0 and the total as part 1 under the same event, so the part
    // check keeps the mark off the total.
    return anchor.part != 0 || found == marks_.end() ? std::string() : found->second;
}

std::optional<std::string> TapeDocument::CorrectionProblem(int line, const Tape& tape) const
{
    const std::string name = "line " + std::to_string(line);
    // Checked against both counts, since the line's kind is read from `tape` and its anchor from
    // this document.
    if (line < 1 || line > lineCount() || line > tape.lineCount())
        return "there is no " + name + " on the tape";
    switch (tape.lineKind(line - 1)) {
    case LineKind::Total: return name + " is a total, which follows from the entries";
    case LineKind::Header: return name + " is a conversion's header, which follows from the conversion";
    case LineKind::ConvertedTotal: return name + " is a converted total, which follows from the conversion";
    case LineKind::Entry: break;
    }
    const EntryLookup entry = EntryCommittedAt(events_, AnchorOf(line).event);
    if (!entry.entry)
        return name + " cannot be changed: " + entry.problem;
    return std::nullopt;
}

EntryEvents TapeDocument::EntryOfLine(int line) const
{
    // The lookup is dereferenced unchecked, so CorrectionProblem must have returned nullopt for
    // this line first.
    return *EntryCommittedAt(events_, AnchorOf(line).event).entry;
}

} // namespace sumwright
