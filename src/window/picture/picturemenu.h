// The ways the picture leaves the window: pic1's context menu and the window's shortcuts to copy
// it to the clipboard, save it as PNG, PDF or SVG and print it, each taking the area as it is now.
#pragma once

#include "window/picture/picturepage.h"
#include "window/picture/savetypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class PictureBox;
class QAction;
class QMenu;
class QPrinter;
class QWidget;

class PictureMenu : public QObject {
    Q_OBJECT
public:
    // Asks where to save and as which type, starting from the suggested ones; an empty path
    // saves nothing.
    using SaveChooser =
        std::function<SaveTarget(const QString& suggestedPath, const SaveFileType& suggestedType)>;
    // Lets the user choose a printer and its settings; false prints nothing.
    using PrintSetup = std::function<bool(QPrinter& printer)>;
    // Tells the user why a file was not written or a page not printed; path is the file's, when
    // the message names one.
    using WarningReporter = std::function<void(const QString& message, const QString& path)>;
    // What a page carries of the area at the moment it is asked for.
    using PageTaker = std::function<PagePicture()>;

    // The name the save and print dialogs offer, before the type's extension.
    static constexpr char16_t DefaultFileName[] = u"график-скорости";

    // Lives as long as window, which must hold area.
    PictureMenu(PictureBox& area, QWidget& window);
    ~PictureMenu() override;

    // Made the first time it opens: a menu costs the start-up memory the program may never use.
    QMenu& menu();
    // Further items after the picture's own, behind a separator; their tooltips show, also on a
    // disabled item, to say why it is disabled.
    void addSection(const QList<QAction*>& actions);
    // Items above the picture's own, before a separator: the picture's Undo and Redo.
    void addTopSection(const QList<QAction*>& actions);

    // The menu's own items, which the window's menu bar shows too: one action, one shortcut.
    QAction& copyAction() const { return *m_copy; }
    QAction& saveAction() const { return *m_save; }
    QAction& saveSvgAction() const { return *m_saveSvg; }
    QAction& printAction() const { return *m_print; }

    void copyPicture();
    void savePicture();
    // The save dialog with SVG chosen in its list.
    void savePictureSvg();
    void printPicture();

    // The folder last saved to, remembered across runs, else the user's Pictures folder, with
    // DefaultFileName in it and the extension of the type last saved as.
    QString suggestedSavePath() const;
    const SaveFileType& suggestedSaveType() const;

    void setSaveChooser(SaveChooser chooser) { m_chooseSaveTarget = std::move(chooser); }
    void setPrintSetup(PrintSetup setup) { m_setUpPrinter = std::move(setup); }
    void setWarningReporter(WarningReporter reporter) { m_reportWarning = std::move(reporter); }
    // By default a page carries the area's pixels alone.
    void setPageTaker(PageTaker taker) { m_takePage = std::move(taker); }

signals:
    // The menu is about to open: with the mouse at `pointer` (logical pixels of the area), or from
    // the keyboard (nothing).
    void opening(std::optional<QPoint> pointer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const QString& text, QKeyCombination key, QWidget& shortcutScope,
                       Qt::ShortcutContext context, void (PictureMenu::*slot)());
    void showMenuAt(QPoint areaPosition, bool fromMouse);
    void saveAs(const SaveFileType& type);
    void addSectionTo(QMenu& menu, const QList<QAction*>& actions);
    QString suggestedFolder() const;
    SaveTarget chooseSaveTarget(const QString& suggestedPath, const SaveFileType& suggestedType);
    bool setUpPrinter(QPrinter& printer);

    PictureBox& m_area;
    QWidget& m_window;
    QList<QAction*> m_actions; // the menu's items in their order
    QAction* m_copy;
    QAction* m_save;
    QAction* m_saveSvg;
    QAction* m_print;
    QList<QList<QAction*>> m_sections;
    QList<QAction*> m_topSection;
    QMenu* m_menu = nullptr;
    // Whether the context menu request on its way came from the mouse.
    bool m_requestFromMouse = true;
    // Kept for the whole run, so that the printer and its settings chosen once are offered again.
    std::unique_ptr<QPrinter> m_printer;
    SaveChooser m_chooseSaveTarget;
    PrintSetup m_setUpPrinter;
    WarningReporter m_reportWarning;
    PageTaker m_takePage;
};
