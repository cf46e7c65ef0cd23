// The page drawn again at its own resolution from the real window's record, read back with
// poppler at 300 dpi: sharp labels, the screen's places, grey for a black-and-white printer, the
// set-up line under the graph, erasing kept, layers on it, and the screen's pixels when the record
// cannot make the picture again.
#include "runtime/events.h"
#include "support/pdfpages.h"
#include "support/picturemenuwarnings.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/picture/pagedrawing.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturemenu.h"
#include "window/picture/picturepage.h"
#include "window/picture/savetypes.h"

#include <cmath>
#include <memory>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int Dpi = 300;
constexpr double MmPerInch = 25.4;
constexpr double Dots = Dpi / MmPerInch;
const QString TypicalSetUp = u"Ось t: до 10 с, подписи через 2 с. Ось v: до 10 м/с, подписи через "
                             u"2 м/с. v0 = 2 м/с, a = 0,5 м/с²."_s;

int lightness(QRgb rgb) {
    return qGray(rgb);
}

bool isReddish(QRgb rgb) {
    return qRed(rgb) - std::max(qGreen(rgb), qBlue(rgb)) > 30;
}

// The dots of the glyphs in a region: dark, whatever their color.
struct Ink {
    explicit Ink(const QImage& image)
        : size(image.size())
        , dots(std::size_t(size.width() * size.height())) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                dots[std::size_t(y * size.width() + x)] = lightness(image.pixel(x, y)) < 128;
    }
    bool at(QPoint p) const {
        return QRect(QPoint(0, 0), size).contains(p) &&
               dots[std::size_t(p.y() * size.width() + p.x())];
    }
    QRect bounds() const {
        QRect found;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (at({x, y}))
                    found |= QRect(x, y, 1, 1);
        return found;
    }
    QSize size;
    std::vector<bool> dots;
};

// How much of two glyphs is ink in both, laid over each other where they match best near their
// corners: 1 when they are the same shape.
double overlap(const Ink& a, const Ink& b) {
    const QRect ra = a.bounds(), rb = b.bounds();
    const QSize size = ra.size().expandedTo(rb.size()) + QSize(4, 4);
    double best = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int both = 0, either = 0;
            for (int y = -2; y < size.height(); ++y)
                for (int x = -2; x < size.width(); ++x) {
                    const bool inA = a.at(ra.topLeft() + QPoint(x, y));
                    const bool inB = b.at(rb.topLeft() + QPoint(x + dx, y + dy));
                    both += inA && inB;
                    either += inA || inB;
                }
            best = std::max(best, either ? double(both) / either : 0.0);
        }
    return best;
}

// A layer that marks a world point with a square of its own, green on screen and in colour, and
// a mid grey when painted for grey.
class MarkLayer : public PictureLayer {
public:
    void paint(QPainter& painter, const QImage&, const WorldMapping& mapping) const override {
        mark(painter, mapping, Green.toQColor());
    }
    void paintForGrey(QPainter& painter, const QImage&,
                      const WorldMapping& mapping) const override {
        mark(painter, mapping, QColor(128, 128, 128));
    }
    bool belongsToPicture() const override { return true; }

private:
    static void mark(QPainter& painter, const WorldMapping& mapping, const QColor& color) {
        const QPointF from = mapping.pixel(4, 4), to = mapping.pixel(5, 3);
        painter.fillRect(QRectF(from, to), color);
    }
};

} // namespace

class TestPicturePage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsAreTextAtTheirOwnSize();
    void placesAreTheScreens();
    void pointsAreAScreenPixelAcross();
    void greyPageHasBlackAxesOverALighterGrid_data();
    void greyPageHasBlackAxesOverALighterGrid();
    void setUpLineUnderTheGraph_data();
    void setUpLineUnderTheGraph();
    void erasedLineStaysErased();
    void lineNumbersAreWordsOfThePage_data();
    void lineNumbersAreWordsOfThePage();
    void nothingRunsWhileThePageIsDrawn();
    void layersAreOnThePage();
    void displacementIsOnThePageInTwoGreys();
    void drawnAgainOrScreenPixels_data();
    void drawnAgainOrScreenPixels();

private:
    QString save(const QString& name, PageInk ink = PageInk::Colour);
    QImage render(const QString& pdf, int dpi = Dpi);
    QString text(const QString& pdf);
    // The picture's rectangle on the page at `Dpi`, from the ink of its outer grid lines.
    QRect pictureOn(const QImage& page);

    std::unique_ptr<ShownForm1> m_form;
    PictureMenu* m_menu = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_files;
};

