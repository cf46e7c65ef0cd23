// The task file's format on its own: what is written reads back the same, hidden values are
// unreadable at a glance, and every kind of bad file is refused with its reason.
#include "support/typicalfields.h"
#include "window/task/concealedtext.h"
#include "window/task/taskformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Makes a finished top-level drawing; passes, parent and at keep their defaults, and typicalTask()
// sets them where a drawing was stopped or nested.
PictureEvent drawing(PictureEventKind kind, const FieldTexts& fields, bool concealed = false) {
    PictureEvent event;
    event.kind = kind;
    event.fields = fields;
    event.concealed = concealed;
    event.end = DrawingEnd::Whole;
    return event;
}

// Axes, the grid, a line, a second line stopped part-way with a clear and a line nested in it,
// a failed drawing and an erasing.
Task typicalTask(bool hidden) {
    FieldTexts second = TypicalFields;
    // A decimal comma and an exponent are both kept as typed, so a format that turned the texts
    // into numbers and back would not return the same fields.
    second.v0 = u"-3,25"_s;
    second.a = u"1e2"_s;
    second.vMin = -12.5;
    FieldTexts failing = TypicalFields;
    failing.tStep = u"0"_s;
    Task task{.fields = second, .initialValuesHidden = hidden, .record = {}, .displacement = {}};
    std::vector<PictureEvent>& events = task.record.events;
    events = {drawing(PictureEventKind::Axes, TypicalFields),
              drawing(PictureEventKind::Grid, TypicalFields),
              drawing(PictureEventKind::VelocityLine, TypicalFields, hidden),
              drawing(PictureEventKind::VelocityLine, second, true),
              drawing(PictureEventKind::ClearPlot, {}),
              drawing(PictureEventKind::VelocityLine, TypicalFields),
              drawing(PictureEventKind::Axes, failing),
              drawing(PictureEventKind::Erasing, TypicalFields)};
    // The second line stopped at pass 5000, and the clear and the line nested in it came at passes
    // 1200 and 4999: both within the 5000 and in rising order. The rows of badFiles_data() break
    // these rules one at a time and address the drawings by index, so a change to this list has to
    // be carried over there.
    events[3].end = DrawingEnd::Stopped;
    events[3].passes = 5000;
    events[4].parent = 3;
    events[4].at = 1200;
    events[5].parent = 3;
    events[5].at = 4999;
    events[6].end = DrawingEnd::Failed;
    // The 0.5 is looked for as a plain number by the test of hidden values, and 0.25 is replaced
    // in the file's text by a row of badFiles_data(); changing either would leave those checks
    // without their target.
    task.displacement = ShownDisplacement{{10, 10, 2, 0.5, -3}, {0.25, 4}};
    return task;
}

// A typical file written by the program with one change made to its JSON.
QByteArray typicalWith(const std::function<void(QJsonObject&)>& change) {
    QJsonObject root = QJsonDocument::fromJson(writeTask(typicalTask(false))).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// Qt's JSON classes are values: value() and at() give copies. The changed drawing is therefore put
// back into the list and the list into the root, and the caller has to assign the returned root.
// index must be that of an existing drawing.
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
    QCOMPARE(task.fields, written.fields);
    QCOMPARE(task.initialValuesHidden, hidden);
    // Checks the sample itself, so that a mistake in typicalTask() is not taken for one in the
    // reading.
    QVERIFY(written.record.isWellFormed());
    QCOMPARE(task.record.events.size(), written.record.events.size());
    // Compared one by one, so that a failure names the index of the drawing that differs.
    for (std::size_t i = 0; i < task.record.events.size(); ++i)
        QVERIFY2(task.record.events[i] == written.record.events[i], qPrintable(QString::number(i)));
    QCOMPARE(task.displacement, written.displacement);
    // An empty record, no displacement and empty fields are a task too.
    const auto empty = readTask(writeTask(Task{}));
    QVERIFY(std::holds_alternative<Task>(empty));
    QVERIFY(std::get<Task>(empty).record.events.empty());
    QVERIFY(!std::get<Task>(empty).displacement);
}

