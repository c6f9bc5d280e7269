// QtPrinterPort: the printer port over a QPrinter, drawing with a QPainter in the system's fixed-pitch font.
#pragma once

#include "tape/printer_port.h"

#include <QPainter>

class QPagedPaintDevice;

namespace sumwright {

// The printer stays the caller's; the port only paints on it between StartDocument and EndDocument.
class QtPrinterPort final : public PrinterPort {
public:
    // A QPrinter, or a QPdfWriter for a PDF file written through a checked device.
    explicit QtPrinterPort(QPagedPaintDevice& printer)
        : printer_(printer)
    {
    }

    bool StartDocument() override;
    int LineHeight() const override;
    int PageHeight() const override;
    void DrawText(int x, int y, std::string_view text) override;
    void NewPage() override;
    bool EndDocument() override;
    void Release() override;

private:
    QPagedPaintDevice& printer_;
    QPainter painter_;
    int ascent_ = 0;
};

} // namespace sumwright
