// A failing operation on the real window: it keeps what it drew, reports a Russian message that
// names the field, and the window goes on working.
#include "support/pixels.h"
#include "support/shown_form1.h"

#include <QTest>

class TestForm1Failures : public QObject {
    Q_OBJECT
private slots:
    void emptyTStepDrawsTheTAxisWarnsAndGoesOn();
};

void TestForm1Failures::emptyTStepDrawsTheTAxisWarnsAndGoesOn() {
    ShownForm1 form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PictureBox* pic1 = form.pic1();
    form.type({.tMax = QStringLiteral("10"),
               .tStep = QString(),
               .vMax = QStringLiteral("10"),
               .vStep = QStringLiteral("2")});
    form.click(QStringLiteral("cmd1"));

    QCOMPARE(form.failures.size(), 1);
    const QString& message = form.failures[0];
    QVERIFY2(message.contains(QStringLiteral("Шаг подписи делений")) &&
                 message.contains(QStringLiteral("Ot")),
             qPrintable(message));
    const QImage image = pic1->snapshot();
    const QPoint origin = *pic1->pixelOf(0, 0);
    const QRgb cyan = Cyan.toRgb();
    QCOMPARE(image.pixel(0, origin.y()), cyan);
    QCOMPARE(image.pixel(pic1->areaSize().width() - 1, origin.y()), cyan);
    // The failure came before the v axis: its column is still white above the t axis.
    QCOMPARE(image.pixel(origin.x(), origin.y() / 2), White.toRgb());

    form.field(QStringLiteral("txt3"))->setText(QStringLiteral("2"));
    form.click(QStringLiteral("cmd1"));
    QCOMPARE(form.failures.size(), 1);
    QCOMPARE(pic1->snapshot().pixel(origin.x(), origin.y() / 2), cyan);
}

QTEST_MAIN(TestForm1Failures)
#include "tst_form1_failures.moc"