// Hidden, neither v0 nor a shows in the file, in the fields or the drawings; codes of short
// texts all have one length. Shown, the file holds them as typed.
void TestTaskFormat::hiddenValuesShowNeitherValueNorLength() {
    const QString hidden = QString::fromUtf8(writeTask(typicalTask(true)));
    // The first three are texts as typed; the last is the displacement's a, which would stand in
    // the file as a number after its key. Drawing 5 is a line whose own concealed flag is false
    // even here, so the check also covers values hidden by the task's flag alone.
    for (const QString& value : {u"\"0.5\""_s, u"\"-3,25\""_s, u"\"1e2\""_s, u": 0.5"_s})
        QVERIFY2(!hidden.contains(value), qPrintable(value));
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
    // The longest text of one-byte characters that still fits a single block: three bytes of the
    // block are not available to the text.
    QTest::newRow("just fits a block") << QString(ConcealedBlock - 3, u'9');
    // Each of these letters takes two bytes in UTF-8, so the 32767 characters make 65534 bytes.
    QTest::newRow("a field's most") << QString(32767, u'ж');
}

void TestTaskFormat::concealedCodes() {
    QFETCH(QString, text);
    const QString code = concealText(text);
    // An optional keeps the empty text apart from a refusal: revealing the code of an empty text
    // gives a value that is empty, while a bad code gives none.
    QCOMPARE(revealText(code), std::optional(text));
    // Another code for the same text: equal values in two variants do not show as equal.
    QVERIFY(concealText(text) != code);
    // Measured in UTF-8 bytes, not in characters: «два» counts as 6. Up to this size a code is as
    // long as that of a single digit and so does not tell the length.
    if (text.toUtf8().size() <= ConcealedBlock - 3)
        QCOMPARE(code.size(), concealText(u"7"_s).size());
    // A code that was not made so reveals nothing, rather than noise.
    QCOMPARE(revealText(code.left(code.size() - 4)), std::nullopt);
    QCOMPARE(revealText(u"не код"_s), std::nullopt);
}

void TestTaskFormat::laterMinorVersionsAddWhatIsIgnored() {
    const QByteArray later = typicalWith([](QJsonObject& root) {
        // The major number stays 1, so the file must still be read, with the unknown keys passed
        // over both at the root and inside a drawing. The row with 2.0 in badFiles_data() is the
        // other side of this rule.
        root.insert(u"version"_s, u"1.7"_s);
        root.insert(u"vAxisFrom"_s, -3);
        root = withDrawing(root, 0, u"colour"_s, u"green"_s);
    });
    const auto read = readTask(later);
    QVERIFY2(std::holds_alternative<Task>(read), qPrintable(reasonOf(read)));
    QCOMPARE(std::get<Task>(read).record.events.size(), std::size_t(8));
}