void TestPicturePage::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_warnings.clear();
    m_menu = recordPictureMenuWarnings(*m_form, m_warnings);
    QVERIFY(m_menu);
}

void TestPicturePage::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
    QCOMPARE(m_warnings, QStringList());
}

QString TestPicturePage::save(const QString& name, PageInk ink) {
    const QString path = m_files.filePath(name);
    savePictureAs(*m_menu, path, ink == PageInk::Grey ? u"pdf-grey"_s : u"pdf"_s);
    return path;
}

QImage TestPicturePage::render(const QString& pdf, int dpi) {
    return renderPdfPage(pdf, m_files.filePath(u"page"_s), dpi);
}

QString TestPicturePage::text(const QString& pdf) {
    return pdfText(pdf);
}

QRect TestPicturePage::pictureOn(const QImage& page) {
    // Across the middle of the picture's height, then down its left edge, the outer grid line,
    // which runs unbroken from top to bottom.
    const int middleY = int((PicturePageMarginMm + PictureHeadingMm + 60) * Dots);
    QRect found;
    for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, middleY) != qRgb(255, 255, 255))
            found |= QRect(x, middleY, 1, 1);
    const int edge = found.left() + 1;
    int top = middleY, bottom = middleY;
    while (top > 0 && page.pixel(edge, top - 1) != qRgb(255, 255, 255))
        --top;
    while (bottom + 1 < page.height() && page.pixel(edge, bottom + 1) != qRgb(255, 255, 255))
        ++bottom;
    return QRect(QPoint(found.left(), top), QPoint(found.right(), bottom));
}

// How blurred a glyph's edges are: its partly covered dots for each dot it covers mostly. Ink's
// coverage is read off its red, which blue and black text on white both take away.
double blur(const QImage& glyph) {
    int partly = 0, mostly = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            const double coverage = 1 - qRed(glyph.pixel(x, y)) / 255.0;
            partly += coverage > 0.2 && coverage < 0.8;
            mostly += coverage >= 0.5;
        }
    return mostly ? double(partly) / mostly : 1e9;
}

// The label 8 of the t axis at 300 dpi is the font's own 8 at 8.25 points rendered at that
// resolution: the same height, the same shape and edges as sharp, not the screen's pixels
// enlarged, whose stairs and blended edges are several dots wide.
void TestPicturePage::labelsAreTextAtTheirOwnSize() {
    REQUIRE_POPPLER();
    // The grid first, so that the labels lie over it, whole; its grey counts as paper here.
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s});
    m_form->click(u"Command1"_s);
    m_form->click(u"cmd1"_s);
    const QString path = save(u"axes.pdf"_s);
    const QString enlargedPath = m_files.filePath(u"enlarged.pdf"_s);
    QCOMPARE(savePicture(PagePicture(m_form->pic1()->composedSnapshot()), enlargedPath,
                         pageHeadingOf(*m_form)),
             QString());
    const QImage page = render(path);
    const QImage enlargedPage = render(enlargedPath);
    QVERIFY(!page.isNull() && !enlargedPage.isNull());
    const QRect picture = pictureOn(page);
    const QSize area = m_form->pic1()->areaSize();
    const qreal ratio = m_form->pic1()->devicePixelRatio();
    const double square = double(picture.width()) / area.width();
    // Below the t axis' line, a pixel of the screen thick, from the label's corner: room for a
    // digit.
    const QPoint corner = ShownForm1::pixelIn(10, 10, 8, 0, area);
    const QRect region =
        QRectF(picture.topLeft() + (QPointF(corner) + QPointF(0, 1.2) * ratio) * square,
               QSizeF(9, 12) * ratio * square)
            .toAlignedRect();
    const QImage label = page.copy(region);
    const QImage enlarged = enlargedPage.copy(region);

    QImage reference(region.size() * 2, QImage::Format_RGB32);
    reference.fill(Qt::white);
    reference.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    reference.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    {
        QPainter painter(&reference);
        painter.setFont(m_form->pic1()->font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 10 + painter.fontMetrics().ascent()), u"8"_s);
    }
    const Ink font(reference);
    const int height = Ink(label).bounds().height();
    QVERIFY2(std::abs(height - font.bounds().height()) <= 1,
             qPrintable(u"the 8 is %1 dots high, the font's %2"_s.arg(height).arg(
                 font.bounds().height())));
    const double same = overlap(Ink(label), font);
    QVERIFY2(same > 0.7, qPrintable(u"the 8 matches the font's by %1"_s.arg(same)));
    QVERIFY2(
        blur(label) <= 1.5 * blur(reference),
        qPrintable(u"the 8's edges are %1, the font's %2"_s.arg(blur(label)).arg(blur(reference))));
    // The screen's own pixels enlarged fail the measure of edges; on a high-DPI screen they are
    // fine enough to come near it.
    if (ratio == 1)
        QVERIFY(blur(enlarged) > 1.5 * blur(reference));
}

