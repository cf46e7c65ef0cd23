#include "window/graph/readout.h"

#include "plotting/labeltext.h"
#include "plotting/operations.h"
#include "runtime/picturebox.h"

#include <algorithm>
#include <cmath>

namespace {

// More decimals than a double holds digits would only show its rounding.
constexpr int MostDecimals = 15;

} // namespace

ReadOut::ReadOut(PictureBox& area, QWidget* parent)
    : QLabel(parent) {
    // Left unnamed: the names belong to the controls of the stored layout. In the blue of the
    // area's numbers, which it reads.
    setFont(area.font());
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, LabelColor.toQColor());
    setPalette(colors);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    // Its name is the text shown, which QLabel announces on every change; this says what it is.
    setAccessibleDescription(QStringLiteral("Значения t и v под указателем мыши на графике"));
    connect(&area, &PictureBox::pointerAt, this, [this](QPointF world, QSizeF worldPerPixel) {
        showText(textFor(world, worldPerPixel));
    });
    connect(&area, &PictureBox::pointerNowhere, this, [this] { showText(QString()); });
}

// The smallest count of decimals whose last place is no larger than a pixel; the tolerance keeps
// a pixel of exactly 0.1, which log10 may put a hair beyond -1, at one decimal.
int ReadOut::decimalsFor(double worldPerPixel) {
    const double decimals = std::ceil(-std::log10(std::abs(worldPerPixel)) - 1e-9);
    return std::isfinite(decimals) ? int(std::clamp(decimals, 0.0, double(MostDecimals)))
                                   : MostDecimals;
}

QString ReadOut::textFor(QPointF world, QSizeF worldPerPixel) {
    return QStringLiteral("t = %1 с   v = %2 м/с")
        .arg(DecimalText(world.x(), decimalsFor(worldPerPixel.width())),
             DecimalText(world.y(), decimalsFor(worldPerPixel.height())));
}

void ReadOut::showText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    emit textChanged(text);
}
