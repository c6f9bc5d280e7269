// The icon theme's PNGs drawn from the SVG at build time: each the size its folder names, with the
// adding machine drawn opaque, to scale, on a transparent ground.
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace sumwright {
namespace {

class RenderedIcon : public testing::TestWithParam<int> {
protected:
    // Where a point of the icon's 32 x 32 drawing falls at this size.
    QColor At(const QImage& image, double x, double y) const
    {
        const double scale = GetParam() / 32.0;
        return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
};

TEST_P(RenderedIcon, is_the_drawing_to_scale_on_a_transparent_ground)
{
    const int size = GetParam();
    const QString path = QStringLiteral(SUMWRIGHT_ICON_THEME_DIR "/%1x%1/apps/io.sumwright.Sumwright.png").arg(size);
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(image.width(), size);
    EXPECT_EQ(image.height(), size);
    ASSERT_TRUE(image.hasAlphaChannel());
    // Above the machine, beside its paper: nothing drawn.
    EXPECT_EQ(At(image, 1, 1).alpha(), 0);
    // The machine's body, left of its display, and its red key at the far right.
    const QColor body = At(image, 4, 14);
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_LT(body.red(), 64);
    EXPECT_GT(body.blue(), 64);
    const QColor key = At(image, 24, 21);
    EXPECT_EQ(key.alpha(), 255);
    EXPECT_GT(key.red(), 192);
    EXPECT_LT(key.green(), 64);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, RenderedIcon, testing::Values(16, 32, 48, 64, 128));

} // namespace
} // namespace sumwright
