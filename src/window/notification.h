// A message for screen readers alone: a notification, which a screen reader speaks and shows on a
// braille display as it comes into view, wherever the focus is.
#pragma once

#include <QWidget>

class QLabel;

// Its role for assistive technology is given where every control's is, in accessibility.cpp.
class Notification : public QWidget {
    Q_OBJECT
public:
    // Paints nothing and takes neither the mouse nor the focus.
    explicit Notification(QWidget* parent);

    // Tells text as a new notification, at once.
    void tell(const QString& text);
    // What was told last; empty before the first.
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QLabel* m_label;
};