// The axes and every grid line fall where the screen has them, to within one of the screen's
// pixels, the picture keeps the screen's proportions, and the labels read as text.
void TestPicturePage::placesAreTheScreens() {
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    const QString path = save(u"typical.pdf"_s);
    // The labels are text a reader finds, those the area shows and no other (-2 lies left of it).
    const QString labels = text(path);
    QVERIFY2(labels.contains(u"v, м/с 8 6 4 2 0 2 4 6 8 t, с"_s), qPrintable(labels));
    QVERIFY2(!labels.contains(u"-2"_s), qPrintable(labels));
    const QImage page = render(path);
    QVERIFY(!page.isNull());
    const QRect picture = pictureOn(page);
    const QSize area = m_form->pic1()->areaSize();
    const double square = double(picture.width()) / area.width();
    QVERIFY2(std::abs(picture.height() - square * area.height()) <= 2, "proportions changed");
    // Qt keeps the page's margins in whole points, hence the tolerance.
    QVERIFY(std::abs(picture.width() - (210 - 2 * PicturePageMarginMm) * Dots) <= 0.4 * Dots);

    // Across the picture at v = 5.25 and down it at t = 5.5, where only the axes, the grid and the
    // line cross: the middle of each run of ink, in the screen's pixels.
    const auto runs = [&](bool across) {
        QList<double> middles;
        const QPoint at = ShownForm1::pixelIn(10, 10, 5.5, 5.25, area);
        const int length = across ? picture.width() : picture.height();
        int start = -1;
        for (int i = 0; i <= length; ++i) {
            const QPoint dot =
                across ? QPoint(picture.left() + i, picture.top() + int((at.y() + 0.5) * square))
                       : QPoint(picture.left() + int((at.x() + 0.5) * square), picture.top() + i);
            // The line is left out, with the edges a viewer smooths: it crosses only once, between
            // two grid lines.
            const QRgb rgb = page.pixel(dot);
            const bool inked = i < length && rgb != qRgb(255, 255, 255) &&
                               qRed(rgb) <= std::max(qGreen(rgb), qBlue(rgb)) + 8;
            if (inked && start < 0)
                start = i;
            if (!inked && start >= 0) {
                middles << (start + i) / 2.0 / square - 0.5;
                start = -1;
            }
        }
        return middles;
    };
    for (const bool across : {true, false}) {
        QList<double> expected;
        for (int step = -1; step <= 10; ++step) {
            const QPoint pixel = across ? ShownForm1::pixelIn(10, 10, step, 5.25, area)
                                        : ShownForm1::pixelIn(10, 10, 5.5, step, area);
            expected << (across ? pixel.x() : pixel.y());
        }
        if (!across)
            std::reverse(expected.begin(), expected.end());
        const QList<double> found = runs(across);
        QCOMPARE(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i)
            QVERIFY2(std::abs(found[i] - expected[i]) <= 1,
                     qPrintable(u"line %1 at %2, on screen at %3"_s.arg(i).arg(found[i]).arg(
                         expected[i])));
    }
}

// A line of single points is about 0.25 mm thick: a point is one of the screen's pixels on paper.
void TestPicturePage::pointsAreAScreenPixelAcross() {
    REQUIRE_POPPLER();
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"5"_s, u"0"_s});
    m_form->click(u"Command1"_s);
    m_form->click(u"cmd3"_s);
    const QImage page = render(save(u"flat.pdf"_s));
    const QRect picture = pictureOn(page);
    const QSize area = m_form->pic1()->areaSize();
    const double square = double(picture.width()) / area.width();
    const QPoint at = ShownForm1::pixelIn(10, 10, 5.5, 5, area);
    const int x = picture.left() + int((at.x() + 0.5) * square);
    int red = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        red += isReddish(page.pixel(x, y));
    const double mm = red / Dots;
    QVERIFY2(mm >= 0.2 && mm <= 0.35, qPrintable(u"the line is %1 mm thick"_s.arg(mm)));
}

