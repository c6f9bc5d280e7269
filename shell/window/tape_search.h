// TapeSearch: find over the tape window's rows in short steps, so typing goes on while it looks.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <string>
#include <string_view>

namespace sumwright {

class TapeTableModel;

// Case-insensitive containment: ASCII text is compared byte by byte, anything else as Unicode.
class TextMatcher {
public:
    explicit TextMatcher(const QString& needle);
    bool Matches(std::string_view text) const;
    bool empty() const { return needle_.isEmpty(); }

private:
    QString needle_;
    std::string asciiLower_; // the needle in lower case, when it is ASCII
    bool ascii_;
};

// A search runs from a row in one direction round the whole tape once, wrapping at the end; each
// step looks at rows for at most kStepMicroseconds and then lets the event loop run, so a key
// typed meanwhile is taken and painted after one step at most. It stops when the tape is cleared.
class TapeSearch final : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepMicroseconds = 250;

    explicit TapeSearch(const TapeTableModel& model);

    // Looks for `text` from row `from` (included) forwards, or backwards with `backwards`.
    void Start(const QString& text, int from, bool backwards);
    void Stop();
    bool running() const { return timer_.isActive(); }
    // Runs one step now; returns true while the search is not over.
    bool Step();

signals:
    void found(int row);
    void notFound();

private:
    const TapeTableModel& model_;
    TextMatcher matcher_ { QString() };
    QTimer timer_;
    int next_ = 0; // the next row to look at
    int left_ = 0; // rows still to look at
    int count_ = 0; // rows when the search began; rows added later are not looked at
    bool backwards_ = false;
};

} // namespace sumwright
