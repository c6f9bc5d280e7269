// TapeTableModel: the live tape list's edits passed on row for row; columns from one table.
#include "shell/window/tape_table_model.h"

#include "qt_text/qt_text.h"

#include "shell/window/tape_corrections.h"
#include "shell/window/tape_line_columns.h"
#include "shell/window/tape_notes.h"

namespace sumwright {

namespace {

// Presents a tape as a table of five columns, over the live list or a stored tape. Live, the
// list's signals drive the begin and end calls of this model, so its row count changes in step
// with what the views are told. Reading goes from data through ColumnText to RowText, with
// LineNumber deciding whether a row is a committed line or the one in progress. Writing goes
// through setData, which stores a note itself but only announces a correction by signal.
struct ColumnSpec {
    const char* title;
    Qt::Alignment alignment;
};

// Indexed by column number, so the rows must stay in the order of the Column enum.
constexpr ColumnSpec kColumns[TapeTableModel::ColumnCount] = {
    { "Line", Qt::AlignRight | Qt::AlignVCenter },
    { "Number", Qt::AlignRight | Qt::AlignVCenter },
    { "Op", Qt::AlignHCenter | Qt::AlignVCenter },
    { "Note", Qt::AlignLeft | Qt::AlignVCenter },
    { "Was", Qt::AlignLeft | Qt::AlignVCenter },
};

} // namespace

// Must run before another tape is shown: signals of the former list would otherwise start inserts
// and removals here that have nothing to do with the rows now shown.
void TapeTableModel::Disconnect()
{
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
}

void TapeTableModel::ShowLive(const Tape& tape, const ListPort& list, const QAbstractItemModel& changes,
    TapeNotes* notes, TapeCorrections* corrections)
{
    // The reset encloses the exchange of pointers, so the views drop their indexes and read the
    // row count afresh. The pointers are not owned; tape and list must live as long as they are
    // shown.
    beginResetModel();
    Disconnect();
    tape_ = &tape;
    list_ = &list;
    notes_ = notes;
    corrections_ = corrections;
    // The list's rows are this model's rows, so its signals are passed on with their numbers.
    const auto passOn = [this, &changes](auto signal, auto handler) {
        connections_.push_back(connect(&changes, signal, this, handler));
    };
    // Each change needs both halves: the begin call has to come before the list changes and the
    // end call after it, since rowCount reads the list's count directly.
    passOn(&QAbstractItemModel::rowsAboutToBeInserted,
        [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    passOn(&QAbstractItemModel::rowsInserted, [this] { endInsertRows(); });
    passOn(&QAbstractItemModel::rowsAboutToBeRemoved,
        [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    passOn(&QAbstractItemModel::rowsRemoved, [this] { endRemoveRows(); });
    passOn(&QAbstractItemModel::modelAboutToBeReset, [this] { beginResetModel(); });
    passOn(&QAbstractItemModel::modelReset, [this] { endResetModel(); });
    endResetModel();
}

void TapeTableModel::ShowStored(const Tape& tape, TapeNotes* notes, TapeCorrections* corrections)
{
    beginResetModel();
    Disconnect();
    tape_ = &tape;
    // Without a list, live() is false, which makes the cells read-only, and the rows are counted
    // from the tape itself.
    list_ = nullptr;
    notes_ = notes;
    corrections_ = corrections;
    endResetModel();
}

void TapeTableModel::SetThousandsSeparator(bool on)
{
    if (on == thousands_)
        return;
    thousands_ = on;
    // Only the shown text of the number column depends on the setting. An empty table is left out,
    // as its last row would be -1.
    if (rowCount() > 0)
        emit dataChanged(index(0, NumberColumn), index(rowCount() - 1, NumberColumn), { Qt::DisplayRole });
}

void TapeTableModel::NoteChanged(int line)
{
    if (line >= 1 && line <= rowCount())
        emit dataChanged(index(line - 1, NoteColumn), index(line - 1, NoteColumn), { Qt::DisplayRole });
}

void TapeTableModel::NotesChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, NoteColumn), index(rowCount() - 1, NoteColumn), { Qt::DisplayRole });
}

int TapeTableModel::rowCount(const QModelIndex& parent) const
{
    // Zero below a valid parent, because a table's cells have no rows under them.
    if (parent.isValid() || tape_ == nullptr)
        return 0;
    return list_ != nullptr ? list_->Count() : tape_->lineCount();
}

int TapeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int TapeTableModel::LineNumber(int row) const
{
    // With 3 committed lines and a list of 4 items, rows 0 to 2 give 1 to 3, and row 3, the one in
    // progress, gives 0. Other methods use that 0 as the test for "not committed".
    return tape_ != nullptr && row >= 0 && row < tape_->lineCount() ? row + 1 : 0;
}

std::string TapeTableModel::RowText(int row) const
{
    // A committed line is read from the tape even when live; the list's text serves only for a row
    // the tape does not have yet.
    if (LineNumber(row) != 0)
        return std::string(tape_->line(row));
    return list_ != nullptr && row >= 0 && row < list_->Count() ? list_->Text(row) : std::string();
}

std::string TapeTableModel::Note(int row) const
{
    const int line = LineNumber(row);
    return line != 0 && notes_ != nullptr ? notes_->Note(line) : std::string();
}

std::string TapeTableModel::ColumnText(int row, int column) const
{
    const int line = LineNumber(row);
    const std::string text = RowText(row);
    const LineColumns columns = line != 0 ? SplitLine(text, tape_->lineKind(row)) : SplitInProgress(text);
    switch (column) {
    case LineColumn: return line != 0 ? std::to_string(line) : std::string();
    case NumberColumn:
        // A header line's text is left without separators. `line == 0` is tested first so that the
        // tape is not asked for the kind of a row it does not hold.
        if (thousands_ && (line == 0 || tape_->lineKind(row) != LineKind::Header))
            return WithThousandsSeparators(columns.number);
        return std::string(columns.number);
    case OperatorColumn: return std::string(columns.op);
    case NoteColumn: return Note(row);
    case WasColumn: return line != 0 && corrections_ != nullptr ? corrections_->Was(line) : std::string();
    default: return {};
    }
}

std::optional<std::string> TapeTableModel::CorrectionProblem(const QModelIndex& index) const
{
    const int line = LineNumber(index.row());
    const bool op = index.column() == OperatorColumn;
    // nullopt here means only that there is no reason to give, not that the cell can be edited;
    // flags checks the line, the column and live() itself.
    if (line == 0 || (index.column() != NumberColumn && !op))
        return std::nullopt;
    if (!live() || corrections_ == nullptr)
        return "a stored tape is read-only";
    return corrections_->Problem(line, op);
}

std::string TapeTableModel::SearchText(int row) const
{
    // Uses the unseparated text, so what is found does not depend on the thousands setting.
    std::string text = RowText(row);
    text.push_back('\n'); // a match never runs from the line into its note
    text.append(Note(row));
    return text;
}

QVariant TapeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::EditRole:
        // The number as the tape holds it, without separators, to be edited.
        if (index.column() == NumberColumn && LineNumber(index.row()) != 0) {
            const std::string text = RowText(index.row());
            return ToQString(SplitLine(text, tape_->lineKind(index.row())).number);
        }
        // Other columns, and the number of the row in progress, give their shown text.
        return ToQString(ColumnText(index.row(), index.column()));
    case kRefusalRole: {
        const std::optional<std::string> problem = CorrectionProblem(index);
        // An empty QVariant means there is no refusal to tell.
        return problem ? QVariant(ToQString(*problem)) : QVariant();
    }
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return ToQString(ColumnText(index.row(), index.column()));
    case Qt::TextAlignmentRole: {
        // A header's text stands in the number column but is aligned left, unlike the figures; its
        // other cells keep their column's alignment.
        const bool header = LineNumber(index.row()) != 0 && tape_->lineKind(index.row()) == LineKind::Header;
        if (index.column() == NumberColumn && header)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(kColumns[index.column()].alignment);
    }
    default: return {};
    }
}

