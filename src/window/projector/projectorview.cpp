#include "window/projector/projectorview.h"

#include "plotting/operations.h"
#include "runtime/events.h"
#include "runtime/picturebox.h"
#include "runtime/pointerposition.h"
#include "runtime/vectorpicture.h"
#include "window/form1.h"
#include "window/graph/crosshair.h"
#include "window/graph/readout/readout.h"
#include "window/graph/readout/readouttext.h"
#include "window/picture/drawingrecord.h"

#include <algorithm>
#include <cmath>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// A redraw while a drawing goes on follows it at this pace, leaving it most of the time.
constexpr int FrameMilliseconds = 33;
// The strip under the picture that the read-out runs along, in labels' heights.
constexpr double ReadOutLines = 1.6;

Color projected(Color color) {
    if (color == AxisColor)
        return ProjectorView::AxisInk;
    if (color == GridColor)
        return ProjectorView::GridInk;
    return color;
}

} // namespace

ProjectorView::ProjectorView(Form1& form, const PictureBox& pic1)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_form(form)
    , m_pic1(pic1)
    , m_readOut(new QLabel(this)) {
    setObjectName(QStringLiteral("projectorView"));
    setWindowTitle(QStringLiteral("Показ на экране"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    m_readOut->setObjectName(QStringLiteral("projectorReadOut"));
    m_readOut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_readOut->setMouseTracking(true);
    QPalette ink = m_readOut->palette();
    ink.setColor(QPalette::WindowText, pic1.foreColor().toQColor());
    m_readOut->setPalette(ink);
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameMilliseconds);
    connect(&m_frame, &QTimer::timeout, this, &ProjectorView::redraw);
    connect(&m_form, &Form1::documentChanged, this, &ProjectorView::scheduleRedraw);
    connect(&DrawingActivity::instance(), &DrawingActivity::started, this,
            &ProjectorView::scheduleRedraw);
    connect(&DrawingActivity::instance(), &DrawingActivity::finished, this, &ProjectorView::redraw);
    connect(&m_form.crosshair(), &Crosshair::moved, this, [this] { update(); });
    if (const auto* windowReadOut = m_form.findChild<ReadOut*>()) {
        m_windowReading = windowReadOut->text();
        connect(windowReadOut, &ReadOut::textChanged, this, [this](const QString& text) {
            m_windowReading = text;
            showReading();
        });
    }
}

ProjectorView::~ProjectorView() = default;

void ProjectorView::showOn(QScreen* screen) {
    if (!screen)
        return;
    const bool moving = isVisible() && this->screen() != screen;
    if (moving)
        hide();
    create();
    windowHandle()->setScreen(screen);
    // A screen of another ratio but the same logical size resizes nothing, yet has other pixels.
    connect(windowHandle(), &QWindow::screenChanged, this, &ProjectorView::fitToScreen,
            Qt::UniqueConnection);
    setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
    fitToScreen();
}

int ProjectorView::strokeWidth() const {
    const double height = this->height() * devicePixelRatioF();
    return std::max(3, int(std::ceil(StrokeShare * height)));
}

QFont ProjectorView::labelFont() const {
    return m_labelFont;
}

// The area's own face, large enough that its shortest digit is LabelShare of the screen's height;
// the read-out in the same size along the bottom; the picture drawn again for it all.
void ProjectorView::fitToScreen() {
    QFont font = m_pic1.font();
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    double shortest = 100;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        shortest = std::min(shortest, metrics.tightBoundingRect(QString(QChar(digit))).height());
    const double deviceHeight = height() * devicePixelRatioF();
    font.setPixelSize(std::max(1, int(std::ceil(LabelShare * deviceHeight * 100 / shortest))));
    m_labelFont = font;
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() / devicePixelRatioF()))));
    m_readOut->setFont(font);
    const QRect picture = pictureRect();
    m_readOut->setGeometry(font.pixelSize() / 2, picture.bottom() + 1, width() - font.pixelSize(),
                           height() - picture.bottom() - 1);
    redraw();
}

QRect ProjectorView::pictureRect() const {
    const QFont label = labelFont();
    const int strip = int(std::ceil(label.pixelSize() * ReadOutLines / devicePixelRatioF()));
    return QRect(0, 0, width(), std::max(1, height() - strip));
}

QString ProjectorView::readOutText() const {
    return m_readOut->text();
}

