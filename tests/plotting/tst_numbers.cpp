#include "plotting/numbers.h"
#include "runtime/failure.h"

#include <QTest>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void smoke() { QCOMPARE(ReadNumber(u"2,5", TMaxField), 2.5); }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
