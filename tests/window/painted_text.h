// PaintedText: the text a widget actually draws, read back from its painting rather than its model.
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QStringList>
#include <QWidget>

namespace sumwright {

// A paint engine that keeps the text of every text item drawn on it and draws nothing.
class TextRecorder final : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    // The defaults of the two polygon forms call each other; every other shape ends in one of these.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath&) override { }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
    Type type() const override { return User; }

    QStringList texts;
};

// A device of an image's metrics whose painting goes to a TextRecorder.
class TextRecordingDevice final : public QPaintDevice {
public:
    explicit TextRecordingDevice(QSize size)
        : image_(size, QImage::Format_ARGB32)
    {
    }

    QPaintEngine* paintEngine() const override { return &engine_; }
    const QStringList& texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return image_.width();
        case PdmHeight: return image_.height();
        case PdmWidthMM: return image_.widthMM();
        case PdmHeightMM: return image_.heightMM();
        case PdmDpiX: return image_.logicalDpiX();
        case PdmDpiY: return image_.logicalDpiY();
        case PdmPhysicalDpiX: return image_.physicalDpiX();
        case PdmPhysicalDpiY: return image_.physicalDpiY();
        case PdmDepth: return image_.depth();
        case PdmNumColors: return image_.colorCount();
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    QImage image_;
    mutable TextRecorder engine_;
};

// Every text `widget` and its children draw when painted, in drawing order; a line drawn in
// several runs gives several entries.
inline QStringList PaintedText(QWidget& widget)
{
    // The widget paints into a picture, which replays its commands, text included, on the recorder.
    QPicture picture;
    widget.render(&picture);
    TextRecordingDevice device(widget.size());
    QPainter painter(&device);
    picture.play(&painter);
    painter.end();
    return device.texts();
}

} // namespace sumwright
