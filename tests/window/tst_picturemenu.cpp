// The picture leaving the real window: pic1's context menu and shortcuts, the clipboard, PNG and
// PDF files read back (the PDF through poppler), printing to a file, and all of it during a line.
#include "support/pdfpages.h"
#include "support/picturemenuwarnings.h"
#include "support/pixels.h"
#include "support/shown_form1.h"
#include "support/temporaryhome.h"
#include "support/unprivileged.h"
#include "support/whenopen.h"
#include "window/picture/pagedrawing.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturemenu.h"
#include "window/picture/picturepage.h"

#include <cmath>
#include <functional>
#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

TemporaryHome home;

constexpr double MmPerInch = 25.4;
constexpr QSizeF A4Mm(210, 297);
// With the letters that choose them from the keyboard, in this menu and in the menu bar alike.
// Undo, Redo and taking a line off above the picture's own items, behind a separator.
const QStringList MenuTexts{u"&Отменить"_s,
                            u"Пов&торить"_s,
                            u"Убрать &эту линию"_s,
                            u""_s,
                            u"&Копировать рисунок"_s,
                            u"Сохранить &рисунок…"_s,
                            u"Сохранить рисунок &SVG…"_s,
                            u"&Печать…"_s};
const QStringList MenuShortcuts{u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, u""_s, u""_s,
                                u"Ctrl+C"_s, u"Ctrl+E"_s,       u""_s, u"Ctrl+P"_s};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types the path into the dialog's name box as a user does, and accepts.
void typeFileName(QFileDialog* dialog, const QString& path) {
    dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The picture's rectangle on the page in mm, where it must land: inside the margins, below the
// heading, at the printable width with the picture's proportions.
QRectF expectedPictureMm(QSize picture) {
    const double width = A4Mm.width() - 2 * PicturePageMarginMm;
    return {PicturePageMarginMm, PicturePageMarginMm + PictureHeadingMm, width,
            width * picture.height() / picture.width()};
}

} // namespace

class TestPictureMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuOpensWithItsItems_data();
    void menuOpensWithItsItems();
    void ctrlCCopiesOnlyInTheArea_data();
    void ctrlCCopiesOnlyInTheArea();
    void saveAndPrintWorkWhereverTheFocusIs_data();
    void saveAndPrintWorkWhereverTheFocusIs();

    void printDialogOffersAnA4Page();
    void pngHoldsTheExactPixels();
    void saveDialogOpensInPicturesThenInTheFolderLastSavedTo();
    void pdfIsAnA4PageWithThePictureSharp();
    void printingToAFileWritesTheSamePage();
    void failedSaveKeepsTheFileAndSaysWhy_data();
    void failedSaveKeepsTheFileAndSaysWhy();

    void worksDuringALongLine_data();
    void worksDuringALongLine();

private:
    // pic1 as it is painted on the screen, at the screen's device pixel ratio.
    QImage shownPicture() const { return m_pic1->grab().toImage(); }
    // What pic1 shows less the keyboard's crosshair, which it shows while it has the focus and
    // which copies leave out: its picture with the layers that belong to it.
    QImage shownPictureWithoutCrosshair() const {
        return m_pic1->hasFocus() ? m_pic1->composedSnapshot() : shownPicture();
    }
    QMenu* openMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    void saveAs(const QString& path);
    // Calls act on the dialog of type Dialog as soon as it is open; it must open within 10 s.
    template <typename Dialog> void whenOpen(std::function<void(Dialog*)> act);
    // Poppler's rendering of the PDF's first page at dpi, of the crop rectangle only if given.
    QImage renderPdf(const QString& path, int dpi, QRect crop = QRect());
    static QPoint pixelIn(double tMax, double vMax, double t, double v, QSize area) {
        return ShownForm1::pixelIn(tMax, vMax, t, v, area);
    }
    bool plotLongLineWith(const std::function<void()>& nested) {
        return m_form->plotLongLineWith(nested);
    }

    std::unique_ptr<ShownForm1> m_form;
    PictureBox* m_pic1 = nullptr;
    PictureMenu* m_menu = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_files;
};

