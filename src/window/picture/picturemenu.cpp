#include "window/picture/picturemenu.h"

#include "runtime/picturebox.h"
#include "window/picture/picturefile.h"
#include "window/picture/picturepage.h"
#include "window/picture/savedialog.h"
#include "window/picture/warningbox.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace {

// What the program keeps between runs: where and as what the user saved last.
const QString SaveFolderKey = QStringLiteral("picture/saveFolder");
const QString SaveTypeKey = QStringLiteral("picture/saveType");

QString defaultFileName(const QString& suffix) {
    return QString::fromUtf16(PictureMenu::DefaultFileName) + u'.' + suffix;
}

QString existingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

PictureMenu::PictureMenu(PictureBox& area, QWidget& window)
    : QObject(&window)
    , m_area(area)
    , m_window(window) {
    // Ctrl+C belongs to the area, so that in a field it stays the field's own copy of its text.
    m_copy = addAction(QStringLiteral("&Копировать рисунок"), Qt::CTRL | Qt::Key_C, area,
                       Qt::WidgetShortcut, &PictureMenu::copyPicture);
    // Ctrl+S saves the task, as it saves the document in every desktop program; a picture is
    // exported, as image editors do it, with Ctrl+E.
    m_save = addAction(QStringLiteral("Сохранить &рисунок…"), Qt::CTRL | Qt::Key_E, window,
                       Qt::WindowShortcut, &PictureMenu::savePicture);
    // No key of its own: Ctrl+Shift+S saves a task under another name.
    m_saveSvg = addAction(QStringLiteral("Сохранить рисунок &SVG…"), QKeyCombination(), window,
                          Qt::WindowShortcut, &PictureMenu::savePictureSvg);
    m_print = addAction(QStringLiteral("&Печать…"), Qt::CTRL | Qt::Key_P, window,
                        Qt::WindowShortcut, &PictureMenu::printPicture);

    area.setContextMenuPolicy(Qt::CustomContextMenu);
    // The request carries no word of where it came from; the event before it does.
    area.installEventFilter(this);
    connect(&area, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { showMenuAt(position, m_requestFromMouse); });
    // The Menu key reaches the area as a context menu request; Shift+F10 is the other key for it.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    area.addAction(menuKey);
    connect(menuKey, &QAction::triggered, this,
            [this] { showMenuAt(m_area.rect().center(), false); });

    m_chooseSaveTarget = [this](const QString& path, const SaveFileType& type) {
        return chooseSaveTarget(path, type);
    };
    m_setUpPrinter = [this](QPrinter& printer) { return setUpPrinter(printer); };
    m_reportWarning = [this](const QString& message, const QString& path) {
        showFileWarning(m_window, message, path);
    };
    m_takePage = [this] { return PagePicture(m_area.composedSnapshot()); };
}

PictureMenu::~PictureMenu() = default;

QAction* PictureMenu::addAction(const QString& text, QKeyCombination key, QWidget& shortcutScope,
                                Qt::ShortcutContext context, void (PictureMenu::*slot)()) {
    auto* action = new QAction(text, this);
    m_actions.append(action);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(context);
    action->setShortcutVisibleInContextMenu(true);
    shortcutScope.addAction(action);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QMenu& PictureMenu::menu() {
    if (!m_menu) {
        m_menu = new QMenu(&m_area);
        if (!m_topSection.isEmpty()) {
            m_menu->addActions(m_topSection);
            m_menu->addSeparator();
        }
        m_menu->addActions(m_actions);
        for (const QList<QAction*>& section : std::as_const(m_sections))
            addSectionTo(*m_menu, section);
    }
    return *m_menu;
}

void PictureMenu::addTopSection(const QList<QAction*>& actions) {
    if (m_menu) {
        QAction* first = m_menu->actions().value(0);
        m_menu->insertActions(first, actions);
        if (m_topSection.isEmpty())
            m_menu->insertSeparator(first);
    }
    m_topSection.append(actions);
}

void PictureMenu::addSection(const QList<QAction*>& actions) {
    m_sections.append(actions);
    if (m_menu)
        addSectionTo(*m_menu, actions);
}

void PictureMenu::addSectionTo(QMenu& menu, const QList<QAction*>& actions) {
    menu.addSeparator();
    menu.addActions(actions);
    // Only tooltips set on purpose show: the picture's own items have none.
    menu.setToolTipsVisible(true);
}

bool PictureMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_area && event->type() == QEvent::ContextMenu)
        m_requestFromMouse =
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    return QObject::eventFilter(watched, event);
}

