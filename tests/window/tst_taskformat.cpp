// The task file's format on its own: what is written reads back the same, hidden values are
// unreadable at a glance, and every kind of bad file is refused with its reason.
#include "window/task/concealedtext.h"
#include "window/task/taskformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const FieldTexts Typical{.tMax = u"10"_s,
                         .tStep = u"2"_s,
                         .vMax = u"10"_s,
                         .vStep = u"2"_s,
                         .v0 = u"2"_s,
                         .a = u"0.5"_s};

Task typicalTask(bool hidden) {
    FieldTexts second = Typical;
    second.v0 = u"-3,25"_s;
    second.a = u"1e2"_s;
    return Task{.fields = second,
                .initialValuesHidden = hidden,
                .drawings = {{DrawingKind::Axes, Typical},
                             {DrawingKind::Grid, Typical},
                             {DrawingKind::VelocityLine, Typical},
                             {DrawingKind::VelocityLine, second},
                             {DrawingKind::Erasing, Typical}},
                .displacement = TaskDisplacement{1, {0.25, 4}}};
}

bool sameFields(const FieldTexts& a, const FieldTexts& b) {
    return a.tMax == b.tMax && a.tStep == b.tStep && a.vMax == b.vMax && a.vStep == b.vStep &&
           a.v0 == b.v0 && a.a == b.a;
}

// A typical file written by the program with one change made to its JSON.
QByteArray typicalWith(const std::function<void(QJsonObject&)>& change) {
    QJsonObject root = QJsonDocument::fromJson(writeTask(typicalTask(false))).object();
    change(root);
    return QJsonDocument(root).toJson();
}

QJsonObject withDrawing(QJsonObject root, int index, const QString& key, const QJsonValue& value) {
    QJsonArray drawings = root.value(u"drawings"_s).toArray();
    QJsonObject drawing = drawings.at(index).toObject();
    drawing.insert(key, value);
    drawings.replace(index, drawing);
    root.insert(u"drawings"_s, drawings);
    return root;
}

// What a refusal says; empty for a task.
QString reasonOf(const std::variant<Task, QString>& read) {
    const auto* reason = std::get_if<QString>(&read);
    return reason ? *reason : QString();
}

} // namespace

class TestTaskFormat : public QObject {
    Q_OBJECT
private slots:
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void hiddenValuesShowNeitherValueNorLength();
    void concealedCodes_data();
    void concealedCodes();
    void laterMinorVersionsAddWhatIsIgnored();
    void badFiles_data();
    void badFiles();
};

void TestTaskFormat::readsBackWhatItWrote_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void TestTaskFormat::readsBackWhatItWrote() {
    QFETCH(bool, hidden);
    const Task written = typicalTask(hidden);
    const auto read = readTask(writeTask(written));
    QVERIFY2(std::holds_alternative<Task>(read), qPrintable(reasonOf(read)));
    const Task& task = std::get<Task>(read);
    QVERIFY(sameFields(task.fields, written.fields));
    QCOMPARE(task.initialValuesHidden, hidden);
    QCOMPARE(task.drawings.size(), written.drawings.size());
    for (std::size_t i = 0; i < task.drawings.size(); ++i) {
        QCOMPARE(task.drawings[i].kind, written.drawings[i].kind);
        QVERIFY(sameFields(task.drawings[i].fields, written.drawings[i].fields));
    }
    QCOMPARE(task.displacement, written.displacement);
    // An empty record, no displacement and empty fields are a task too.
    const auto empty = readTask(writeTask(Task{}));
    QVERIFY(std::holds_alternative<Task>(empty));
    QVERIFY(std::get<Task>(empty).drawings.empty());
    QVERIFY(!std::get<Task>(empty).displacement);
}

// Hidden, neither v0 nor a shows in the file, in the fields or the drawings; codes of short
// texts all have one length. Shown, the file holds them as typed.
void TestTaskFormat::hiddenValuesShowNeitherValueNorLength() {
    const QString hidden = QString::fromUtf8(writeTask(typicalTask(true)));
    for (const QString& value : {u"0.5"_s, u"-3,25"_s, u"1e2"_s})
        QVERIFY2(!hidden.contains(u'"' + value + u'"'), qPrintable(value));
    QVERIFY(hidden.contains(u"\"10\""_s));
    const QString shown = QString::fromUtf8(writeTask(typicalTask(false)));
    QVERIFY(shown.contains(u"\"-3,25\""_s));
    QVERIFY(shown.contains(u"\"0.5\""_s));
}

void TestTaskFormat::concealedCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << u"2"_s;
    QTest::newRow("typed with a comma") << u"-12,75"_s;
    QTest::newRow("Cyrillic") << u"два"_s;
    QTest::newRow("just fits a block") << QString(ConcealedBlock - 3, u'9');
    QTest::newRow("a field's most") << QString(32767, u'ж');
}

void TestTaskFormat::concealedCodes() {
    QFETCH(QString, text);
    const QString code = concealText(text);
    QCOMPARE(revealText(code), std::optional(text));
    // Another code for the same text: equal values in two variants do not show as equal.
    QVERIFY(concealText(text) != code);
    if (text.toUtf8().size() <= ConcealedBlock - 3)
        QCOMPARE(code.size(), concealText(u"7"_s).size());
    // A code that was not made so reveals nothing, rather than noise.
    QCOMPARE(revealText(code.left(code.size() - 4)), std::nullopt);
    QCOMPARE(revealText(u"не код"_s), std::nullopt);
}