void TestPictureMenu::init() {
    QSettings().clear();
    QGuiApplication::clipboard()->clear();
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_pic1 = m_form->pic1();
    m_warnings.clear();
    m_menu = recordPictureMenuWarnings(*m_form, m_warnings);
    QVERIFY(m_menu);
}

void TestPictureMenu::cleanup() {
    if (QMenu* menu = openMenu())
        menu->close();
    const QStringList failures = m_form->failures;
    m_form.reset();
    QCOMPARE(failures, QStringList());
}

void TestPictureMenu::saveAs(const QString& path) {
    m_menu->setSaveChooser([path](const QString&, const SaveFileType& type) {
        return SaveTarget{path, &type};
    });
    m_menu->savePicture();
}

template <typename Dialog> void TestPictureMenu::whenOpen(std::function<void(Dialog*)> act) {
    ::whenOpen<Dialog>(this, std::move(act));
}

QImage TestPictureMenu::renderPdf(const QString& path, int dpi, QRect crop) {
    return renderPdfPage(path, m_files.filePath(u"rendered"_s), dpi, crop);
}

void TestPictureMenu::menuOpensWithItsItems_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << u"right click"_s;
    QTest::newRow("Menu key") << u"Menu key"_s;
    QTest::newRow("Shift+F10 after Tab") << u"Shift+F10"_s;
}

// The picture's items first in their order, each with its shortcut shown, in a menu over the area.
void TestPictureMenu::menuOpensWithItsItems() {
    QFETCH(QString, how);
    const QPoint inside(m_pic1->width() / 3, m_pic1->height() / 4);
    if (how == u"right click") {
        // Through the window, where Qt turns a right click into a context menu request.
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                          m_pic1->mapTo(m_form.get(), inside));
    } else if (how == u"Menu key") {
        m_pic1->setFocus();
        // What the platform turns the Menu key into, for the widget with the focus.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, m_pic1->rect().center(),
                                m_pic1->mapToGlobal(m_pic1->rect().center()));
        QApplication::sendEvent(m_pic1, &event);
    } else {
        m_form->button(u"cmdExit"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), m_pic1);
        QTest::keyClick(m_pic1, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(openMenu());
    QMenu* menu = openMenu();
    QStringList texts, shortcuts;
    // Undo, Redo and taking a line off, then the picture's own items; what follows the separator
    // after them is the graph's.
    for (const QAction* action : menu->actions().first(MenuTexts.size())) {
        texts << action->text();
        shortcuts << action->shortcut().toString(QKeySequence::PortableText);
        QVERIFY(action->shortcut().isEmpty() || action->isShortcutVisibleInContextMenu());
    }
    QCOMPARE(texts, MenuTexts);
    QCOMPARE(shortcuts, MenuShortcuts);
    QVERIFY2(QRect(m_pic1->mapToGlobal(QPoint(0, 0)), m_pic1->size()).contains(menu->pos()),
             "the menu does not open over the area");

    // Its first item copies, as its shortcut does.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!openMenu());
    QCOMPARE(pixels(QGuiApplication::clipboard()->image()), pixels(shownPictureWithoutCrosshair()));
}

void TestPictureMenu::ctrlCCopiesOnlyInTheArea_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");
    QTest::newRow("pic1 copies the picture") << u"pic1"_s << QString() << true;
    QTest::newRow("txt2 copies its text") << u"txt2"_s << u"10"_s << false;
    QTest::newRow("cmd1 copies nothing") << u"cmd1"_s << u"before"_s << false;
}

// Every pixel of the area and nothing around it, 611 × 553 times the device pixel ratio, as an
// image and as PNG for the programs that ask for it by name.
void TestPictureMenu::ctrlCCopiesOnlyInTheArea() {
    QFETCH(QString, focus);
    QFETCH(QString, text);
    QFETCH(bool, picture);
    drawTypicalUse(*m_form);
    m_form->field(u"txt2"_s)->selectAll();
    QGuiApplication::clipboard()->setText(u"before"_s);

    QWidget* focused = m_form->findChild<QWidget*>(focus);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), text);
    QCOMPARE(data->hasImage(), picture);
    if (!picture)
        return;
    const QImage shown = pixels(shownPictureWithoutCrosshair());
    QCOMPARE(shown.size(), QSize(611, 553) * m_pic1->devicePixelRatio());
    QCOMPARE(pixels(qvariant_cast<QImage>(data->imageData())), shown);
    QCOMPARE(pixels(QImage::fromData(data->data(u"image/png"_s), "PNG")), shown);
}

