// The displacement on the PDF page and in the SVG as shapes and text: no raster image in either,
// its formula text a reader finds, its tint rendered back where the screen has it, and the page
// small, a long drawing's too.
#include "support/pdfpages.h"
#include "support/picturemenuwarnings.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "support/svgrender.h"
#include "window/graph/displacement/displacementlayer.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/picture/picturemenu.h"
#include "window/picture/savetypes.h"

#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The tints and the dashes, stated here rather than taken from the layer.
const QList<QRgb> TintInks{qRgb(0xFF, 0xC0, 0xC0), qRgb(0xC0, 0xD8, 0xFF), qRgb(0x80, 0x80, 0x80)};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDisplacementVectors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shapesAndTextNoImage_data();
    void shapesAndTextNoImage();
    void svgRenderedBackHasTheScreensTint_data();
    void svgRenderedBackHasTheScreensTint();
    void pageStaysSmall_data();
    void pageStaysSmall();

private:
    // Axes, grid and a line that turns at t = 4, shaded from 0 to 8: tint above and below v = 0.
    void drawShaded();
    void shade(double from, double to);
    QString save(const QString& name, const QString& typeId);

    std::unique_ptr<ShownForm1> m_form;
    PictureMenu* m_menu = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_files;
};

void TestDisplacementVectors::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_warnings.clear();
    m_menu = recordPictureMenuWarnings(*m_form, m_warnings);
    QVERIFY(m_menu);
}

void TestDisplacementVectors::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
    QCOMPARE(m_warnings, QStringList());
}

void TestDisplacementVectors::drawShaded() {
    m_form->type({u"10"_s, u"2"_s, u"10"_s, u"2"_s, u"2"_s, u"-0,5"_s});
    m_form->click(u"cmd1"_s);
    m_form->click(u"Command1"_s);
    m_form->click(u"cmd3"_s);
    shade(0, 8);
}

void TestDisplacementVectors::shade(double from, double to) {
    m_form->findChild<DisplacementMenu*>()->show(m_form->velocityLines().last()->values,
                                                 {from, to});
}

QString TestDisplacementVectors::save(const QString& name, const QString& typeId) {
    const QString path = m_files.filePath(name);
    savePictureAs(*m_menu, path, typeId);
    return path;
}

void TestDisplacementVectors::shapesAndTextNoImage_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("PDF") << u"pdf"_s;
    QTest::newRow("PDF in grey") << u"pdf-grey"_s;
    QTest::newRow("SVG") << u"svg"_s;
}

// The file holds no raster image, and each line of the formula is text in it, which a PDF reader
// and an SVG's text elements give back.
void TestDisplacementVectors::shapesAndTextNoImage() {
    QFETCH(QString, type);
    const bool pdf = type.startsWith(u"pdf");
    if (pdf)
        REQUIRE_POPPLER();
    drawShaded();
    const QString path = save(u"shaded."_s + (pdf ? u"pdf"_s : u"svg"_s), type);
    const QByteArray file = contents(path);
    QVERIFY(!file.isEmpty());
    const DisplacementLayer& layer = m_form->findChild<DisplacementMenu*>()->layer();
    const QStringList lines =
        layer.textLines(m_form->pic1()->mapping(), m_form->pic1()->composedSnapshot());
    QVERIFY(lines.size() >= 3);
    if (pdf) {
        QVERIFY(!file.contains("/Subtype /Image"));
        const QString text = pdfText(path);
        for (const QString& line : lines)
            QVERIFY2(text.contains(line.simplified()), qPrintable(line + u" not in: "_s + text));
    } else {
        QVERIFY(!file.contains("<image"));
        // A line goes in pieces of one script each, one after another.
        static const QRegularExpression element(u">([^<]*)</text>"_s);
        QString text;
        for (auto found = element.globalMatch(QString::fromUtf8(file)); found.hasNext();)
            text += found.next().captured(1);
        for (const QString& line : lines)
            QVERIFY2(text.contains(line), qPrintable(line + u" not in: "_s + text));
    }
}

void TestDisplacementVectors::svgRenderedBackHasTheScreensTint_data() {
    SVG_RENDERER_ROWS();
}

// Rendered back at the screen's size, every pixel the screen tints, away from the tint's edges,
// has that tint, and every tinted pixel has it within a pixel on the screen.
void TestDisplacementVectors::svgRenderedBackHasTheScreensTint() {
    QFETCH(QString, renderer);
    drawShaded();
    const QString path = save(u"shaded.svg"_s, u"svg"_s);
    REQUIRE_SVG_RENDERER(renderer);
    const QImage screen = pixels(m_form->pic1()->composedSnapshot());
    const QImage rendered =
        renderSvg(renderer, path, screen.size(), m_files.filePath(u"shaded.png"_s));
    QCOMPARE(rendered.size(), screen.size());

    // How many of a pixel's nine, itself and those around it, have `ink` on the screen.
    const auto around = [&screen](QPoint at, QRgb ink) {
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint next = at + QPoint(dx, dy);
                count += screen.valid(next) && screen.pixel(next) == ink;
            }
        return count;
    };
    QList<int> interior(TintInks.size(), 0);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QPoint at(x, y);
            const auto where = [&] { return u" at %1, %2"_s.arg(x).arg(y); };
            const qsizetype onScreen = TintInks.indexOf(screen.pixel(at));
            if (onScreen >= 0 && around(at, TintInks[onScreen]) == 9) {
                ++interior[onScreen];
                if (rendered.pixel(at) != TintInks[onScreen])
                    QFAIL(qPrintable(u"#%1"_s.arg(rendered.pixel(at) & 0xFFFFFF, 6, 16) + where() +
                                     u", the screen has its tint"_s));
            }
            const qsizetype back = TintInks.indexOf(rendered.pixel(at));
            if (back >= 0 && around(at, TintInks[back]) == 0)
                QFAIL(qPrintable(u"tint"_s + where() + u", none near it on the screen"_s));
        }
    // Above and below v = 0 both.
    QVERIFY(interior[0] > 0 && interior[1] > 0);
}

void TestDisplacementVectors::pageStaysSmall_data() {
    QTest::addColumn<bool>("longDrawing");
    QTest::addColumn<qint64>("most");
    // A third of what its page of the screen's pixels was, with a margin.
    QTest::newRow("typical worksheet") << false << qint64(100'000);
    QTest::newRow("grid of 10^5 lines, 5000 labels") << true << qint64(400'000);
}

// The PDF page of a shaded picture, and of a long drawing with a line shaded, stays small, with no
// image in it or in the SVG.
void TestDisplacementVectors::pageStaysSmall() {
    QFETCH(bool, longDrawing);
    QFETCH(qint64, most);
    if (longDrawing) {
        m_form->type({u"99988"_s, u"1"_s, u"10"_s, u"2"_s});
        m_form->click(u"Command1"_s);
        m_form->type({u"48.9"_s, u"0.01"_s, u"10"_s, u"2"_s, u"9"_s, u"-0,3"_s});
        m_form->click(u"cmd1"_s);
        m_form->click(u"cmd3"_s);
        shade(1, 45);
    } else {
        drawShaded();
    }
    const QByteArray pdf = contents(save(u"shaded.pdf"_s, u"pdf"_s));
    QVERIFY2(!pdf.isEmpty() && pdf.size() < most, qPrintable(u"%1 bytes"_s.arg(pdf.size())));
    QVERIFY(!pdf.contains("/Subtype /Image"));
    QVERIFY(!contents(save(u"shaded.svg"_s, u"svg"_s)).contains("<image"));
}

QTEST_MAIN(TestDisplacementVectors)
#include "tst_displacementvectors.moc"
