// TapeFindBar: the tape window's find field, with Next, Previous and the search's outcome.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace sumwright {

// Typing in the field looks for the text from the current row on, as it is typed; Enter and F3
// find the next match, Shift+Enter and Shift+F3 the previous one; Escape closes the bar.
class TapeFindBar final : public QWidget {
    Q_OBJECT

public:
    explicit TapeFindBar(QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QString text() const;
    // Shows the bar and puts the keyboard focus in its field, its text selected.
    void Open();
    void ShowOutcome(const QString& outcome);
    QString outcome() const;

signals:
    void changed(const QString& text);
    void next();
    void previous();
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* field_;
    QLabel* outcome_;
};

} // namespace sumwright