void TestPicturePage::greyPageHasBlackAxesOverALighterGrid_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the black-and-white PDF type") << u"save"_s;
    QTest::newRow("the type chosen in the real dialog") << u"dialog"_s;
    QTest::newRow("a greyscale print to a file") << u"print"_s;
    QTest::newRow("a colour page keeps the colours") << u"colour"_s;
}

// Axes, labels and the line black, the grid a grey clearly lighter than them and darker than the
// paper; a colour page keeps the layout's cyan, blue and red.
void TestPicturePage::greyPageHasBlackAxesOverALighterGrid() {
    QFETCH(QString, how);
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    const QString path = m_files.filePath(how + u".pdf"_s);
    if (how == u"save" || how == u"colour") {
        save(how + u".pdf"_s, how == u"save" ? PageInk::Grey : PageInk::Colour);
    } else if (how == u"dialog") {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, how, deadline = QDeadlineTimer(10000)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog && !deadline.hasExpired())
                return;
            poll->deleteLater();
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
            QCOMPARE(types->itemText(2), u"Документ PDF для чёрно-белой печати (*.pdf)"_s);
            // From the first type, whichever the last save chose.
            QTest::keyClick(types, Qt::Key_Home);
            QTest::keyClick(types, Qt::Key_Down);
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentIndex(), 2);
            // No extension typed: the type chosen gives .pdf.
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(m_files.filePath(how));
            static_cast<QDialog*>(dialog)->accept();
        });
        poll->start(10);
        m_menu->savePicture();
    } else {
        m_menu->setPrintSetup([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setColorMode(QPrinter::GrayScale);
            return true;
        });
        m_menu->printPicture();
    }
    const QImage page = render(path);
    QVERIFY(!page.isNull());
    const QRect picture = pictureOn(page);
    const QSize area = m_form->pic1()->areaSize();
    const double square = double(picture.width()) / area.width();
    // The dots within a pixel of the screen around where a world point lands: a line on the page
    // lies where the world puts it, which may be half a pixel from where the screen rounded it.
    const auto near = [&](double t, double v) {
        const QPointF pixel(ShownForm1::pixelIn(10, 10, t, v, area));
        QList<QRgb> dots;
        const QRect around =
            QRectF(picture.topLeft() + (pixel - QPointF(1, 1)) * square, QSizeF(3, 3) * square)
                .toRect();
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                dots << page.pixel(x, y);
        return dots;
    };
    const auto darkest = [](const QList<QRgb>& dots) {
        return *std::min_element(dots.begin(), dots.end(),
                                 [](QRgb a, QRgb b) { return lightness(a) < lightness(b); });
    };
    const QList<QRgb> axis = near(7.5, 0), grid = near(7.5, 3), line = near(3.5, 3.75);
    if (how == u"colour") {
        QVERIFY(axis.contains(Cyan.toRgb()));
        QVERIFY(grid.contains(Grey.toRgb()));
        QVERIFY(line.contains(Red.toRgb()));
        return;
    }
    for (const QList<QRgb>& dots : {axis, grid, line})
        for (const QRgb rgb : dots)
            QVERIFY2(qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb),
                     qPrintable(u"#%1 is not grey"_s.arg(rgb & 0xFFFFFF, 6, 16)));
    const int axisLightness = lightness(darkest(axis));
    const int gridLightness = lightness(darkest(grid));
    const int lineLightness = lightness(darkest(line));
    QVERIFY2(axisLightness < 40, qPrintable(u"the axis is %1"_s.arg(axisLightness)));
    QVERIFY2(lineLightness < 40, qPrintable(u"the line is %1"_s.arg(lineLightness)));
    QVERIFY2(gridLightness > axisLightness + 100 && gridLightness < 230,
             qPrintable(u"the grid is %1"_s.arg(gridLightness)));
    // The labels are black too: the darkest dot of the label 6 on the t axis.
    int label = 255;
    const QPoint corner = ShownForm1::pixelIn(10, 10, 6, 0, area);
    for (int dy = 2; dy < 10; ++dy)
        for (int dx = 1; dx < 6; ++dx)
            label = std::min(label, lightness(page.pixel(
                                        picture.topLeft() +
                                        (QPointF(corner + QPoint(dx, dy)) * square).toPoint())));
    QVERIFY2(label < 40, qPrintable(u"the label is %1 at its darkest"_s.arg(label)));
}

