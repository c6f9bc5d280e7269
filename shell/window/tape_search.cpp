// TapeSearch: time-boxed steps over the rows, a timer between them.
#include "shell/window/tape_search.h"

#include "qt_text/qt_text.h"
#include "shell/window/tape_table_model.h"

#include <QElapsedTimer>

#include <algorithm>

namespace sumwright {

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Rows between two looks at the clock: reading it costs more than looking at one row.
constexpr int kRowsPerClockCheck = 256;

} // namespace

TextMatcher::TextMatcher(const QString& needle)
    : needle_(needle)
{
    const std::string utf8 = ToUtf8(needle);
    ascii_ = IsAscii(utf8);
    if (ascii_)
        std::transform(utf8.begin(), utf8.end(), std::back_inserter(asciiLower_), AsciiLower);
}

bool TextMatcher::Matches(std::string_view text) const
{
    if (needle_.isEmpty())
        return false;
    if (ascii_ && IsAscii(text))
        return std::search(text.begin(), text.end(), asciiLower_.begin(), asciiLower_.end(), [](char a, char b) {
            return AsciiLower(a) == b;
        }) != text.end();
    return ToQString(text).contains(needle_, Qt::CaseInsensitive);
}

TapeSearch::TapeSearch(const TapeTableModel& model)
    : model_(model)
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    connect(&model, &QAbstractItemModel::modelReset, this, &TapeSearch::Stop);
}

void TapeSearch::Start(const QString& text, int from, bool backwards)
{
    matcher_ = TextMatcher(text);
    count_ = model_.rowCount();
    backwards_ = backwards;
    left_ = matcher_.empty() ? 0 : count_;
    next_ = count_ == 0 ? 0 : ((from % count_) + count_) % count_;
    if (left_ == 0) {
        timer_.stop();
        if (!matcher_.empty())
            emit notFound();
        return;
    }
    timer_.start();
}

void TapeSearch::Stop()
{
    timer_.stop();
    left_ = 0;
}

bool TapeSearch::Step()
{
    if (left_ == 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (left_ > 0) {
        for (int i = 0; i < kRowsPerClockCheck && left_ > 0; ++i) {
            const int row = next_;
            --left_;
            next_ = backwards_ ? (row == 0 ? count_ - 1 : row - 1) : (row + 1 == count_ ? 0 : row + 1);
            if (row < model_.rowCount() && matcher_.Matches(model_.SearchText(row))) {
                Stop();
                emit found(row);
                return false;
            }
        }
        // A step that ends on the last row ends the search here: a later step would find no row
        // left and never stop the timer.
        if (left_ > 0 && clock.nsecsElapsed() > kStepMicroseconds * 1000LL)
            return true;
    }
    Stop();
    emit notFound();
    return false;
}

} // namespace sumwright
