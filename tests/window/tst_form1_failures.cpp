// A failing operation on the real window: it keeps what it drew, reports a Russian message that
// names the field, and the window goes on working.
#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <QPushButton>
#include <QTest>

class TestForm1Failures : public QObject {
    Q_OBJECT
private slots:
    void emptyTStepDrawsTheTAxisWarnsAndGoesOn();
};

void TestForm1Failures::emptyTStepDrawsTheTAxisWarnsAndGoesOn() {
    Form1 form;
    QStringList reported;
    form.setFailureReporter([&](const QString& message) { reported << message; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const auto field = [&](const char* name) {
        return form.findChild<TextBox*>(QLatin1String(name));
    };
    auto* pic1 = form.findChild<PictureBox*>(QStringLiteral("pic1"));
    auto* cmd1 = form.findChild<QPushButton*>(QStringLiteral("cmd1"));
    QVERIFY(pic1 && cmd1);
    field("txt2")->setText(QStringLiteral("10"));
    field("txt5")->setText(QStringLiteral("10"));
    field("txt6")->setText(QStringLiteral("2"));
    QTest::mouseClick(cmd1, Qt::LeftButton);

    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported[0].contains(QStringLiteral("Шаг подписи делений")) &&
                 reported[0].contains(QStringLiteral("Ot")),
             qPrintable(reported[0]));
    const QImage& image = pic1->image();
    const QPoint origin = *pic1->pixelOf(0, 0);
    const QRgb cyan = qRgb(0, 255, 255);
    QCOMPARE(image.pixel(0, origin.y()), cyan);
    QCOMPARE(image.pixel(pic1->areaSize().width() - 1, origin.y()), cyan);
    // The failure came before the v axis: its column is still white above the t axis.
    QCOMPARE(image.pixel(origin.x(), origin.y() / 2), qRgb(255, 255, 255));

    field("txt3")->setText(QStringLiteral("2"));
    QTest::mouseClick(cmd1, Qt::LeftButton);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(image.pixel(origin.x(), origin.y() / 2), cyan);
}

QTEST_MAIN(TestForm1Failures)
#include "tst_form1_failures.moc"