void TestPicturePage::setUpLineUnderTheGraph_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("absent");
    const QString axes = u"Ось t: до 10 с, подписи через 2 с. Ось v: до 10 м/с, подписи через "
                         u"2 м/с."_s;
    QTest::newRow("typical use") << QStringList() << TypicalSetUp << QString();
    QTest::newRow("hidden") << QStringList{u"Command2"_s} << axes + u" v0 = ?, a = ?."_s
                            << u"v0 = 2"_s;
    QTest::newRow("as drawn, not as the fields stand")
        << QStringList{u"retype"_s} << TypicalSetUp << QString();
    QTest::newRow("the axes drawn last tell")
        << QStringList{u"retype"_s, u"cmd1"_s}
        << u"Ось t: до 20 с, подписи через 0,5 с. Ось v: до 10 м/с, подписи через 2 м/с. "
           u"v0 = 2 м/с, a = 0,5 м/с²."_s
        << QString();
    QTest::newRow("erased: no line to tell of") << QStringList{u"cmd4"_s} << axes << u"v0"_s;
    QTest::newRow("cleared: the date alone") << QStringList{u"cmd2"_s} << QString() << u"Ось"_s;
    const QString twoLines = axes + u" 1: v0 = 2 м/с, a = 0,5 м/с²; 2: v0 = 8 м/с, a = −1 м/с²."_s;
    QTest::newRow("two lines, each by its number")
        << QStringList{u"second line"_s} << twoLines << QString();
    QTest::newRow("two lines hidden")
        << QStringList{u"Command2"_s, u"second line"_s}
        << axes + u" 1: v0 = ?, a = ?; 2: v0 = ?, a = ?."_s << u"v0 = 2"_s;
    QTest::newRow("the v axis from -10")
        << QStringList{u"from -10"_s, u"cmd1"_s}
        << u"Ось t: до 10 с, подписи через 2 с. Ось v: от −10 до 10 м/с, подписи через 2 м/с. "
           u"v0 = 2 м/с, a = 0,5 м/с²."_s
        << QString();
}

// The line under the graph on the page, as the PDF's text reads, followed by the date.
void TestPicturePage::setUpLineUnderTheGraph() {
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(QString, absent);
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    for (const QString& step : steps) {
        if (step == u"retype") {
            m_form->type({u"20"_s, u"0.5"_s, u"10"_s, u"2"_s, u"3"_s, u"1"_s});
        } else if (step == u"second line") {
            m_form->field(u"txt7"_s)->setText(u"8"_s);
            m_form->field(u"txt8"_s)->setText(u"-1"_s);
            m_form->click(u"cmd3"_s);
        } else if (step == u"from -10") {
            QVERIFY(m_form->lowerEnd().setValue(-10));
        } else
            m_form->click(step);
    }
    const QString date =
        QLocale(QLocale::Russian).toString(QDate::currentDate(), u"d MMMM yyyy"_s) + u" г."_s;
    const QString page = text(save(u"setup.pdf"_s));
    QVERIFY2(page.contains(expected.isEmpty() ? date : expected + u' ' + date), qPrintable(page));
    QVERIFY2(absent.isEmpty() || !page.contains(absent), qPrintable(page));
}

void TestPicturePage::lineNumbersAreWordsOfThePage_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two crossing") << QStringList{u"8"_s, u"-0.5"_s};
    QTest::newRow("three crossing") << QStringList{u"8"_s, u"-0.5"_s, u"0"_s, u"1"_s};
}

