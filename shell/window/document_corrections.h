// The correction ports over a tape document: the current tape's, through its session, or a stored one's.
#pragma once

#include "history/tape_document.h"
#include "history/tape_session.h"
#include "shell/window/tape_corrections.h"

namespace sumwright {

// Corrections of whichever tape is current; each is the session's, an undo step like any other.
class SessionCorrections final : public TapeCorrections {
public:
    explicit SessionCorrections(TapeSession& session)
        : session_(session)
    {
    }
    std::optional<std::string> Problem(int line, bool op) const override
    {
        return session_.CorrectionProblem(line, op);
    }
    std::optional<std::string> Correct(int line, std::string_view number, std::optional<char> op) override
    {
        return session_.Correct(line, number, op);
    }
    std::string Was(int line) const override { return session_.Was(line - 1); }

private:
    TapeSession& session_;
};

// A stored tape shown read-only: its marks are shown, nothing is changed.
class StoredCorrections final : public TapeCorrections {
public:
    explicit StoredCorrections(const TapeDocument& document)
        : document_(document)
    {
    }
    std::optional<std::string> Problem(int, bool) const override { return "a stored tape is read-only"; }
    std::optional<std::string> Correct(int, std::string_view, std::optional<char>) override
    {
        return "a stored tape is read-only";
    }
    std::string Was(int line) const override { return document_.Was(line - 1); }

private:
    const TapeDocument& document_;
};

} // namespace sumwright
