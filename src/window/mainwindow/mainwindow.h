// The program's window: the form's client area under a menu bar with the document's commands.
#pragma once

#include <QMainWindow>

class Form1;
class QMenu;
class TaskCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Form1& form() const { return *m_form; }
    TaskCommands& tasks() const { return *m_tasks; }
    // The bar's menus, for what adds its items to them.
    QMenu& fileMenu() const { return *m_fileMenu; }
    QMenu& editMenu() const { return *m_editMenu; }
    QMenu& viewMenu() const { return *m_viewMenu; }
    QMenu& helpMenu() const { return *m_helpMenu; }

    // «Выход», its button and the close box end the program, at once while no task is open or
    // a drawing runs; a task with unsaved changes is asked about first.
    void requestQuit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showAbout();

    Form1* m_form;
    TaskCommands* m_tasks;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
};
