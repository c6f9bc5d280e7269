// TapeTableModel: the tape window's rows and columns over the live tape or a stored one.
#pragma once

#include "tape/list_port.h"
#include "tape/tape.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>

namespace sumwright {

class TapeCorrections;
class TapeNotes;

// Live, the rows are the tape list's items, the committed lines and the in-progress row last, and
// every change of the list reaches the views as the same single-row inserts and removals, so a
// key costs the same on a tape of any length. A stored tape shows its committed lines, read-only.
// Columns come from one table; a new column is a row there and a case in ColumnText.
class TapeTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { LineColumn, NumberColumn, OperatorColumn, NoteColumn, WasColumn, ColumnCount };
    // The role that says why a cell cannot be edited, as for a total's number: a text, or nothing.
    static constexpr int kRefusalRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // `changes` is the tape list's own item model, which announces each of its edits.
    void ShowLive(const Tape& tape, const ListPort& list, const QAbstractItemModel& changes, TapeNotes* notes,
        TapeCorrections* corrections = nullptr);
    void ShowStored(const Tape& tape, TapeNotes* notes, TapeCorrections* corrections = nullptr);
    bool live() const { return list_ != nullptr; }
    const Tape* tape() const { return tape_; }

    // The note of line `line` (from 1), or of every line, changed outside the table (undo, another tape).
    void NoteChanged(int line);
    void NotesChanged();

    void SetThousandsSeparator(bool on);
    bool thousandsSeparator() const { return thousands_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The row's committed line number, from 1; 0 for the in-progress row.
    int LineNumber(int row) const;
    // What find looks through: the line's text as the tape holds it (no separators), and its note.
    std::string SearchText(int row) const;
    std::string Note(int row) const;
    // A column's text in `row`, as shown.
    std::string ColumnText(int row, int column) const;

signals:
    // The note of line `line` was refused (too long, a control character); nothing changed.
    void noteRefused(int line);
    // A number or operator was typed into line `line`'s cell; the correction is the window's to
    // make once the editor has closed, as it recalculates the whole table.
    void correctionAsked(int line, const QString& number, const QString& op);

private:
    void Disconnect();
    std::string RowText(int row) const;
    // Why the cell of a committed line cannot be corrected, or nullopt; only numbers and operators can.
    std::optional<std::string> CorrectionProblem(const QModelIndex& index) const;

    const Tape* tape_ = nullptr;
    const ListPort* list_ = nullptr;
    TapeNotes* notes_ = nullptr;
    TapeCorrections* corrections_ = nullptr;
    bool thousands_ = false;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace sumwright