void TestPictureMenu::saveAndPrintWorkWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name : {"txt2", "txt8", "cmd3", "Command3", "pic1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictureMenu::saveAndPrintWorkWhereverTheFocusIs() {
    QFETCH(QString, focus);
    int asked = 0;
    int setUp = 0;
    m_menu->setSaveChooser([&](const QString&, const SaveFileType& type) {
        ++asked;
        return SaveTarget{QString(), &type};
    });
    m_menu->setPrintSetup([&](QPrinter&) {
        ++setUp;
        return false;
    });
    QWidget* focused = m_form->findChild<QWidget*>(focus);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(setUp, 1);
    QCOMPARE(m_warnings, QStringList());
}

// The real print dialog, on a printer set up for the page; cancelled, nothing is printed.
void TestPictureMenu::printDialogOffersAnA4Page() {
    bool shown = false;
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        shown = true;
        QCOMPARE(dialog->windowTitle(), u"Печать рисунка"_s);
        const QPageLayout layout = dialog->printer()->pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        dialog->reject();
    });
    QTest::keyClick(m_form->field(u"txt5"_s), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(shown);
    QCOMPARE(m_warnings, QStringList());
}

void TestPictureMenu::pngHoldsTheExactPixels() {
    drawTypicalUse(*m_form);
    const QString path = m_files.filePath(u"Graph.PNG"_s);
    saveAs(path);
    QCOMPARE(m_warnings, QStringList());
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(611, 553) * m_pic1->devicePixelRatio());
    QCOMPARE(pixels(saved), pixels(shownPicture()));
}

// Through the real dialog: the Pictures folder and the offered name at first, the folder and type
// last saved as afterwards, also for a window opened later; a name without an extension takes the
// type chosen in the list.
void TestPictureMenu::saveDialogOpensInPicturesThenInTheFolderLastSavedTo() {
    drawTypicalUse(*m_form);
    const QString folder = m_files.filePath(u"worksheets"_s);
    QVERIFY(QDir().mkpath(folder));
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        QCOMPARE(dialog->directory().absolutePath(), home.path(u"Pictures"_s));
        QCOMPARE(dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text(),
                 u"график-скорости.png"_s);
        QCOMPARE(dialog->nameFilters().size(), 4);
        auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
        QTest::keyClick(types, Qt::Key_Down);
        QVERIFY(dialog->selectedNameFilter().contains(u"*.pdf"_s));
        typeFileName(dialog, QDir(folder).filePath(u"graph"_s));
    });
    m_menu->savePicture();
    QCOMPARE(m_warnings, QStringList());
    QVERIFY(contents(QDir(folder).filePath(u"graph.pdf"_s)).startsWith("%PDF"));

    const QString again = QDir(folder).filePath(u"график-скорости.pdf"_s);
    QCOMPARE(m_menu->suggestedSavePath(), again);
    m_form = std::make_unique<ShownForm1>();
    QCOMPARE(m_form->findChild<PictureMenu*>()->suggestedSavePath(), again);
    QSettings settings;
    settings.sync();
    QVERIFY2(contents(settings.fileName()).contains(QFile::encodeName(folder)),
             "the folder is not kept on disk");
}

