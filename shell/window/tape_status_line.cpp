// TapeStatusLine: entries, total and grand total in one label.
#include "shell/window/tape_status_line.h"

#include "qt_text/qt_text.h"

namespace sumwright {

namespace {

QString OrZero(const std::string& text)
{
    return text.empty() ? QStringLiteral("0") : ToQString(text);
}

} // namespace

TapeStatusLine::TapeStatusLine(QWidget* parent)
    : QLabel(parent)
{
    // Its name, what a screen reader says, is the text itself.
    setAccessibleDescription(QStringLiteral("Status"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QString TapeStatusLine::Text(const TapeStatus& status)
{
    QString text = QStringLiteral("Entries: %1    Total: %2").arg(status.entries).arg(OrZero(status.total));
    if (status.grandTotal)
        text += QStringLiteral("    Grand total: %1").arg(OrZero(*status.grandTotal));
    return text;
}

void TapeStatusLine::Show(const TapeStatus& status)
{
    ShowMessage(Text(status));
}

void TapeStatusLine::ShowMessage(const QString& message)
{
    if (text() == message)
        return;
    setText(message);
}

} // namespace sumwright
