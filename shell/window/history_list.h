// HistoryList: the stored tapes beside the tape window's table, newest first, and what can be done with one.
#pragma once

#include "history/history.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace sumwright {

// Enter (or View) shows the chosen tape read-only; Reopen makes it the current tape; Rename names
// the current tape; Delete (or the Delete key) asks to delete a stored one. The current tape is
// marked and cannot be deleted; nor can a tape another running program holds.
class HistoryList final : public QWidget {
    Q_OBJECT

public:
    explicit HistoryList(QWidget* parent = nullptr);

    // Lists `tapes`, newest first; `current` is the current tape's id, 0 when it is not stored yet.
    void Show(std::vector<TapeSummary> tapes, std::int64_t current);
    std::optional<std::int64_t> selectedId() const;
    void Select(std::int64_t id);
    QTreeWidget* list() const { return list_; }
    // The list's rows as shown, for tests and assistive technology: "Tape N (current)", started, lines, name.
    static QString Caption(const TapeSummary& tape, std::int64_t current);

signals:
    void viewRequested(qint64 id);
    void reopenRequested(qint64 id);
    void renameRequested(qint64 id);
    void deleteRequested(qint64 id);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SelectionChanged();
    void Request(void (HistoryList::*signal)(qint64));

    QTreeWidget* list_;
    QPushButton* view_;
    QPushButton* reopen_;
    QPushButton* rename_;
    QPushButton* delete_;
    std::int64_t current_ = 0;
};

} // namespace sumwright
