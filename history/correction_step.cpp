// CorrectionStep: taking a correction's record off the tape's list, or putting it back.
#include "history/correction_step.h"

#include "history/tape_session.h"

#include <algorithm>

namespace sumwright {

CorrectionStep::CorrectionStep(Correction correction)
    : correction_(std::move(correction))
{
}

std::optional<std::string> CorrectionStep::Undo(TapeSession& session)
{
    std::vector<Correction> corrections = session.document().corrections();
    // Steps are undone latest first, so this record is the latest of its kind.
    const auto found = std::ranges::find(corrections.rbegin(), corrections.rend(), correction_);
    if (found == corrections.rend())
        return std::nullopt;
    corrections.erase(std::next(found).base());
    return session.PutCorrections(std::move(corrections));
}

std::optional<std::string> CorrectionStep::Redo(TapeSession& session)
{
    std::vector<Correction> corrections = session.document().corrections();
    corrections.push_back(correction_);
    return session.PutCorrections(std::move(corrections));
}

} // namespace sumwright
