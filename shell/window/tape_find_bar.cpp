// TapeFindBar: a label, the field, two buttons and a close button in a row.
#include "shell/window/tape_find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sumwright {

TapeFindBar::TapeFindBar(QWidget* parent)
    : QWidget(parent)
    , field_(new QLineEdit(this))
    , outcome_(new QLabel(this))
{
    // The ampersand in the label makes Alt+F move the focus to its buddy, the field.
    auto* label = new QLabel(QStringLiteral("&Find:"), this);
    label->setBuddy(field_);
    field_->setAccessibleName(QStringLiteral("Find"));
    field_->setClearButtonEnabled(true);
    auto* previous = new QPushButton(QStringLiteral("&Previous"), this);
    auto* next = new QPushButton(QStringLiteral("&Next"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    outcome_->setAccessibleName(QStringLiteral("Find result"));
    // An auto-default button takes Enter as a click while it has the focus; without that the key
    // can go on to keyPressEvent.
    for (QPushButton* button : { previous, next, close })
        button->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    row->addWidget(field_, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(outcome_);
    row->addWidget(close);
    // textChanged also fires for the clear button and for text set by the program, so those start
    // a search as typing does.
    connect(field_, &QLineEdit::textChanged, this, &TapeFindBar::changed);
    connect(next, &QPushButton::clicked, this, &TapeFindBar::next);
    connect(previous, &QPushButton::clicked, this, &TapeFindBar::previous);
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

QString TapeFindBar::text() const
{
    return field_->text();
}

// Also serves a bar that is already open: the old text is selected again, so typing replaces it.
void TapeFindBar::Open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void TapeFindBar::ShowOutcome(const QString& outcome)
{
    outcome_->setText(outcome);
}

QString TapeFindBar::outcome() const
{
    return outcome_->text();
}

void TapeFindBar::keyPressEvent(QKeyEvent* event)
{
    // Ends as the Close button does: the bar is hidden before closed() goes out.
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit closed();
        return;
    }
    // The field passes Enter on to the bar.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Tests the one flag instead of comparing all modifiers, since Enter on the numeric pad
        // also carries KeypadModifier.
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            emit previous();
        else
            emit next();
        return;
    }
    // The base class ignores the event, which lets the parent widget have the key.
    QWidget::keyPressEvent(event);
}

} // namespace sumwright
