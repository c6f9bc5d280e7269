// KeypadWindow: the program's window, where every typed key and every click enters the program.
//
// A typed key becomes characters (typed_keys.h), each a keypad key or refused (key_path.h). An
// accepted key flashes its button for 150 ms and takes the command path; a refused one beeps.
// A click takes the command path at once. The command path runs a function button's operation,
// or hands the key code to the engine, which writes the tape list and the display through the
// ports this window's widgets provide. The window's shortcuts (Ctrl+C and the rest, tape_transfer.h)
// are taken before a key press gets here, and a key with Ctrl, Alt or Meta never types.
#pragma once

#include "core/engine.h"
#include "core/ports.h"
#include "tape/list_port.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string_view>

class QPushButton;

namespace sumwright {

class DisplayLabel;
class HelpViewer;
class TapeView;

class KeypadWindow final : public QWidget {
    Q_OBJECT

public:
    // The flash of a typed key's button.
    static constexpr int kFlashMilliseconds = 150;

    explicit KeypadWindow(QWidget* parent = nullptr);

    // The ports the calculator is made over.
    ListPort& tapeList();
    TextPort& display();
    // From here on keys and clicks reach `engine`, which starts reset, as a new window does.
    void Attach(Engine& engine);
    // What a function button (control::kPrint, kConvert, kConfig) does; until set, nothing.
    void SetFunction(int id, std::function<void()> operation);
    // Each character takes the key path, exactly as if it had been typed.
    void TypeCharacters(std::u32string_view typed);

    QPushButton* button(int id) const;
    TapeView* tapeView() const { return tape_; }
    DisplayLabel* displayLabel() const { return display_; }
    // The help viewer, once HELP has opened it.
    HelpViewer* helpViewer() const { return help_; }
    // Ends the flash of a typed key's button when it times out.
    const QTimer* flashTimer() const { return &flashTimer_; }

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // No child takes the focus, so Tab is a typed key like any other.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void MakeControls();
    void KeyPath(char32_t character);
    void CommandPath(int id);
    void EndFlash();
    void ShowHelp();

    Engine* engine_ = nullptr;
    TapeView* tape_ = nullptr;
    DisplayLabel* display_ = nullptr;
    std::map<int, QPushButton*> buttons_;
    std::map<int, std::function<void()>> functions_;
    QPushButton* flashed_ = nullptr;
    QTimer flashTimer_;
    HelpViewer* help_ = nullptr;
};

} // namespace sumwright
