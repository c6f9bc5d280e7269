// CorrectionStep: a correction of an entry as an undo step.
#pragma once

#include "history/correction.h"
#include "history/undo_history.h"

namespace sumwright {

// Undo takes the correction's record back and recalculates; redo makes it again. Either may be
// refused when keys typed since would not follow the recalculated tape.
class CorrectionStep final : public UndoStep {
public:
    explicit CorrectionStep(Correction correction);
    std::string_view Name() const override { return "Correction"; }
    std::optional<std::string> Undo(TapeSession& session) override;
    std::optional<std::string> Redo(TapeSession& session) override;

private:
    Correction correction_;
};

} // namespace sumwright
