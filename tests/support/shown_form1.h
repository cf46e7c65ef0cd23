// The real window, shown, with its failure reports recorded instead of shown in a message box,
// and its controls found by the names the layout gives them.
#pragma once

#include "plotting/operations.h"
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "runtime/worldmapping.h"
#include "window/form1.h"

#include <functional>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>
#include <QTest>

class ShownForm1 : public Form1 {
public:
    ShownForm1() {
        setFailureReporter([this](const QString& message) { failures << message; });
        show();
    }

    TextBox* field(const QString& name) const { return findChild<TextBox*>(name); }
    QPushButton* button(const QString& name) const { return findChild<QPushButton*>(name); }
    PictureBox* pic1() const { return findChild<PictureBox*>(QStringLiteral("pic1")); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Puts each text into its field; a field not named is emptied.
    void type(const FieldTexts& texts) {
        for (const Field& row : Fields)
            field(row.control.toString())->setText(texts.*row.text);
    }

    // The device pixel that world point (t, v) lands on in the window (-1, vMax)-(tMax, -1) of an
    // area of that size, through the program's mapping but from the window given here rather than
    // the one pic1 holds, so that a wrong window set by the program shows; (-1, -1) if outside.
    static QPoint pixelIn(double tMax, double vMax, double t, double v, QSize area) {
        return WorldMapping(AxisMin, vMax, tMax, AxisMin, area)
            .pixelOf(t, v, area)
            .value_or(QPoint(-1, -1));
    }

    // Draws a line of a million points, t from 0 to 1000 with v = 0.005·t in the window
    // (-1, 10)-(1000, -1), with nested posted to run from inside it; tells whether it ran.
    bool plotLongLineWith(const std::function<void()>& nested) {
        type({.tMax = QStringLiteral("1000"),
              .tStep = QStringLiteral("100"),
              .vMax = QStringLiteral("10"),
              .vStep = QStringLiteral("2"),
              .v0 = QStringLiteral("0"),
              .a = QStringLiteral("0.005")});
        bool ran = false;
        // Owns the posted call, so that it is dropped, not run on a dead frame, if the drawing
        // never lets it through.
        QObject poster;
        QMetaObject::invokeMethod(
            &poster,
            [&] {
                ran = true;
                nested();
            },
            Qt::QueuedConnection);
        // The line costs its pixels, well under the event loop's time slice: a drawing just
        // before it must not have begun the slice its first DoEvents is in.
        QElapsedTimer sinceLastSlice;
        sinceLastSlice.start();
        while (sinceLastSlice.nsecsElapsed() < 2'000'000) {
        }
        click(QStringLiteral("cmd3"));
        return ran;
    }

    QStringList failures;
};