void TestTaskFormat::laterMinorVersionsAddWhatIsIgnored() {
    const QByteArray later = typicalWith([](QJsonObject& root) {
        root.insert(u"version"_s, u"1.7"_s);
        root.insert(u"vAxisFrom"_s, -3);
        root = withDrawing(root, 0, u"colour"_s, u"green"_s);
    });
    const auto read = readTask(later);
    QVERIFY2(std::holds_alternative<Task>(read), qPrintable(reasonOf(read)));
    QCOMPARE(std::get<Task>(read).drawings.size(), std::size_t(5));
}

void TestTaskFormat::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray typical = writeTask(typicalTask(true));
    QTest::newRow("empty") << QByteArray() << u"файл пуст"_s;
    QTest::newRow("truncated") << typical.left(typical.size() / 2)
                               << u"текст обрывается или не читается с байта"_s;
    QTest::newRow("random bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  << u"это не файл задачи или он испорчен"_s;
    QTest::newRow("another program's JSON")
        << QByteArray(R"({"application": "geogebra", "version": "1.0"})")
        << u"это не файл задачи программы «График скорости»"_s;
    QTest::newRow("a list, not an object")
        << QByteArray("[1, 2]") << u"это не файл задачи программы"_s;
    QTest::newRow("too large") << QByteArray(MostTaskBytes + 1, ' ')
                               << u"файл слишком велик для задачи"_s;
    QTest::newRow("newer major version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"2.0"_s); })
        << u"более новой версией программы (формат 2.0)"_s;
    QTest::newRow("a version that is no version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"1"_s); })
        << u"версия формата «1» непонятна"_s;
    QTest::newRow("a huge version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"99999999999999.0"_s); })
        << u"версия формата «99999999999999.0» непонятна"_s;
    QTest::newRow("version as a number")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, 1.0); })
        << u"в ключе «version» должен быть текст, а там число"_s;
    QTest::newRow("a field as a number") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tMax"_s, 10);
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tMax» должен быть текст поля, а там число"_s;
    QTest::newRow("a field missing") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.remove(u"vStep"_s);
        root.insert(u"fields"_s, fields);
    }) << u"нет ключа «fields.vStep»"_s;
    QTest::newRow("a field too long") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tStep"_s, QString(MostFieldCharacters + 1, u'1'));
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tStep» 32768 знаков"_s;
    QTest::newRow("hidden state as a text")
        << typicalWith([](QJsonObject& root) { root.insert(u"initialValuesHidden"_s, u"да"_s); })
        << u"в ключе «initialValuesHidden» должен быть да или нет (true или false), а там текст"_s;
    QTest::newRow("a spoilt hidden value") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"v0"_s, QJsonObject{{u"concealed"_s, u"AAAA"_s}});
        root.insert(u"fields"_s, fields);
    }) << u"скрытое значение «fields.v0» испорчено"_s;
    QTest::newRow("only v0 and a are ever hidden") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tMax"_s, QJsonObject{{u"concealed"_s, concealText(u"10"_s)}});
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tMax» должен быть текст поля, а там набор ключей"_s;
    QTest::newRow("drawings as an object")
        << typicalWith([](QJsonObject& root) { root.insert(u"drawings"_s, QJsonObject()); })
        << u"в ключе «drawings» должен быть список, а там набор ключей"_s;
    QTest::newRow("a drawing as a number") << typicalWith([](QJsonObject& root) {
        QJsonArray drawings = root.value(u"drawings"_s).toArray();
        drawings.replace(2, 7);
        root.insert(u"drawings"_s, drawings);
    }) << u"в «drawings[2]» должно быть построение (набор ключей), а там число"_s;
    QTest::newRow("a drawing this version cannot draw") << typicalWith([](QJsonObject& root) {
        root = withDrawing(root, 3, u"kind"_s, u"parabola"_s);
    }) << u"построение «parabola» («drawings[3]») этой версии программы неизвестно"_s;
    QTest::newRow("a drawing's kind as null") << typicalWith([](QJsonObject& root) {
        root = withDrawing(root, 0, u"kind"_s, QJsonValue::Null);
    }) << u"в ключе «drawings[0].kind» должен быть текст, а там null"_s;
    QTest::newRow("more drawings than are drawn") << [] {
        QByteArray many = R"({"application": "velocity-graph", "version": "1.0", "fields": )"
                          R"({"tMax": "", "tStep": "", "vMax": "", "vStep": "", "v0": "", )"
                          R"("a": ""}, "initialValuesHidden": false, "drawings": [)";
        for (qsizetype i = 0; i <= MostTaskDrawings; ++i)
            many += i ? ",1" : "1";
        return many + "]}";
    }() << u"в задаче 10001 построений, а программа рисует не больше 10000"_s;
    QTest::newRow("a huge number for the line") << typicalWith([](QJsonObject& root) {
        root.insert(u"displacement"_s,
                    QJsonObject{{u"line"_s, 1e300}, {u"from"_s, 0}, {u"to"_s, 1}});
    }) << u"перемещение относится к линии 1e+300, а в задаче их 2"_s;
    QTest::newRow("a number beyond a double")
        << QByteArray(typicalWith([](QJsonObject&) {})).replace("0.25", "1e999")
        << u"не читается с байта"_s;
    QTest::newRow("the displacement backwards") << typicalWith([](QJsonObject& root) {
        root.insert(u"displacement"_s, QJsonObject{{u"line"_s, 0}, {u"from"_s, 3}, {u"to"_s, 1}});
    }) << u"у перемещения «от» (3) должно быть меньше «до» (1)"_s;
}

void TestTaskFormat::badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const auto read = readTask(bytes);
    QVERIFY2(std::holds_alternative<QString>(read), "the file was taken for a task");
    QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(reasonOf(read)));
}

QTEST_APPLESS_MAIN(TestTaskFormat)
#include "tst_taskformat.moc"