// The menu only pops up and returns, so a drawing under way goes on while it is open.
void PictureMenu::showMenuAt(QPoint areaPosition, bool fromMouse) {
    emit opening(fromMouse ? std::optional(areaPosition) : std::nullopt);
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
    // A document editor that takes SVG keeps the picture sharp at any size.
    QByteArray svg;
    QBuffer svgBuffer(&svg);
    svgBuffer.open(QIODevice::WriteOnly);
    if (writePictureSvg(m_takePage(), m_window.windowTitle(), svgBuffer))
        data->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QString PictureMenu::suggestedFolder() const {
    QString folder = existingFolder(QSettings().value(SaveFolderKey).toString());
    if (folder.isEmpty())
        folder = existingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

const SaveFileType& PictureMenu::suggestedSaveType() const {
    return saveFileTypeWithId(QSettings().value(SaveTypeKey).toString());
}

QString PictureMenu::suggestedSavePath() const {
    return QDir(suggestedFolder()).filePath(defaultFileName(suggestedSaveType().suffix));
}

// The picture is taken before the dialog opens: what the user asked to save is what is there at
// that moment. A drawing under way waits while the dialog is open.
void PictureMenu::savePicture() {
    saveAs(suggestedSaveType());
}

void PictureMenu::savePictureSvg() {
    saveAs(saveFileTypeWithId(QStringLiteral("svg")));
}

void PictureMenu::saveAs(const SaveFileType& type) {
    const PagePicture picture = m_takePage();
    const SaveTarget chosen =
        m_chooseSaveTarget(QDir(suggestedFolder()).filePath(defaultFileName(type.suffix)), type);
    if (chosen.path.isEmpty())
        return;
    const SaveTarget target = saveTargetFor(chosen.path, *chosen.type);
    const QString failure =
        ::savePicture(picture, target.path, pageHeadingOf(m_window), target.type->ink);
    if (!failure.isEmpty()) {
        m_reportWarning(failure, target.path);
        return;
    }
    QSettings settings;
    settings.setValue(SaveFolderKey, QFileInfo(target.path).absolutePath());
    settings.setValue(SaveTypeKey, target.type->id);
}

SaveTarget PictureMenu::chooseSaveTarget(const QString& suggestedPath,
                                         const SaveFileType& suggestedType) {
    SaveDialog dialog(&m_window, suggestedPath, suggestedType);
    if (dialog.exec() != QDialog::Accepted)
        return {QString(), &suggestedType};
    return dialog.target();
}

void PictureMenu::printPicture() {
    const PagePicture picture = m_takePage();
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(picturePageLayout());
        // Also the name the dialog offers for printing to a file, as the save dialog does.
        m_printer->setDocName(QString::fromUtf16(DefaultFileName));
    }
    QPrinter& printer = *m_printer;
    if (!m_setUpPrinter(printer))
        return;
    const PageHeading heading = pageHeadingOf(m_window);
    const PageInk ink =
        printer.colorMode() == QPrinter::GrayScale ? PageInk::Grey : PageInk::Colour;
    // Printing to a file writes the same PDF a save does, whole or not at all, in the layout
    // chosen in the dialog.
    if (!printer.outputFileName().isEmpty()) {
        const QString failure =
            savePicturePdf(picture, printer.outputFileName(), heading, printer.pageLayout(), ink);
        if (!failure.isEmpty())
            m_reportWarning(failure, printer.outputFileName());
        return;
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (!paintPicturePage(printer, picture, heading, ink, copies))
        m_reportWarning(QStringLiteral("Не удалось напечатать рисунок на принтере «%1». "
                                       "Проверьте принтер или выберите другой.")
                            .arg(printer.printerName()),
                        QString());
}

bool PictureMenu::setUpPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, &m_window);
    dialog.setWindowTitle(QStringLiteral("Печать рисунка"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Printing to a file starts where saving does, unless a file was chosen earlier in this run.
    // Qt's dialog would start in the working folder, and offers no other way to say where.
    if (printer.outputFileName().isEmpty())
        if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            fileName->setText(
                QDir(suggestedFolder())
                    .filePath(defaultFileName(saveFileTypeWithId(QStringLiteral("pdf")).suffix)));
    return dialog.exec() == QDialog::Accepted;
}
