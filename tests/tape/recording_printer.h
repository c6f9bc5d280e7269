// RecordingPrinter: a PrinterPort that keeps every call and every drawn text with its page and place.
#pragma once

#include "tape/printer_port.h"

#include <ostream>
#include <string>
#include <vector>

namespace sumwright {

// Takes the place of a printer and notes what it is told to do: calls keeps the order of actions,
// and drawn keeps each text with the page that NewPage has reached. Tests set the sizes and
// results before printing and compare the records afterwards.
struct Drawn {
    int page;
    int x;
    int y;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "{page " << d.page << ", " << d.x << ", " << d.y << ", \"" << d.text << "\"}";
}

class RecordingPrinter final : public PrinterPort {
public:
    int lineHeight = 12;
    int pageHeight = 1200;
    bool startWorks = true;
    bool endWorks = true;

    std::vector<std::string> calls;
    std::vector<Drawn> drawn;
    int page = 0;

    bool StartDocument() override
    {
        calls.push_back("start");
        return startWorks;
    }
    // Size queries leave no entry in calls, so expected sequences need not count them.
    int LineHeight() const override { return lineHeight; }
    int PageHeight() const override { return pageHeight; }
    void DrawText(int x, int y, std::string_view text) override
    {
        calls.push_back("draw");
        // The text is copied because the view may not outlive the call.
        drawn.push_back({ page, x, y, std::string(text) });
    }
    void NewPage() override
    {
        calls.push_back("page");
        ++page;
    }
    bool EndDocument() override
    {
        calls.push_back("end");
        return endWorks;
    }
    void Release() override { calls.push_back("release"); }
};

} // namespace sumwright
