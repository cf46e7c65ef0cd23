// «Показ на экране» (F5): the graph alone on a whole screen, the projector's when there are two.
#pragma once

#include <memory>
#include <QObject>

class Form1;
class PictureBox;
class ProjectorView;
class QAction;
class QScreen;

class Projector : public QObject {
    Q_OBJECT
public:
    // The command's key works anywhere in the window around `form`.
    Projector(Form1& form, const PictureBox& pic1);
    ~Projector() override;

    QAction& action() const { return *m_action; }
    // The view while it is shown, else nothing.
    ProjectorView* view() const;

    // Shows the view on the screen the window is not on, or on the window's own when it is the
    // only one; on `screen` when given.
    void show(QScreen* screen = nullptr);

private:
    Form1& m_form;
    const PictureBox& m_pic1;
    QAction* m_action;
    std::unique_ptr<ProjectorView> m_view;
};
