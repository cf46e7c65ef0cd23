// The picture as SVG from the real window, rendered back with librsvg and with Qt's own renderer:
// the screen's pixels outside the labels and each label where the screen has it; the SVG type in
// the save dialog, in the menu and on the clipboard; the screen's pixels while a drawing runs; and
// a long drawing's PDF of a few hundred KB.
#include "runtime/events.h"
#include "support/pdfpages.h"
#include "support/picturemenuwarnings.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "support/svgrender.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturemenu.h"
#include "window/picture/savetypes.h"

#include <memory>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool isLabelInk(QRgb rgb) {
    return qBlue(rgb) > 128 && qRed(rgb) < 100 && qGreen(rgb) < 100;
}

// The bounds of each label's ink: blue dots joined with those within two letters across and half
// a letter down, whatever order they are found in.
QList<QRect> labelInk(const QImage& image, int ratio) {
    const int width = image.width(), height = image.height();
    std::vector<int> group(std::size_t(width * height), -1);
    QList<QRect> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!isLabelInk(image.pixel(x, y)) || group[std::size_t(y * width + x)] >= 0)
                continue;
            QRect bounds(x, y, 1, 1);
            QList<QPoint> waiting{{x, y}};
            group[std::size_t(y * width + x)] = int(found.size());
            while (!waiting.isEmpty()) {
                const QPoint at = waiting.takeLast();
                bounds |= QRect(at, QSize(1, 1));
                for (int ny = std::max(0, at.y() - 4 * ratio);
                     ny <= std::min(height - 1, at.y() + 4 * ratio); ++ny)
                    for (int nx = std::max(0, at.x() - 12 * ratio);
                         nx <= std::min(width - 1, at.x() + 12 * ratio); ++nx) {
                        int& seen = group[std::size_t(ny * width + nx)];
                        if (seen < 0 && isLabelInk(image.pixel(nx, ny))) {
                            seen = int(found.size());
                            waiting << QPoint(nx, ny);
                        }
                    }
            }
            found << bounds;
        }
    return found;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPictureSvg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void renderedBackItIsTheScreen_data();
    void renderedBackItIsTheScreen();
    void offeredInTheDialogTheMenuAndTheClipboard();
    void screenPixelsWhileADrawingRuns();
    void longDrawingsPageStaysSmall();

private:
    QString save(const QString& name, const QString& typeId);

    std::unique_ptr<ShownForm1> m_form;
    PictureMenu* m_menu = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_files;
};

void TestPictureSvg::init() {
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_warnings.clear();
    m_menu = recordPictureMenuWarnings(*m_form, m_warnings);
    QVERIFY(m_menu);
}

void TestPictureSvg::cleanup() {
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
    QCOMPARE(m_warnings, QStringList());
}

QString TestPictureSvg::save(const QString& name, const QString& typeId) {
    const QString path = m_files.filePath(name);
    savePictureAs(*m_menu, path, typeId);
    return path;
}

void TestPictureSvg::renderedBackItIsTheScreen_data() {
    SVG_RENDERER_ROWS();
}

// Every pixel away from the labels is the screen's; each label's ink lies within a pixel of the
// screen's, its size too: the renderers smooth text each their own way.
void TestPictureSvg::renderedBackItIsTheScreen() {
    QFETCH(QString, renderer);
    drawTypicalUse(*m_form);
    const QString path = save(u"typical.svg"_s, u"svg"_s);
    REQUIRE_SVG_RENDERER(renderer);
    const QImage screen = pixels(m_form->pic1()->snapshot());
    QCOMPARE(QSvgRenderer(path).defaultSize(), screen.size());
    const QImage rendered =
        renderSvg(renderer, path, screen.size(), m_files.filePath(u"typical.png"_s));
    QCOMPARE(rendered.size(), screen.size());

    const int ratio = int(m_form->pic1()->devicePixelRatio());
    const QList<QRect> onScreen = labelInk(screen, ratio);
    QVERIFY(onScreen.size() >= 10);
    const QList<QRect> back = labelInk(rendered, ratio);
    QRegion labels;
    for (const QRect& label : onScreen) {
        // Its corner within a pixel; a thin stroke's faint end may reach a pixel further.
        const auto near = [&label](const QRect& found) {
            return std::abs(found.left() - label.left()) <= 1 &&
                   std::abs(found.top() - label.top()) <= 1 &&
                   std::abs(found.right() - label.right()) <= 2 &&
                   std::abs(found.bottom() - label.bottom()) <= 2;
        };
        const auto nearest = std::min_element(back.begin(), back.end(), [&](QRect a, QRect b) {
            return (a.topLeft() - label.topLeft()).manhattanLength() <
                   (b.topLeft() - label.topLeft()).manhattanLength();
        });
        QVERIFY2(nearest != back.end() && near(*nearest),
                 qPrintable(u"a label at %1, %2, %3×%4 on screen; the nearest at %5, %6, %7×%8"_s
                                .arg(label.x())
                                .arg(label.y())
                                .arg(label.width())
                                .arg(label.height())
                                .arg(nearest->x())
                                .arg(nearest->y())
                                .arg(nearest->width())
                                .arg(nearest->height())));
        // With the faint edges of its letters.
        labels += label.adjusted(-3, -3, 3, 3);
    }
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!labels.contains(QPoint(x, y)) && rendered.pixel(x, y) != screen.pixel(x, y))
                QFAIL(qPrintable(u"#%1 at %2, %3, the screen has #%4"_s
                                     .arg(rendered.pixel(x, y) & 0xFFFFFF, 6, 16)
                                     .arg(x)
                                     .arg(y)
                                     .arg(screen.pixel(x, y) & 0xFFFFFF, 6, 16)));
    // Text, not pixels of text: a document editor can search it.
    QVERIFY(contents(path).contains(">м/с</text>"));
}

