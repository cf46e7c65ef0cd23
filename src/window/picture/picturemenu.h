// The ways the picture leaves the window: pic1's context menu and the window's shortcuts to copy
// it to the clipboard, save it as PNG or PDF and print it, each taking the area as it is now.
#pragma once

#include "window/picture/picturepage.h"

#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QString>

class PictureBox;
class QAction;
class QMenu;
class QPrinter;
class QWidget;

// Where to save, and for a PDF whether its page is for printing in grey.
struct SaveTarget {
    // Implicit: a path alone saves in colour.
    SaveTarget(QString path = {}, PageInk ink = PageInk::Colour)
        : path(std::move(path))
        , ink(ink) {}
    QString path;
    PageInk ink;
};

class PictureMenu : public QObject {
    Q_OBJECT
public:
    // Asks where to save, starting from the suggested path; an empty path saves nothing.
    using SavePathChooser = std::function<SaveTarget(const QString& suggestedPath)>;
    // Lets the user choose a printer and its settings; false prints nothing.
    using PrintSetup = std::function<bool(QPrinter& printer)>;
    // Tells the user why a file was not written or a page not printed.
    using WarningReporter = std::function<void(const QString& message)>;
    // What a page carries of the area at the moment it is asked for.
    using PageTaker = std::function<PagePicture()>;

    // The file name the save dialog offers at first.
    static constexpr char16_t DefaultFileName[] = u"график-скорости.png";

    // Lives as long as window, which must hold area.
    PictureMenu(PictureBox& area, QWidget& window);
    ~PictureMenu() override;

    // Made the first time it opens: a menu costs the start-up memory the program may never use.
    QMenu& menu();

    void copyPicture();
    void savePicture();
    void printPicture();

    // The folder last saved to, remembered across runs, else the user's Pictures folder, with
    // DefaultFileName in it.
    QString suggestedSavePath() const;

    void setSavePathChooser(SavePathChooser chooser) { m_chooseSavePath = std::move(chooser); }
    void setPrintSetup(PrintSetup setup) { m_setUpPrinter = std::move(setup); }
    void setWarningReporter(WarningReporter reporter) { m_reportWarning = std::move(reporter); }
    // By default a page carries the area's pixels alone.
    void setPageTaker(PageTaker taker) { m_takePage = std::move(taker); }

private:
    void addAction(const QString& text, QKeyCombination key, QWidget& shortcutScope,
                   Qt::ShortcutContext context, void (PictureMenu::*slot)());
    void showMenuAt(QPoint areaPosition);
    SaveTarget chooseSavePath(const QString& suggestedPath);
    bool setUpPrinter(QPrinter& printer);

    PictureBox& m_area;
    QWidget& m_window;
    QList<QAction*> m_actions; // the menu's items in their order
    QMenu* m_menu = nullptr;
    // Kept for the whole run, so that the printer and its settings chosen once are offered again.
    std::unique_ptr<QPrinter> m_printer;
    SavePathChooser m_chooseSavePath;
    PrintSetup m_setUpPrinter;
    WarningReporter m_reportWarning;
    PageTaker m_takePage;
};
