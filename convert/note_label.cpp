// NoteLabel: left-aligned plain text; a web address in it can be selected and copied.
#include "convert/note_label.h"

#include "qt_text/qt_text.h"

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
    QString shown = ToQString(text);
    shown.remove(QLatin1Char('\r'));
    setText(shown);
}

} // namespace sumwright
