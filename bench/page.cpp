// Times drawing the picture again for an A4 page at 600 dpi, as a save or a print does, for the
// typical use and for records at the bounds where the page gives up and carries the screen's
// pixels instead; --quick draws only the typical use once.
#include "measure.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/picture/pagedrawing.h"
#include "window/picture/pagesurface.h"

#include <cstdio>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The picture's image on an A4 page with 20 mm margins at 600 dpi, as the page lays it out.
constexpr QSize PagePixels(4010, 3630);
constexpr double PageDpi = 600;

class PageBench {
public:
    explicit PageBench(Form1& form)
        : m_form(form)
        , m_pic1(*form.findChild<PictureBox*>(QStringLiteral("pic1"))) {
        form.setFailureReporter([this](const QString& message) { m_failures << message; });
    }

    // Types the six texts, clears, clicks the buttons in order, then times the page's drawing.
    double timed(const QStringList& texts, const QStringList& buttons, int runs, bool& drawn) {
        const QStringList names{u"txt2"_s, u"txt3"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s};
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_form.findChild<TextBox*>(names[i])->setText(texts[i]);
        click(QStringLiteral("cmd2"));
        for (const QString& button : buttons)
            click(button);
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const Clock::time_point start = Clock::now();
            const PagePicture page =
                TakePagePicture(m_pic1, m_form.drawingRecord(), m_form.velocityLines());
            const double cell =
                double(PagePixels.width()) / m_pic1.areaSize().width() * m_pic1.devicePixelRatio();
            const QImage image =
                page.redraw ? page.redraw(PagePixels, PageDpi, cell, PageInk::Colour) : QImage();
            times.push_back(msBetween(start, Clock::now()));
            drawn = !image.isNull();
        }
        return median(times);
    }

    int run(bool quick) {
        const int runs = quick ? 1 : 5;
        bool drawn = false;
        const double typical = timed({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"0.5"_s},
                                     {u"cmd1"_s, u"Command1"_s, u"cmd3"_s}, runs, drawn);
        figure("page_typical_ms", typical);
        report("page_typical_drawn", drawn);
        if (quick)
            return finish();
        // A line of as many points as the page draws again: t to 9999.99 in steps of 0.001.
        figure("page_most_points_ms",
               timed({u"9999.99"_s, u"1000"_s, u"10"_s, u"2"_s, u"0"_s, u"0.0005"_s}, {u"cmd3"_s},
                     runs, drawn));
        report("page_most_points_drawn", drawn);
        // Axes with nearly 5000 labels: 4991 along t every 0.01 to 48.9, 6 along v, 2 captions.
        figure("page_most_labels_ms",
               timed({u"48.9"_s, u"0.01"_s, u"10"_s, u"2"_s}, {u"cmd1"_s}, runs, drawn));
        report("page_most_labels_drawn", drawn);
        // A grid of 10^5 lines: 99'989 vertical ones and 11 horizontal.
        figure("page_most_lines_ms",
               timed({u"99988"_s, u"1"_s, u"10"_s, u"2"_s}, {u"Command1"_s}, runs, drawn));
        report("page_most_lines_drawn", drawn);
        // Twice the points: given up once the bound is passed.
        figure("page_beyond_points_ms",
               timed({u"20000"_s, u"1000"_s, u"10"_s, u"2"_s, u"0"_s, u"0.0005"_s}, {u"cmd3"_s},
                     runs, drawn));
        report("page_beyond_points_drawn", drawn);
        return finish();
    }

private:
    void click(const QString& name) {
        QTest::mouseClick(m_form.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static void report(const char* name, bool drawn) {
        std::printf("%s: %s\n", name, drawn ? "yes" : "no");
    }
    int finish() {
        for (const QString& failure : std::as_const(m_failures))
            std::fprintf(stderr, "failure: %s\n", qPrintable(failure));
        return m_failures.isEmpty() ? 0 : 1;
    }

    Form1& m_form;
    PictureBox& m_pic1;
    QStringList m_failures;
};

} // namespace

int main(int argc, char* argv[]) {
    bool quick = false;
    for (int i = 1; i < argc; ++i)
        quick = quick || std::string_view(argv[i]) == "--quick";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    return PageBench(form).run(quick);
}