// The page of two and three crossing lines, drawn as shapes and text, carries each line's number
// as a word of its own: the words it has beyond the page of the first line alone are «1», «2», …,
// each once, right of the t axis's middle label, and none of them overlaps another word.
void TestPicturePage::lineNumbersAreWordsOfThePage() {
    QFETCH(QStringList, lines);
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    const auto inPicture = [](const QList<PdfWord>& words) {
        // The set-up line under the picture, its first word among them, closes it.
        const auto setUp = std::find_if(words.begin(), words.end(),
                                        [](const PdfWord& word) { return word.text == u"Ось"; });
        const double bottom = setUp == words.end() ? 1e9 : setUp->box.top();
        QList<PdfWord> shown;
        for (const PdfWord& word : words)
            if (word.box.bottom() < bottom)
                shown.append(word);
        return shown;
    };
    const QList<PdfWord> oneLine = inPicture(pdfWords(save(u"one.pdf"_s)));
    QVERIFY(!oneLine.isEmpty());
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        m_form->field(u"txt7"_s)->setText(lines[i]);
        m_form->field(u"txt8"_s)->setText(lines[i + 1]);
        m_form->click(u"cmd3"_s);
    }
    const QList<PdfWord> numbered = inPicture(pdfWords(save(u"numbered.pdf"_s)));
    QStringList added;
    QList<QRectF> boxes;
    for (const PdfWord& word : numbered) {
        const bool before = std::any_of(oneLine.begin(), oneLine.end(), [&](const PdfWord& old) {
            return old.text == word.text &&
                   (old.box.center() - word.box.center()).manhattanLength() < 0.5;
        });
        if (!before) {
            added << word.text;
            boxes << word.box;
        }
    }
    QStringList expected;
    for (qsizetype n = 1; n <= lines.size() / 2 + 1; ++n)
        expected << QString::number(n);
    added.sort();
    QCOMPARE(added, expected);
    double middleLabel = 0;
    for (const PdfWord& word : oneLine)
        if (word.text == u"6")
            middleLabel = std::max(middleLabel, word.box.left());
    for (const QRectF& box : boxes) {
        QVERIFY2(box.left() > middleLabel,
                 qPrintable(u"%1 left of %2"_s.arg(box.left()).arg(middleLabel)));
        for (const PdfWord& word : numbered)
            QVERIFY2(word.box == box || !word.box.intersects(box),
                     qPrintable(u"a number overlaps «%1»"_s.arg(word.text)));
    }
}

// Erasing the line leaves no red anywhere on the page, also where it crossed the axes and grid.
void TestPicturePage::erasedLineStaysErased() {
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    m_form->click(u"cmd4"_s);
    const QImage page = render(save(u"erased.pdf"_s));
    QVERIFY(!page.isNull());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (isReddish(page.pixel(x, y)))
                QFAIL(qPrintable(u"red at %1, %2"_s.arg(x).arg(y)));
    // Still drawn again, not the screen's pixels: the axes are there at the page's resolution.
    QVERIFY(!m_form->drawingRecord().isRunning());
}

// Drawing the page again hands nothing to the event loop: a click waiting meanwhile runs after
// the save, not in the middle of it, with the picture still whole.
void TestPicturePage::nothingRunsWhileThePageIsDrawn() {
    drawTypicalUse(*m_form);
    const QString path = m_files.filePath(u"quiet.pdf"_s);
    const QString id = u"pdf"_s; // named: GCC 14 would take the type for a part of a temporary
    const SaveFileType& pdf = saveFileTypeWithId(id);
    bool ran = false;
    QObject poster;
    m_menu->setSaveChooser([&](const QString&, const SaveFileType&) {
        QMetaObject::invokeMethod(
            &poster, [&] { ran = true; }, Qt::QueuedConnection);
        return SaveTarget{path, &pdf};
    });
    m_menu->savePicture();
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY2(!ran, "an event ran while the page was drawn");
    QTRY_VERIFY(ran);
}

// A layer that belongs to the picture is painted on the page through the page's own mapping, in
// its grey for a grey page.
void TestPicturePage::layersAreOnThePage() {
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    MarkLayer layer;
    m_form->pic1()->addLayer(layer);
    const QSize area = m_form->pic1()->areaSize();
    for (const PageInk ink : {PageInk::Colour, PageInk::Grey}) {
        const QImage page = render(save(u"layer.pdf"_s, ink));
        const QRect picture = pictureOn(page);
        const double square = double(picture.width()) / area.width();
        const QPoint middle = ShownForm1::pixelIn(10, 10, 4.5, 3.5, area);
        const QRgb rgb = page.pixel(picture.topLeft() +
                                    ((QPointF(middle) + QPointF(0.5, 0.5)) * square).toPoint());
        QCOMPARE(Color::fromRgb(rgb),
                 ink == PageInk::Grey ? Color::fromRgb(qRgb(128, 128, 128)) : Green);
    }
    m_form->pic1()->removeLayer(layer);
}

