// The display and beep ports: how the engine reaches the window's display text and the speaker.
#pragma once

#include <string>
#include <string_view>

namespace sumwright {

// A static text control, such as the display.
class TextPort {
public:
    virtual ~TextPort() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual std::string Text() const = 0;
};

class BeepPort {
public:
    virtual ~BeepPort() = default;
    virtual void Beep() = 0;
};

// In-memory ports for the terminal mode, tests and benchmarks.
class MemoryText final : public TextPort {
public:
    void SetText(std::string_view text) override { text_ = text; }
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

class CountingBeep final : public BeepPort {
public:
    void Beep() override { ++count_; }
    long long count() const { return count_; }

private:
    long long count_ = 0;
};

} // namespace sumwright
