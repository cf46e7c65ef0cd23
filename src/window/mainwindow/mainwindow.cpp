#include "window/mainwindow/mainwindow.h"

#include "runtime/events.h"
#include "window/form1.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/mainwindow/about.h"
#include "window/mainwindow/screenfit.h"
#include "window/picture/picturemenu.h"
#include "window/programicon.h"
#include "window/projector/projector.h"
#include "window/standardshortcut.h"
#include "window/task/taskcommands.h"
#include "window/task/taskdrop.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_form(new Form1(this))
    , m_tasks(new TaskCommands(*this, *m_form)) {
    setObjectName(QStringLiteral("MainWindow"));
    setCentralWidget(scrolledForm(*m_form));
    // A window fills its background by itself, a widget inside one only when asked: the form's
    // white stays white.
    m_form->setAutoFillBackground(true);
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    setWindowTitle(m_form->windowTitle());
    // A resizable frame without a maximise button: the controls keep their places at any size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    m_form->setQuitRequest([this] { requestQuit(); });
    buildMenus();
    openDroppedTasks(*this, [this](const QString& path) { m_tasks->open(path); });
    m_tasks->addNewTaskStep([this] { m_form->lowerEnd().setValue(AxisMin); });

    // The form's inner area keeps its size; the window grows by the bar above it alone.
    const QSize formSize = m_form->size();
    resize(formSize.width(), formSize.height() + menuBar()->sizeHint().height());
    // Qt centres a new window by itself only when it is well inside the screen.
    fitOnScreen(*this);
}

MainWindow::~MainWindow() = default;

// The one place the bar is made: each item is the same action, or calls the same function, as
// the button or the picture's menu that does it already.
void MainWindow::buildMenus() {
    PictureMenu& picture = m_form->pictureMenu();

    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Файл"));
    m_fileMenu->addAction(&m_tasks->newAction());
    m_fileMenu->addAction(&m_tasks->openAction());
    m_fileMenu->addAction(&m_tasks->saveAction());
    m_fileMenu->addAction(&m_tasks->saveAsAction());
    m_fileMenu->addMenu(&m_tasks->recentMenu());
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(&picture.saveAction());
    m_fileMenu->addAction(&picture.saveSvgAction());
    m_fileMenu->addAction(&picture.printAction());
    m_fileMenu->addSeparator();
    QAction* quit = m_fileMenu->addAction(QStringLiteral("&Выход"));
    setStandardShortcut(*quit, QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);
    connect(quit, &QAction::triggered, this, &MainWindow::requestQuit);

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Правка"));
    m_editMenu->addAction(&m_form->undoAction());
    m_editMenu->addAction(&m_form->redoAction());
    m_editMenu->addSeparator();
    m_editMenu->addAction(&picture.copyAction());

    m_viewMenu = menuBar()->addMenu(QStringLiteral("&Вид"));
    m_viewMenu->addAction(&m_form->lowerEnd().action());
    m_viewMenu->addAction(&m_form->projector().action());

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Справка"));
    QAction* about = m_helpMenu->addAction(QStringLiteral("&О программе"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

// A drawing under way ends with the program at once, as Quit ends it: asking would hold it.
void MainWindow::requestQuit() {
    if (RunningDrawings() > 0 || m_tasks->mayLeave())
        End();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    requestQuit();
}

void MainWindow::showAbout() {
    showAboutBox(*this);
}
