/*
 * Puts the graph view on a screen when the F5 action fires, building the view on the first showing
 * and using the same one afterwards. A screen picked in the view comes back through screenChosen
 * into the same show, so one path places it in both cases.
 */
#include "window/projector/projector.h"

#include "window/form1.h"
#include "window/projector/projectorview.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

Projector::Projector(Form1& form, const PictureBox& pic1)
    : QObject(&form)
    , m_form(form)
    , m_pic1(pic1)
    , m_action(new QAction(QStringLiteral("Показ на &экране"), this)) {
    m_action->setShortcut(QKeySequence(Qt::Key_F5));
    m_action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { show(); });
}

// Defaulted here, where ProjectorView is a complete type, as the unique_ptr needs to delete it.
Projector::~Projector() = default;

ProjectorView* Projector::view() const {
    return m_view && m_view->isVisible() ? m_view.get() : nullptr;
}

void Projector::show(QScreen* screen) {
    if (!screen) {
        QScreen* own = m_form.window()->screen();
        const QList<QScreen*> screens = QGuiApplication::screens();
        screen = own;
        for (QScreen* other : screens)
            if (other != own) {
                screen = other;
                break;
            }
    }
    // Connected together with the creation, so showing again never adds a second connection.
    if (!m_view) {
        m_view = std::make_unique<ProjectorView>(m_form, m_pic1);
        connect(m_view.get(), &ProjectorView::screenChosen, this,
                [this](QScreen* chosen) { show(chosen); });
    }
    m_view->showOn(screen ? screen : QGuiApplication::primaryScreen());
}
