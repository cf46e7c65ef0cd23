#include "window/picture/picturemenu.h"

#include "runtime/picturebox.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturepage.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The one setting the program keeps between runs.
const QString SaveFolderKey = QStringLiteral("picture/saveFolder");
const QString PngFilter = QStringLiteral("Рисунок PNG (*.png)");
const QString PdfFilter = QStringLiteral("Документ PDF, страница A4 (*.pdf)");
const QString GreyPdfFilter = QStringLiteral("Документ PDF для чёрно-белой печати (*.pdf)");

QString existingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

PictureMenu::PictureMenu(PictureBox& area, QWidget& window)
    : QObject(&window)
    , m_area(area)
    , m_window(window) {
    // Ctrl+C belongs to the area, so that in a field it stays the field's own copy of its text.
    addAction(QStringLiteral("Копировать рисунок"), Qt::CTRL | Qt::Key_C, area, Qt::WidgetShortcut,
              &PictureMenu::copyPicture);
    addAction(QStringLiteral("Сохранить рисунок…"), Qt::CTRL | Qt::Key_S, window,
              Qt::WindowShortcut, &PictureMenu::savePicture);
    addAction(QStringLiteral("Печать…"), Qt::CTRL | Qt::Key_P, window, Qt::WindowShortcut,
              &PictureMenu::printPicture);

    area.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&area, &QWidget::customContextMenuRequested, this, &PictureMenu::showMenuAt);
    // The Menu key reaches the area as a context menu request; Shift+F10 is the other key for it.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    area.addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { showMenuAt(m_area.rect().center()); });

    m_chooseSavePath = [this](const QString& suggested) { return chooseSavePath(suggested); };
    m_setUpPrinter = [this](QPrinter& printer) { return setUpPrinter(printer); };
    m_reportWarning = [this](const QString& message) {
        QMessageBox::warning(&m_window, m_window.windowTitle(), message);
    };
    m_takePage = [this] { return PagePicture(m_area.composedSnapshot()); };
}

PictureMenu::~PictureMenu() = default;

void PictureMenu::addAction(const QString& text, QKeyCombination key, QWidget& shortcutScope,
                            Qt::ShortcutContext context, void (PictureMenu::*slot)()) {
    auto* action = new QAction(text, this);
    m_actions.append(action);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(context);
    action->setShortcutVisibleInContextMenu(true);
    shortcutScope.addAction(action);
    connect(action, &QAction::triggered, this, slot);
}

QMenu& PictureMenu::menu() {
    if (!m_menu) {
        m_menu = new QMenu(&m_area);
        m_menu->addActions(m_actions);
    }
    return *m_menu;
}

// The menu only pops up and returns, so a drawing under way goes on while it is open.
void PictureMenu::showMenuAt(QPoint areaPosition) {
    menu().popup(m_area.mapToGlobal(areaPosition));
}

void PictureMenu::copyPicture() {
    const QImage picture = m_area.composedSnapshot();
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    // Office programs and image editors ask for PNG by name; it carries the exact pixels.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.save(&buffer, "PNG"))
        data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QString PictureMenu::suggestedSavePath() const {
    QString folder = existingFolder(QSettings().value(SaveFolderKey).toString());
    if (folder.isEmpty())
        folder = existingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringView(DefaultFileName).toString());
}

// The picture is taken before the dialog opens: what the user asked to save is what is there at
// that moment. A drawing under way waits while the dialog is open.
void PictureMenu::savePicture() {
    const PagePicture picture = m_takePage();
    const SaveTarget target = m_chooseSavePath(suggestedSavePath());
    const QString& path = target.path;
    if (path.isEmpty())
        return;
    const QString failure = ::savePicture(picture, path, m_window.windowTitle(), target.ink);
    if (!failure.isEmpty()) {
        m_reportWarning(failure);
        return;
    }
    QSettings().setValue(SaveFolderKey, QFileInfo(path).absolutePath());
}

SaveTarget PictureMenu::chooseSavePath(const QString& suggestedPath) {
    QFileDialog dialog(&m_window, QStringLiteral("Сохранить рисунок"), suggestedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({PngFilter, PdfFilter, GreyPdfFilter});
    // A name typed without an extension takes the type chosen in the list.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == PngFilter ? QStringLiteral("png")
                                                    : QStringLiteral("pdf"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const PageInk ink =
        dialog.selectedNameFilter() == GreyPdfFilter ? PageInk::Grey : PageInk::Colour;
    return {dialog.selectedFiles().constFirst(), ink};
}

void PictureMenu::printPicture() {
    const PagePicture picture = m_takePage();
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(picturePageLayout());
        // Also the name the dialog offers for printing to a file, as the save dialog does.
        m_printer->setDocName(QStringLiteral("график-скорости"));
    }
    QPrinter& printer = *m_printer;
    if (!m_setUpPrinter(printer))
        return;
    const QString title = m_window.windowTitle();
    const PageInk ink =
        printer.colorMode() == QPrinter::GrayScale ? PageInk::Grey : PageInk::Colour;
    // Printing to a file writes the same PDF a save does, whole or not at all, in the layout
    // chosen in the dialog.
    if (!printer.outputFileName().isEmpty()) {
        const QString failure =
            savePicturePdf(picture, printer.outputFileName(), title, printer.pageLayout(), ink);
        if (!failure.isEmpty())
            m_reportWarning(failure);
        return;
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (!paintPicturePage(printer, picture, title, ink, copies))
        m_reportWarning(QStringLiteral("Не удалось напечатать рисунок на принтере «%1». "
                                       "Проверьте принтер или выберите другой.")
                            .arg(printer.printerName()));
}

bool PictureMenu::setUpPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, &m_window);
    dialog.setWindowTitle(QStringLiteral("Печать рисунка"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}