void TestPictureMenu::pdfIsAnA4PageWithThePictureSharp() {
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    const QString path = m_files.filePath(u"graph.pdf"_s);
    saveAs(path);
    QCOMPARE(m_warnings, QStringList());
    const QImage picture = pixels(shownPicture());
    const QRectF expectedMm = expectedPictureMm(picture.size());

    // The picture's edges are its outer grid lines; at 1600 dpi a strip across it each way finds
    // them to the dot. Qt keeps the page and its margins in whole points, hence the tolerance.
    constexpr int HighDpi = 1600;
    const double high = HighDpi / MmPerInch;
    const QRectF expected(expectedMm.topLeft() * high, expectedMm.size() * high);
    const int middleX = int(expected.center().x());
    const int middleY = int(expected.center().y());
    const QImage across = renderPdf(path, HighDpi, QRect(0, middleY, int(A4Mm.width() * high), 1));
    const QImage down = renderPdf(
        path, HighDpi,
        QRect(middleX, int(expected.top() - 2 * high), 1, int(expected.height() + 4 * high)));
    QVERIFY(!across.isNull() && !down.isNull());
    const auto inkAlong = [](const QImage& strip, bool horizontal) {
        const int length = horizontal ? strip.width() : strip.height();
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i) {
            if (strip.pixel(horizontal ? i : 0, horizontal ? 0 : i) == qRgb(255, 255, 255))
                continue;
            if (first < 0)
                first = i;
            last = i;
        }
        return std::pair(first, last + 1);
    };
    const auto [left, right] = inkAlong(across, true);
    const auto [top, bottom] = inkAlong(down, false);
    const QRectF found(left, top + int(expected.top() - 2 * high), right - left, bottom - top);
    const double tolerance = 0.4 * high;
    QVERIFY2(std::abs(found.left() - expected.left()) < tolerance &&
                 std::abs(found.right() - expected.right()) < tolerance &&
                 std::abs(found.top() - expected.top()) < tolerance &&
                 std::abs(found.bottom() - expected.bottom()) < tolerance,
             qPrintable(u"the picture is at %1, %2 mm, %3 × %4 mm"_s.arg(found.x() / high)
                            .arg(found.y() / high)
                            .arg(found.width() / high)
                            .arg(found.height() / high)));
    const double square = found.width() / picture.width();
    QVERIFY2(std::abs(found.height() - square * picture.height()) <= 2, "proportions changed");

    // The whole page at 72 dpi: A4, the heading centred in its band above the picture, and the
    // line where v = 2 + 0.5·t puts it.
    constexpr int LowDpi = 72;
    const double low = LowDpi / MmPerInch;
    const QImage page = renderPdf(path, LowDpi);
    QCOMPARE(page.size(), (A4Mm * low).toSize());
    QRect heading;
    for (int y = 0; y < int(found.top() * low / high); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                heading |= QRect(x, y, 1, 1);
    QVERIFY2(heading.top() >= int(PicturePageMarginMm * low) && heading.height() > 5,
             "no heading in its band");
    QVERIFY(std::abs(heading.center().x() - page.width() / 2) <= 2);
    for (double t = 0; t <= 10; t += 0.5) {
        const QPoint pixel = pixelIn(10, 10, t, 2 + 0.5 * t, picture.size());
        const QPoint onPage =
            ((found.topLeft() + (QPointF(pixel) + QPointF(0.5, 0.5)) * square) * low / high)
                .toPoint();
        bool red = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb rgb = page.pixel(onPage + QPoint(dx, dy));
                // A line one pixel wide is pink at this size.
                red = red || qRed(rgb) - std::max(qGreen(rgb), qBlue(rgb)) > 40;
            }
        QVERIFY2(red, qPrintable(u"no red line at t = %1"_s.arg(t)));
    }

    // When the page cannot draw the picture again it carries the screen's pixels: the line's
    // start and the label 2 at 1600 dpi, where a pixel of the picture is a square of many dots,
    // each square the pixel's own color throughout, clear of its edges by 2 dots.
    const QString enlarged = m_files.filePath(u"enlarged.pdf"_s);
    QCOMPARE(savePicture(PagePicture(m_pic1->composedSnapshot()), enlarged, pageHeadingOf(*m_form)),
             QString());
    const qreal ratio = m_pic1->devicePixelRatio();
    const QRect region(QPoint(40, 380) * ratio, QSize(60, 50) * ratio);
    const QRect crop =
        QRectF(found.topLeft() + QPointF(region.topLeft()) * square, QSizeF(region.size()) * square)
            .toAlignedRect();
    const QImage zoomed = renderPdf(enlarged, HighDpi, crop);
    QCOMPARE(zoomed.size(), crop.size());
    int checked = 0;
    for (int y = 0; y < zoomed.height(); ++y) {
        for (int x = 0; x < zoomed.width(); ++x) {
            const QPointF at =
                (QPointF(crop.x() + x + 0.5, crop.y() + y + 0.5) - found.topLeft()) / square;
            const QPoint source(int(std::floor(at.x())), int(std::floor(at.y())));
            const QPointF inside = (at - QPointF(source)) * square;
            if (std::min({inside.x(), inside.y(), square - inside.x(), square - inside.y()}) < 2)
                continue;
            ++checked;
            if (zoomed.pixel(x, y) != picture.pixel(source))
                QFAIL(qPrintable(
                    u"the picture's pixel %1,%2 is #%3 on the page, not #%4"_s.arg(source.x())
                        .arg(source.y())
                        .arg(zoomed.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                        .arg(picture.pixel(source) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        }
    }
    QVERIFY(checked > zoomed.width() * zoomed.height() / 4);
}

// From the print dialog to a file, and on a printer (here one that writes PDF), the page is the
// one a save writes, and so is the warning when the file cannot be written.
void TestPictureMenu::printingToAFileWritesTheSamePage() {
    REQUIRE_POPPLER();
    drawTypicalUse(*m_form);
    const QString saved = m_files.filePath(u"saved.pdf"_s);
    saveAs(saved);
    const QString printed = m_files.filePath(u"printed"_s);
    QString offeredName;
    m_menu->setPrintSetup([&](QPrinter& printer) {
        offeredName = printer.docName();
        // As the dialog sets it for printing to a file; the name needs no extension.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    m_menu->printPicture();
    QCOMPARE(m_warnings, QStringList());
    QCOMPARE(offeredName, u"график-скорости"_s);

    const QString onPrinter = m_files.filePath(u"printer.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(onPrinter);
    printer.setPageLayout(picturePageLayout());
    QVERIFY(paintPicturePage(
        printer, TakePagePicture(*m_pic1, m_form->drawingRecord(), m_form->velocityLines()),
        pageHeadingOf(*m_form)));

    const QImage page = renderPdf(saved, 100);
    QVERIFY(!page.isNull());
    QCOMPARE(renderPdf(printed, 100), page);
    QCOMPARE(renderPdf(onPrinter, 100), page);

    // A file that cannot be written is warned about as a save would be.
    const QString nowhere = m_files.filePath(u"missing/printed.pdf"_s);
    m_menu->setPrintSetup([&](QPrinter& printer) {
        printer.setOutputFileName(nowhere);
        return true;
    });
    m_menu->printPicture();
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.constFirst().contains(u"«%1»: папки"_s.arg(nowhere)),
             qPrintable(m_warnings.constFirst()));
}

void TestPictureMenu::failedSaveKeepsTheFileAndSaysWhy_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder missing") << u"missing"_s << u"graph.png"_s << u"папки «%1» нет"_s;
    QTest::newRow("no right to the folder") << u"locked"_s << u"graph.png"_s << u"нет права"_s;
    QTest::newRow("a folder by that name") << u"open"_s << u"graph.png"_s << u"это имя папки"_s;
}

// Nothing changes: a file already there keeps its bytes, no stray file is left, and the folder is
// not remembered; the warning names the file and says why in Russian.
void TestPictureMenu::failedSaveKeepsTheFileAndSaysWhy() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir scratch;
    ::chmod(QFile::encodeName(scratch.path()).constData(), 0755);
    const QDir dir(scratch.filePath(folder));
    const QString path = dir.filePath(name);
    const QByteArray old = "the worksheet's old picture";
    if (folder != u"missing") {
        QVERIFY(dir.mkpath(u"."_s));
        if (QTest::currentDataTag() == QByteArray("a folder by that name"))
            QVERIFY(dir.mkdir(name));
        else
            writeFile(path, old);
    }
    const QFile::Permissions open = QFile::permissions(dir.path());
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(dir.path(), open); });
    if (folder == u"locked")
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::Hidden);
    drawTypicalUse(*m_form);

    {
        const Unprivileged nobody;
        saveAs(path);
    }
    QCOMPARE(m_warnings.size(), 1);
    const QString warning = m_warnings.constFirst();
    QVERIFY2(warning.startsWith(u"Не удалось сохранить рисунок в файл «%1»: "_s.arg(path)),
             qPrintable(warning));
    QVERIFY2(warning.contains(reason.contains(u"%1"_s) ? reason.arg(dir.path()) : reason),
             qPrintable(warning));
    if (QFileInfo(path).isFile())
        QCOMPARE(contents(path), old);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(m_menu->suggestedSavePath(), home.path(u"Pictures/график-скорости.png"_s));
}