void ProjectorView::scheduleRedraw() {
    if (!m_frame.isActive())
        m_frame.start();
}

// Drawn again from the document as it is now, a drawing under way as far as it has got, onto
// the picture's device pixels; the layers that belong to the picture (the shading) over it, their
// text at the labels' size.
void ProjectorView::redraw() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = (QSizeF(pictureRect().size()) * ratio).toSize();
    if (size.isEmpty())
        return;
    VectorPicture vectors(size, WorldMapping(), m_pic1.foreColor(), m_pic1.backColor());
    try {
        Replay(m_form.document().record, vectors);
    } catch (const VectorPicture::TooMuchToDraw&) {
        // What was drawn up to there is shown; the screen has the rest.
    }
    m_mapping = vectors.mapping();
    m_picture = QImage(size, QImage::Format_RGB32);
    {
        QPainter painter(&m_picture);
        vectors.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)),
                      {labelFont(), projected, double(strokeWidth())});
        const QImage drawn = m_picture;
        m_pic1.paintPictureLayers(painter, drawn, m_mapping, labelFont());
    }
    update();
    showReading();
    if (RunningDrawings() > 0)
        scheduleRedraw();
}

void ProjectorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToScreen();
}

// In device pixels throughout, so that the picture lands on the screen's pixels one to one and the
// crosshair's bars on whole pixels centred on the one it stands on, at any ratio.
void ProjectorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size()) * ratio), m_pic1.backColor().toQColor());
    painter.drawImage(QPoint(0, 0), m_picture);
    // The window's crosshair at its world point, as wide as the axes.
    const std::optional<QPoint> crosshair = m_form.crosshair().pixel();
    if (!crosshair || m_mapping.isEmpty())
        return;
    const QPointF world = m_pic1.mapping().world(QPointF(*crosshair));
    const QPointF at = m_mapping.pixel(world.x(), world.y());
    const std::optional<QPoint> pixel = WorldMapping::pixelIndex(at.x(), at.y(), m_picture.size());
    if (!pixel)
        return;
    const int width = strokeWidth();
    const int before = (width - 1) / 2;
    painter.fillRect(QRect(pixel->x() - before, 0, width, m_picture.height()), Qt::black);
    painter.fillRect(QRect(0, pixel->y() - before, m_picture.width(), width), Qt::black);
}

// Esc does what it does in the window while a drawing runs: stops it. Otherwise it leaves.
void ProjectorView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    if (RunningDrawings() > 0)
        StopRunningDrawings();
    else
        close();
}

void ProjectorView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF place = pointerPosition(*this, *event) * devicePixelRatioF();
    m_pointer = WorldMapping::pixelIndex(place.x(), place.y(), m_picture.size());
    showReading();
    QWidget::mouseMoveEvent(event);
}

void ProjectorView::leaveEvent(QEvent* event) {
    m_pointer.reset();
    showReading();
    QWidget::leaveEvent(event);
}

// The pointer's place here, read as the window reads its own; else what the window reads.
void ProjectorView::showReading() {
    if (!m_pointer || m_mapping.isEmpty() || m_form.drawingRecord().events.empty()) {
        m_readOut->setText(m_windowReading);
        return;
    }
    Reading reading = readingAt(m_mapping, *m_pointer);
    if (const std::optional<LineNearPlace> line =
            lineNear(m_form.velocityLines(), *m_pointer, m_picture.size(),
                     ReadOut::LineReach * devicePixelRatioF())) {
        reading.onLine = line->v;
        reading.onLineNumber = line->number;
    }
    m_readOut->setText(readOutParts(reading).joined());
}

void ProjectorView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    auto* screens = new QActionGroup(&menu);
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QScreen* screen = all[i];
        const QSize size = screen->size() * screen->devicePixelRatio();
        QAction* item = menu.addAction(
            QStringLiteral("Экран %1: %2 × %3").arg(i + 1).arg(size.width()).arg(size.height()));
        item->setCheckable(true);
        item->setChecked(screen == this->screen());
        screens->addAction(item);
        connect(item, &QAction::triggered, this, [this, screen] { emit screenChosen(screen); });
    }
    menu.addSeparator();
    QAction* leave = menu.addAction(QStringLiteral("Закрыть показ"));
    leave->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(leave, &QAction::triggered, this, &QWidget::close);
    menu.exec(event->globalPos());
}