// Each reason is a part of the expected message, long enough to tell this refusal from the others.
// Most rows spoil one thing in a good file, so a row also shows that nothing else is complained of
// first.
void TestTaskFormat::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray typical = writeTask(typicalTask(true));
    QTest::newRow("empty") << QByteArray() << u"файл пуст"_s;
    QTest::newRow("truncated") << typical.left(typical.size() / 2)
                               << u"текст обрывается или не читается с байта"_s;
    // The start of a PNG file. It has zero bytes from the ninth on, so the length of 16 is given;
    // as a C string it would end after eight.
    QTest::newRow("random bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  << u"это не файл задачи или он испорчен"_s;
    QTest::newRow("another program's JSON")
        << QByteArray(R"({"application": "geogebra", "version": "1.0"})")
        << u"это не файл задачи программы «График скорости»"_s;
    QTest::newRow("a list, not an object")
        << QByteArray("[1, 2]") << u"это не файл задачи программы"_s;
    // One byte over the limit. The content is nothing but spaces, so the size has to be judged
    // before the text is.
    QTest::newRow("too large") << QByteArray(MostTaskBytes + 1, ' ')
                               << u"файл слишком велик для задачи"_s;
    QTest::newRow("newer major version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"2.0"_s); })
        << u"более новой версией программы (формат 2.0)"_s;
    QTest::newRow("a version that is no version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"1"_s); })
        << u"версия формата «1» непонятна"_s;
    // The major number does not fit into 32 bits. It must be refused as not understood, and not
    // wrap round to some number or be reported as a newer version.
    QTest::newRow("a huge version")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, u"99999999999999.0"_s); })
        << u"версия формата «99999999999999.0» непонятна"_s;
    QTest::newRow("version as a number")
        << typicalWith([](QJsonObject& root) { root.insert(u"version"_s, 1.0); })
        << u"в ключе «version» ожидается текст, а там число"_s;
    // value() gives a copy of the fields, so the changed object is inserted again under the same
    // key; the rows below that edit nested objects do the same at each level.
    QTest::newRow("a field as a number") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tMax"_s, 10);
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tMax» ожидается текст поля, а там число"_s;
    QTest::newRow("a field missing") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.remove(u"vStep"_s);
        root.insert(u"fields"_s, fields);
    }) << u"нет ключа «fields.vStep»"_s;
    // One character over the limit, which is where the 32768 in the message comes from.
    QTest::newRow("a field too long") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tStep"_s, QString(MostFieldCharacters + 1, u'1'));
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tStep» 32768 знаков"_s;
    QTest::newRow("hidden state as a text")
        << typicalWith([](QJsonObject& root) { root.insert(u"initialValuesHidden"_s, u"да"_s); })
        << u"в ключе «initialValuesHidden» ожидается да или нет (true или false), а там текст"_s;
    QTest::newRow("a spoilt hidden value") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"v0"_s, QJsonObject{{u"concealed"_s, u"AAAA"_s}});
        root.insert(u"fields"_s, fields);
    }) << u"скрытое значение «fields.v0» испорчено"_s;
    // The code is a good one made by concealText(), so the refusal is due to the key it stands
    // under and not to the code.
    QTest::newRow("only v0 and a are ever hidden") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"tMax"_s, QJsonObject{{u"concealed"_s, concealText(u"10"_s)}});
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.tMax» ожидается текст поля, а там набор ключей"_s;
    QTest::newRow("drawings as an object")
        << typicalWith([](QJsonObject& root) { root.insert(u"drawings"_s, QJsonObject()); })
        << u"в ключе «drawings» ожидается список, а там набор ключей"_s;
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
    }) << u"в ключе «drawings[0].kind» ожидается текст, а там null"_s;
    // The lambda is called on the spot to build the bytes. The loop runs from 0 to
    // MostTaskDrawings inclusive, which makes 10001 entries. They are plain numbers, not drawings,
    // so the expected reason appears only if the count is checked before the entries.
    QTest::newRow("more drawings than are drawn") << [] {
        QByteArray many = R"({"application": "velocity-graph", "version": "1.0", "fields": )"
                          R"({"tMax": "", "tStep": "", "vMax": "", "vStep": "", "v0": "", )"
                          R"("a": ""}, "initialValuesHidden": false, "drawings": [)";
        for (qsizetype i = 0; i <= MostTaskDrawings; ++i)
            many += i ? ",1" : "1";
        return many + "]}";
    }() << u"в задаче 10001 построений, а программа рисует не больше 10000"_s;
    // Drawing 0 is the axes, which have a lower bound on passes than a line has. The value is one
    // above it, and the end is made stopped as well, since a whole drawing has no place where it
    // stopped.
    QTest::newRow("a stop past the labels' bound") << typicalWith([](QJsonObject& root) {
        root = withDrawing(root, 0, u"end"_s, u"stopped"_s);
        root = withDrawing(root, 0, u"passes"_s, 150000001.0);
    }) << u"в ключе «drawings[0].passes» должно быть целое число от 0 до 150000000"_s;
    // Drawing 3 is a line that is already stopped, so only passes changes. The bound in the
    // message is 2 to the power 53, up to which a double holds every whole number exactly.
    QTest::newRow("a huge number of passes")
        << typicalWith([](QJsonObject& root) { root = withDrawing(root, 3, u"passes"_s, 1e300); })
        << u"«drawings[3].passes» должно быть целое число от 0 до 9007199254740992, а там 1e+300"_s;
    // Drawing 6 exists but comes after drawing 4: a parent has to stand earlier in the list.
    QTest::newRow("nested in a later drawing")
        << typicalWith([](QJsonObject& root) { root = withDrawing(root, 4, u"parent"_s, 6); })
        << u"в «drawings[4]» построение вложено в то, которого перед ним нет"_s;
    // Drawing 4 does come before drawing 5, but it is a clear, and nothing can be nested in one;
    // the message is the same as for a parent that is missing.
    QTest::newRow("nested in a clear")
        << typicalWith([](QJsonObject& root) { root = withDrawing(root, 5, u"parent"_s, 4); })
        << u"в «drawings[5]» построение вложено в то, которого перед ним нет"_s;
    // Drawings 4 and 5 lie in the same parent, the first at pass 1200. Moving the second to pass 3
    // would make the later drawing come earlier.
    QTest::newRow("nested places going back")
        << typicalWith([](QJsonObject& root) { root = withDrawing(root, 5, u"at"_s, 3); })
        << u"порядок построений испорчен"_s;
    QTest::newRow("an end of no kind")
        << typicalWith([](QJsonObject& root) { root = withDrawing(root, 1, u"end"_s, u"half"_s); })
        << u"в ключе «drawings[1].end» неизвестный конец построения «half»"_s;
    QTest::newRow("nested deeper than drawings nest") << [] {
        const QJsonObject line = QJsonDocument::fromJson(writeTask(typicalTask(false)))
                                     .object()
                                     .value(u"drawings"_s)
                                     .toArray()
                                     .at(2)
                                     .toObject();
        QJsonArray events;
        // Makes one line more than MostTaskNesting, each nested in the one before it and the first
        // in none: with the limit of 256 that is a chain of 257.
        for (int i = 0; i <= MostTaskNesting; ++i) {
            QJsonObject event = line;
            if (i > 0) {
                event.insert(u"parent"_s, i - 1);
                event.insert(u"at"_s, 1);
            }
            events.append(event);
        }
        return typicalWith([&](QJsonObject& root) { root.insert(u"drawings"_s, events); });
    }() << u"построения вложены друг в друга глубже 256"_s;
    // The code reveals a proper text, but the displacement needs a number, so the value is refused
    // after the revealing and not by it.
    QTest::newRow("a hidden value that is no number") << typicalWith([](QJsonObject& root) {
        QJsonObject displacement = root.value(u"displacement"_s).toObject();
        QJsonObject line = displacement.value(u"line"_s).toObject();
        line.insert(u"a"_s, QJsonObject{{u"concealed"_s, concealText(u"полметра"_s)}});
        displacement.insert(u"line"_s, line);
        root.insert(u"displacement"_s, displacement);
    }) << u"скрытое значение «displacement.line.a» испорчено"_s;
    // The message writes the number as the user would, with a comma, so 2.5 is looked for as 2,5.
    QTest::newRow("a lower end above 0") << typicalWith([](QJsonObject& root) {
        QJsonObject fields = root.value(u"fields"_s).toObject();
        fields.insert(u"vMin"_s, 2.5);
        root.insert(u"fields"_s, fields);
    }) << u"в ключе «fields.vMin» нижний край оси v равен 2,5, а он бывает от −1000000 до 0"_s;
    QTest::newRow("a line's value as a text") << typicalWith([](QJsonObject& root) {
        QJsonObject displacement = root.value(u"displacement"_s).toObject();
        QJsonObject line = displacement.value(u"line"_s).toObject();
        line.insert(u"tMax"_s, u"10"_s);
        displacement.insert(u"line"_s, line);
        root.insert(u"displacement"_s, displacement);
    }) << u"в ключе «displacement.line.tMax» ожидается число, а там текст"_s;
    // Made by editing the text, because a QJsonObject cannot carry the number: 1e999 is beyond a
    // double, and an infinity would be written as null.
    QTest::newRow("a number beyond a double")
        << QByteArray(typicalWith([](QJsonObject&) {})).replace("0.25", "1e999")
        << u"не читается с байта"_s;
    QTest::newRow("the displacement backwards") << typicalWith([](QJsonObject& root) {
        QJsonObject displacement = root.value(u"displacement"_s).toObject();
        displacement.insert(u"from"_s, 3);
        displacement.insert(u"to"_s, 1);
        root.insert(u"displacement"_s, displacement);
    }) << u"у перемещения «от» (3) должно быть меньше «до» (1)"_s;
}

void TestTaskFormat::badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const auto read = readTask(bytes);
    // Checked first, because std::get below throws when the variant holds a Task.
    QVERIFY2(std::holds_alternative<QString>(read), "the file was taken for a task");
    QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(reasonOf(read)));
}

// The format needs no application object and no window, so the test runs without either.
QTEST_APPLESS_MAIN(TestTaskFormat)
#include "tst_taskformat.moc"