// «Рисунок SVG» in the save dialog's list, its own item in the menu that opens the dialog with it
// chosen, and SVG on the clipboard beside the PNG.
void TestPictureSvg::offeredInTheDialogTheMenuAndTheClipboard() {
    drawTypicalUse(*m_form);
    const SaveFileType& svg = saveFileTypeWithId(u"svg"_s);
    QCOMPARE(svg.filter, u"Рисунок SVG (*.svg)"_s);
    QCOMPARE(saveFileTypeWithFilter(svg.filter).suffix, u"svg"_s);
    const QString path = m_files.filePath(u"график-скорости.svg"_s);
    QString offered;
    m_menu->setSaveChooser([&](const QString& suggested, const SaveFileType& type) {
        offered = QFileInfo(suggested).fileName() + u' ' + type.id;
        return SaveTarget{path, &type};
    });
    QAction* item = nullptr;
    for (QAction* action : m_menu->menu().actions())
        if (action->text() == u"Сохранить рисунок &SVG…")
            item = action;
    QVERIFY(item);
    item->trigger();
    QCOMPARE(offered, u"график-скорости.svg svg"_s);
    QVERIFY(contents(path).startsWith("<?xml"));

    m_menu->copyPicture();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->hasFormat(u"image/png"_s));
    QCOMPARE(copied->data(u"image/svg+xml"_s), contents(path));
}

// Saved while a line is drawn: the SVG carries the screen's pixels of that moment, one image.
void TestPictureSvg::screenPixelsWhileADrawingRuns() {
    QByteArray svg;
    QImage screen;
    QVERIFY(m_form->plotLongLineWith([&] {
        screen = pixels(m_form->pic1()->snapshot());
        svg = contents(save(u"during.svg"_s, u"svg"_s));
    }));
    QCOMPARE(svg.count("<image"), 1);
    QVERIFY(!svg.contains("<path"));
    QSvgRenderer renderer(svg);
    QImage rendered(screen.size(), QImage::Format_RGB32);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    QCOMPARE(rendered, screen);
}

// A grid of 10^5 lines and axes of nearly 5000 labels: a page of a few hundred KB, drawn again
// (its labels are text poppler reads), not the screen's pixels.
void TestPictureSvg::longDrawingsPageStaysSmall() {
    REQUIRE_POPPLER();
    m_form->type({u"99988"_s, u"1"_s, u"10"_s, u"2"_s});
    m_form->click(u"Command1"_s);
    m_form->type({u"48.9"_s, u"0.01"_s, u"10"_s, u"2"_s});
    m_form->click(u"cmd1"_s);
    const QString path = save(u"long.pdf"_s, u"pdf"_s);
    const qint64 size = QFileInfo(path).size();
    QVERIFY2(size > 0 && size < 400'000, qPrintable(u"%1 bytes"_s.arg(size)));
    // The t labels stand a tenth of a pixel apart, and newer poppler drops text drawn over text
    // of its own; the v axis's caption stands alone.
    QVERIFY(pdfText(path).contains(u"v, м/с"_s));
}

QTEST_MAIN(TestPictureSvg)
#include "tst_picturesvg.moc"
