// The printed tape as it lands in a real PDF, read back with pdftotext: columns, line pitch, top.
#include "tape/memory_list.h"
#include "tape/pdf_printer.h"
#include "tape/tape.h"
#include "tests/common/temp_dir.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sumwright {
namespace {

// A word pdftotext found, in points from the page's top left.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of `file` in reading order, or none when pdftotext cannot read it.
std::vector<Word> PdfWords(const std::string& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), QString::fromStdString(file), "-" });
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
        words.push_back({ m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
            m.captured(4).toDouble(), m.captured(5).toStdString() });
    return words;
}

TEST(PrintedPdf, numbers_stand_in_a_column_on_lines_of_one_pitch_from_the_top_of_the_page)
{
    const TempDir dir;
    MemoryList list;
    Tape tape(list);
    tape.TapeWrite("1.5", ' ', true);
    tape.TapeWrite("22.25", '+', true);
    tape.TapeWrite("333.125", '+', true);
    tape.TapeWriteHeader("\u00b5m -> Metre");
    tape.TapeWrite("356.875", '=', true);
    const std::string file = (dir.path() / "tape.pdf").string();
    PdfPrinter pdf;
    std::ostringstream err;
    ASSERT_TRUE(pdf.Print(tape, "356.875", file, err)) << err.str();

    const std::vector<Word> words = PdfWords(file);
    std::vector<std::string> texts;
    for (const Word& w : words)
        texts.push_back(w.text);
    const std::vector<std::string> expected { "1.5", "22.25", "+", "333.125", "+", "\u00b5m", "-&gt;", "Metre",
        "356.875", "=", "356.875" };
    ASSERT_EQ(texts, expected);
    const Word* numbers[] = { &words[0], &words[1], &words[3], &words[8] };
    const Word* lineStarts[] = { &words[0], &words[1], &words[3], &words[5], &words[8], &words[10] };

    // Fixed pitch: every number ends in the same column, and so does every operator.
    for (const Word* number : numbers)
        EXPECT_NEAR(number->xMax, words[0].xMax, 0.01) << number->text;
    EXPECT_NEAR(words[2].xMax, words[9].xMax, 0.01);
    const double charWidth = words[2].xMax - words[2].xMin;
    EXPECT_NEAR(words[3].xMax - words[3].xMin, 7 * charWidth, 0.01);
    EXPECT_NEAR(words[2].xMin - words[1].xMax, charWidth, 0.01); // the blank before the operator

    // One pitch from line to line, with the display a blank line below the tape; no line overlaps the next.
    const double pitch = lineStarts[1]->yMin - lineStarts[0]->yMin;
    EXPECT_GT(pitch, 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_NEAR(lineStarts[i]->yMin - lineStarts[i - 1]->yMin, pitch, 0.01) << lineStarts[i]->text;
        // pdftotext's boxes come from the font's own ascent and descent, which the printer's whole
        // device units round by a fraction of a unit (1/1200 inch).
        EXPECT_LE(lineStarts[i - 1]->yMax, lineStarts[i]->yMin + 0.1) << lineStarts[i]->text;
    }
    EXPECT_NEAR(lineStarts[5]->yMin - lineStarts[4]->yMin, 2 * pitch, 0.01);

    // The first line's top is the top of the printable area.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const double top = printer.pageLayout().paintRectPoints().top();
    EXPECT_NEAR(words[0].yMin, top, 0.5);
    EXPECT_GT(words[0].xMin, printer.pageLayout().paintRectPoints().left());
}

} // namespace
} // namespace sumwright
