// PrinterPort: the printer operations printing the tape needs, so it runs against a device or a recorder.
#pragma once

#include <string_view>

namespace sumwright {

// Coordinates are device units, measured from the top left of the printable area; y is the top of
// a line of text. The metrics are those of the font the port prints in and are asked for only while
// a document is open.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;

    // Returns false when the device will not take a document; nothing is then printed.
    virtual bool StartDocument() = 0;
    // The font's height plus its external leading.
    virtual int LineHeight() const = 0;
    // The height of the printable area of one page.
    virtual int PageHeight() const = 0;
    virtual void DrawText(int x, int y, std::string_view text) = 0;
    virtual void NewPage() = 0;
    // Returns false when the finished document could not be written out.
    virtual bool EndDocument() = 0;
    // Gives the device back; called once at the end, whether or not a document was started.
    virtual void Release() = 0;
};

} // namespace sumwright
