// TapeStatusLine: the tape window's status line, the current calculation at a glance.
#pragma once

#include <QLabel>

#include <optional>
#include <string>

namespace sumwright {

struct TapeStatus {
    int entries = 0; // entries since the last "=", conversion or Clear
    std::string total; // as the display shows it
    std::optional<std::string> grandTotal; // the sum of the totals at the tape's "=" lines
};

// One line of text, readable by assistive technology as the label's name.
class TapeStatusLine final : public QLabel {
public:
    explicit TapeStatusLine(QWidget* parent = nullptr);

    void Show(const TapeStatus& status);
    // A message in place of the figures, such as a stored tape's "read-only".
    void ShowMessage(const QString& message);

    static QString Text(const TapeStatus& status);
};

} // namespace sumwright
