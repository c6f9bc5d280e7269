// NoteLabel: left-aligned plain text; a web address in it can be selected and copied.
#include "convert/note_label.h"

namespace sumwright {

NoteLabel::NoteLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void NoteLabel::SetText(std::string_view text)
{
    text_ = text;
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.remove(QLatin1Char('\r'));
    setText(shown);
}

} // namespace sumwright
