// NoteLabel: a conversion page's note (control 120), a static text behind the text port.
#pragma once

#include "core/ports.h"

#include <QLabel>

namespace sumwright {

class NoteLabel final : public QLabel, public TextPort {
    Q_OBJECT

public:
    explicit NoteLabel(QWidget* parent = nullptr);

    // The note keeps its text as given; a carriage return after a line feed shows as nothing.
    void SetText(std::string_view text) override;
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

} // namespace sumwright
