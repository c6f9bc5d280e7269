// sumwright_render_icon SVG SIZE PNG: the SVG drawn into a SIZE x SIZE PNG with a transparent ground.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <charconv>
#include <iostream>
#include <string_view>

namespace sumwright {

namespace {

// Icon themes go up to 512 pixels; anything else is a typo in the build.
constexpr int kLargestSize = 1024;

int ParseSize(std::string_view text)
{
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestSize)
        return 0;
    return size;
}

int RenderIcon(const QString& svg, int size, const QString& png)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::cerr << "sumwright_render_icon: cannot read the SVG " << svg.toStdString() << '\n';
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(png, "PNG")) {
        std::cerr << "sumwright_render_icon: cannot write " << png.toStdString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

} // namespace sumwright

int main(int argc, char** argv)
{
    const int size = argc == 4 ? sumwright::ParseSize(argv[2]) : 0;
    if (size == 0) {
        std::cerr << "usage: sumwright_render_icon SVG SIZE PNG (SIZE from 1 to " << sumwright::kLargestSize << ")\n";
        return 2;
    }
    return sumwright::RenderIcon(QString::fromLocal8Bit(argv[1]), size, QString::fromLocal8Bit(argv[3]));
}
