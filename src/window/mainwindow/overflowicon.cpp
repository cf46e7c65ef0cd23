#include "window/mainwindow/overflowicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The style's own icon, asked for when it is first measured or drawn.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style)
        , m_which(which)
        , m_direction(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // Before Qt 6.8, QIcon asks here in device pixels; since, in logical ones, as the icon it
    // forwards to is asked.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
#else
        return icon().pixmap(size, scale, mode, state);
#endif
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answered without reading the picture: the style always has one for these buttons.
    bool isNull() override {
        return false;
    }
    QString key() const override {
        return QStringLiteral("velocity-deferred-style-icon");
    }
    QIconEngine* clone() const override {
        return new DeferredIconEngine(*this);
    }

private:
    const QIcon& icon() {
        if (!m_read && m_style) {
            QStyleOption option;
            option.direction = m_direction;
            m_icon = m_style->standardIcon(m_which, &option);
        }
        m_read = true;
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_read = false;
    QIcon m_icon;
};

class DeferredOverflowIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // Without an option, Qt's styles take the application's direction, not the widget's.
        const Qt::LayoutDirection direction =
            option ? option->direction : QGuiApplication::layoutDirection();
        return QIcon(new DeferredIconEngine(baseStyle(), which, direction));
    }
};

} // namespace

void readOverflowIconWhenDrawn() {
    QApplication::setStyle(new DeferredOverflowIconStyle);
}
