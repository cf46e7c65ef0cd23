#include "window/picture/warningbox.h"

#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>

namespace {

// What the box needs beside its text: the icon, the margins and the gap between them.
int roomBesideText(const QMessageBox& box) {
    const QStyle* style = box.style();
    const int icon = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const int margins = 2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &box);
    const int gap = 2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box);
    return icon + margins + gap;
}

} // namespace

std::unique_ptr<QMessageBox> makeFileWarning(QWidget& window, const QString& message,
                                             const QString& path) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, window.windowTitle(), message,
                                             QMessageBox::Ok, &window);
    // A path has no spaces to break at, so a long one alone would set the box's width: each run
    // too wide for the window is cut in its middle, where a path's least telling part is.
    const int room = window.width() - roomBesideText(*box);
    const QFontMetrics metrics(box->font());
    QStringList runs = message.split(u' ');
    bool cut = false;
    for (QString& run : runs)
        if (metrics.horizontalAdvance(run) > room) {
            run = metrics.elidedText(run, Qt::ElideMiddle, room);
            cut = true;
        }
    if (cut) {
        box->setText(runs.join(u' '));
        box->setDetailedText(path.isEmpty() ? message : QDir::toNativeSeparators(path));
    }
    return box;
}
void showFileWarning(QWidget& window, const QString& message, const QString& path) {
    makeFileWarning(window, message, path)->exec();
}