QVariant TapeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kColumns[section].title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kColumns[section].alignment);
    return {};
}

Qt::ItemFlags TapeTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Notes belong to committed lines of the tape being typed on; a stored tape is read-only.
    if (index.column() == NoteColumn && live() && notes_ != nullptr && LineNumber(index.row()) != 0)
        flags |= Qt::ItemIsEditable;
    // An entry's number and operator, on the live tape, when they can be corrected.
    if ((index.column() == NumberColumn || index.column() == OperatorColumn) && LineNumber(index.row()) != 0 && live()
        && corrections_ != nullptr && !CorrectionProblem(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TapeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Asks flags again rather than relying on the view. What passes is on a committed line of the
    // live tape, and for a note notes_ is known to be set, so it is used below without a test.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (index.column() != NoteColumn) {
        const QString typed = value.toString().trimmed();
        const int line = LineNumber(index.row());
        // The signal carries both parts of the entry: a typed number goes with an empty operator,
        // while a typed operator goes with the line's present number, read by EditRole so that it
        // has no separators.
        if (index.column() == NumberColumn)
            emit correctionAsked(line, typed, QString());
        else
            emit correctionAsked(line, index.siblingAtColumn(NumberColumn).data(Qt::EditRole).toString(), typed);
        // True means the request was passed on; the model has changed nothing and so emits no
        // dataChanged.
        return true;
    }
    // The note is passed on as typed, spaces included, unlike a correction, which is trimmed. On
    // refusal the signal names the line, and false tells the view that nothing was stored.
    if (!notes_->SetNote(LineNumber(index.row()), ToUtf8(value.toString()))) {
        emit noteRefused(LineNumber(index.row()));
        return false;
    }
    emit dataChanged(index, index, { Qt::DisplayRole });
    return true;
}

} // namespace sumwright