void TestPictureMenu::worksDuringALongLine_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+C") << u"copy"_s;
    QTest::newRow("Ctrl+E through the real dialog") << u"save"_s;
    QTest::newRow("Ctrl+E into a missing folder") << u"fail"_s;
    QTest::newRow("Ctrl+P to a file") << u"print"_s;
}

// Each takes the picture as it is at that moment, with the line unfinished, and the line then
// goes on to its end.
void TestPictureMenu::worksDuringALongLine() {
    QFETCH(QString, action);
    const QString png = m_files.filePath(u"during.png"_s);
    const QString pdf = m_files.filePath(u"during.pdf"_s);
    const QString missing = m_files.filePath(u"missing/during.png"_s);
    m_menu->setPrintSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QImage atThatMoment;
    QSize area;
    const auto nested = [&] {
        atThatMoment = pixels(shownPicture());
        area = m_pic1->areaSize();
        if (action == u"copy") {
            m_pic1->setFocus();
            QTest::keyClick(m_pic1, Qt::Key_C, Qt::ControlModifier);
            return;
        }
        if (action == u"print") {
            QTest::keyClick(m_form->field(u"txt2"_s), Qt::Key_P, Qt::ControlModifier);
            return;
        }
        // The dialog runs its own event loop inside the drawing's DoEvents.
        whenOpen<QFileDialog>(
            [&](QFileDialog* dialog) { typeFileName(dialog, action == u"save" ? png : missing); });
        QTest::keyClick(m_form->field(u"txt2"_s), Qt::Key_E, Qt::ControlModifier);
    };
    QVERIFY2(plotLongLineWith(nested), "the posted call did not run during the drawing");

    const QPoint start = pixelIn(1000, 10, 0, 0, area);
    const QPoint end = pixelIn(1000, 10, 999, 4.995, area);
    QCOMPARE(Color::fromRgb(atThatMoment.pixel(start)), Red);
    QVERIFY2(Color::fromRgb(atThatMoment.pixel(end)) != Red, "the line was already finished");
    QCOMPARE(Color::fromRgb(m_pic1->snapshot().pixel(end)), Red);

    if (action == u"copy") {
        QCOMPARE(pixels(QGuiApplication::clipboard()->image()), atThatMoment);
    } else if (action == u"save") {
        QCOMPARE(m_warnings, QStringList());
        QCOMPARE(pixels(QImage(png, "PNG")), atThatMoment);
    } else if (action == u"fail") {
        QCOMPARE(m_warnings.size(), 1);
        QVERIFY(m_warnings.constFirst().contains(u"папки"_s));
    } else {
        QCOMPARE(m_warnings, QStringList());
        REQUIRE_POPPLER();
        const QString expected = m_files.filePath(u"expected.pdf"_s);
        // The line was running: the page carries the screen's pixels as they were, and the set-up.
        PagePicture asItWas(atThatMoment);
        asItWas.setUp =
            TakePagePicture(*m_pic1, m_form->drawingRecord(), m_form->velocityLines()).setUp;
        QCOMPARE(savePicture(asItWas, expected, pageHeadingOf(*m_form)), QString());
        const QImage page = renderPdf(pdf, 100);
        QVERIFY(!page.isNull());
        QCOMPARE(page, renderPdf(expected, 100));
    }
}

QTEST_MAIN(TestPictureMenu)
#include "tst_picturemenu.moc"