// The displacement's tints on the page where the screen has them: red and blue on a colour page,
// two greys clearly apart on a grey one.
void TestPicturePage::displacementIsOnThePageInTwoGreys() {
    REQUIRE_POPPLER();
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"-0,5"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
    m_form->click(u"cmd3"_s);
    m_form->findChild<DisplacementMenu*>()->show(m_form->velocityLines().last()->values, {0, 8});
    const QSize area = m_form->pic1()->areaSize();
    QList<QRgb> inks;
    for (const PageInk ink : {PageInk::Colour, PageInk::Grey}) {
        const QImage page = render(save(u"displacement.pdf"_s, ink));
        const QRect picture = pictureOn(page);
        const double square = double(picture.width()) / area.width();
        // Between the line and v = 0: above it at t = 1.5, below it at t = 6.5.
        for (const QPointF world : {QPointF(1.5, 0.6), QPointF(6.5, -0.5)}) {
            const QPoint pixel = ShownForm1::pixelIn(10, 10, world.x(), world.y(), area);
            inks << page.pixel(picture.topLeft() +
                               ((QPointF(pixel) + QPointF(0.5, 0.5)) * square).toPoint());
        }
    }
    QCOMPARE(inks[0], qRgb(0xFF, 0xC0, 0xC0));
    QCOMPARE(inks[1], qRgb(0xC0, 0xD8, 0xFF));
    for (const QRgb grey : {inks[2], inks[3]})
        QVERIFY2(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey) && lightness(grey) < 240,
                 qPrintable(u"#%1 is no grey tint"_s.arg(grey & 0xFFFFFF, 6, 16)));
    QVERIFY2(
        std::abs(lightness(inks[2]) - lightness(inks[3])) >= 30,
        qPrintable(
            u"the greys %1 and %2 are too near"_s.arg(lightness(inks[2])).arg(lightness(inks[3]))));
}

void TestPicturePage::drawnAgainOrScreenPixels_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("screenPixels");
    QTest::newRow("axes drawn during the line") << u"nested"_s << false;
    QTest::newRow("the line stopped part-way") << u"stopped"_s << false;
    QTest::newRow("cleared during the line") << u"cleared"_s << false;
    QTest::newRow("saved while the line is drawn") << u"during"_s << true;
    QTest::newRow("beyond the bound of labels") << u"bound"_s << true;
}

// A nested, stopped or cleared-under drawing is drawn again at the page's resolution; only while a
// drawing runs, or beyond what a page draws in its time, is the page the screen's picture
// enlarged, pixel for pixel the page such a picture makes.
void TestPicturePage::drawnAgainOrScreenPixels() {
    QFETCH(QString, how);
    QFETCH(bool, screenPixels);
    REQUIRE_POPPLER();
    PagePicture taken;
    const auto take = [&] {
        taken = TakePagePicture(*m_form->pic1(), m_form->drawingRecord(), m_form->velocityLines());
    };
    if (how == u"bound") {
        // About 6100 labels along t, every 0.01 to 60.
        m_form->type({u"60"_s, u"0.01"_s, u"10"_s, u"2"_s});
        m_form->click(u"cmd1"_s);
        take();
    } else {
        QVERIFY(m_form->plotLongLineWith([&] {
            if (how == u"nested")
                m_form->click(u"cmd1"_s);
            else if (how == u"stopped")
                StopRunningDrawings();
            else if (how == u"cleared")
                m_form->click(u"cmd2"_s);
            else
                take();
        }));
        if (how != u"during")
            take();
    }
    QCOMPARE(bool(taken.paintVectors), !screenPixels);
    const QImage screen = taken.screen;
    const QString pagePath = m_files.filePath(u"taken.pdf"_s);
    QCOMPARE(savePicture(taken, pagePath, pageHeadingOf(*m_form)), QString());
    const QImage page = render(pagePath);
    const QString enlarged = m_files.filePath(u"enlarged.pdf"_s);
    QCOMPARE(savePicture(PagePicture(screen), enlarged, pageHeadingOf(*m_form)), QString());
    QVERIFY(!page.isNull());
    // Down to the picture's bottom; the set-up line below it differs. The picture here may have
    // no grid to find it by.
    const double bottomMm = PicturePageMarginMm + PictureHeadingMm +
                            (210 - 2 * PicturePageMarginMm) * screen.height() / screen.width() + 1;
    const QRect above(0, 0, page.width(), int(bottomMm * Dots));
    QCOMPARE(page.copy(above) == render(enlarged).copy(above), screenPixels);
}

QTEST_MAIN(TestPicturePage)
#include "tst_picturepage.moc"
