/*
 * Turns a Task into JSON bytes and back, refusing bytes that break a rule of the format. Writing
 * walks the record of drawings once, then adds the displacement, whose hiding depends on what that
 * walk found. Reading goes from the root down through small readers, each given the JSON path of
 * its value for the message. The first broken rule throws a Refusal, which readTask alone catches
 * and returns as text, so no half-read task gets out. The tables of keys and names serve both
 * directions and keep them in step.
 */
#include "window/task/taskformat.h"

#include "plotting/countedloop.h"
#include "plotting/labeltext.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/task/concealedtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

// Written into each file and compared on reading, so a changed value would make existing task
// files be refused.
const QString Application = QStringLiteral("velocity-graph");

// Ties a member of FieldTexts to its JSON key, so that one loop can write all text fields and
// another read them.
struct FieldKey {
    QString FieldTexts::*text;
    const char16_t* key;
    bool concealable; // v0 and a, which «Скрыть» hides
};

// The lower end is not in this table because it is stored as a number, not as text. A row added
// here becomes a required key: fieldText refuses a file that lacks it.
constexpr FieldKey FieldKeys[] = {
    {&FieldTexts::tMax, u"tMax", false}, {&FieldTexts::tStep, u"tStep", false},
    {&FieldTexts::vMax, u"vMax", false}, {&FieldTexts::vStep, u"vStep", false},
    {&FieldTexts::v0, u"v0", true},      {&FieldTexts::a, u"a", true},
};

struct KindName {
    PictureEventKind kind;
    const char16_t* name;
    // The most passes a drawing of the kind makes (its loops' bound, or the counter's exact range
    // in a double for the line, which has none); nothing for a clear.
    std::uint64_t mostPasses;
};

// Up to 2^53 = 9007199254740992 a double holds each whole number exactly. Counts are read from
// JSON as doubles, so a larger one could come back as its neighbour.
constexpr std::uint64_t MostExactCount = std::uint64_t(1) << 53;

constexpr KindName KindNames[] = {
    {PictureEventKind::Axes, u"axes", MostLabels},
    {PictureEventKind::Grid, u"grid", MostGridLines},
    {PictureEventKind::VelocityLine, u"velocityLine", MostExactCount},
    {PictureEventKind::Erasing, u"erasing", MostExactCount},
    {PictureEventKind::ClearPlot, u"clearPlot", 0},
    {PictureEventKind::ClearAll, u"clearAll", 0},
};

struct EndName {
    DrawingEnd end;
    const char16_t* name;
};

// DrawingEnd::Running has no row: a file never names it, and writeTask falls back to "stopped"
// when the search here finds nothing.
constexpr EndName EndNames[] = {
    {DrawingEnd::Whole, u"whole"},
    {DrawingEnd::Failed, u"failed"},
    {DrawingEnd::Stopped, u"stopped"},
};

// The kind must have a row in KindNames, as the search result is dereferenced without a test; a
// new PictureEventKind needs its row first.
const KindName& kindName(PictureEventKind kind) {
    return *std::find_if(std::begin(KindNames), std::end(KindNames),
                         [kind](const KindName& k) { return k.kind == kind; });
}

QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

// A hidden value becomes an object with the single key "concealed" instead of a string, and
// fieldText tells the two apart by that JSON type. The lower end stays a plain number even when
// the rest is concealed.
QJsonObject fieldsObject(const FieldTexts& fields, bool concealed) {
    QJsonObject object;
    for (const FieldKey& field : FieldKeys) {
        const QString& text = fields.*field.text;
        if (concealed && field.concealable)
            object.insert(key(field.key),
                          QJsonObject{{QStringLiteral("concealed"), concealText(text)}});
        else
            object.insert(key(field.key), text);
    }
    object.insert(QStringLiteral("vMin"), fields.vMin);
    return object;
}

// Why a file is refused, as the reader finds it; it never leaves this file.
struct Refusal {
    QString reason;
};

// Being noreturn lets readKind and readEnd finish with a refusal and no return value.
[[noreturn]] void refuse(const QString& reason) {
    throw Refusal{reason};
}

QString typeName(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("да или нет");
    case QJsonValue::Double:
        return QStringLiteral("число");
    case QJsonValue::String:
        return QStringLiteral("текст");
    case QJsonValue::Array:
        return QStringLiteral("список");
    case QJsonValue::Object:
        return QStringLiteral("набор ключей");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("ничего");
}

// The value at key in object, which must be of type; path names it in a reason.
QJsonValue required(const QJsonObject& object, const QString& name, const QString& path,
                    QJsonValue::Type type, const QString& wanted) {
    const QJsonValue value = object.value(name);
    // A missing key is told apart from a wrong type before the types are compared, so each gets
    // its own message. The lookup uses name; path serves the message alone.
    if (value.isUndefined())
        refuse(QStringLiteral("нет ключа «%1»").arg(path));
    if (value.type() != type)
        refuse(QStringLiteral("в ключе «%1» ожидается %2, а там %3")
                   .arg(path, wanted, typeName(value)));
    return value;
}

double finiteNumber(const QJsonObject& object, const QString& name, const QString& path) {
    const double value =
        required(object, name, path, QJsonValue::Double, QStringLiteral("число")).toDouble();
    if (!std::isfinite(value))
        refuse(QStringLiteral("в ключе «%1» должно быть конечное число").arg(path));
    return value;
}

// The v axis's lower end as the menu sets it; a file of version 1.0 before it was kept has
// none, and the axis started at AxisMin then.
double readLowerEnd(const QJsonObject& object, const QString& path) {
    if (!object.contains(QStringLiteral("vMin")))
        return AxisMin;
    const double value = finiteNumber(object, QStringLiteral("vMin"), path);
    if (!IsLowerEnd(value))
        refuse(QStringLiteral("в ключе «%1» нижний край оси v равен %2, а он бывает от %3 до 0, "
                              "не включая 0")
                   .arg(path, writtenNumber(value), writtenNumber(LowestLowerEnd)));
    return value;
}

// Gives a field's text from a plain string or, where concealable, from the object that
// fieldsObject writes for a hidden value. An object under a key such as tMax, which is never
// hidden, is refused as a wrong type.
QString fieldText(const QJsonValue& value, const QString& path, bool concealable) {
    QString text;
    if (value.isString()) {
        text = value.toString();
    } else if (concealable && value.isObject()) {
        const QJsonValue code = required(value.toObject(), QStringLiteral("concealed"),
                                         path + QStringLiteral(".concealed"), QJsonValue::String,
                                         QStringLiteral("текст"));
        const std::optional<QString> revealed = revealText(code.toString());
        if (!revealed)
            refuse(QStringLiteral("скрытое значение «%1» испорчено").arg(path));
        text = *revealed;
    } else if (value.isUndefined()) {
        refuse(QStringLiteral("нет ключа «%1»").arg(path));
    } else {
        refuse(QStringLiteral("в ключе «%1» ожидается текст поля, а там %2")
                   .arg(path, typeName(value)));
    }
    // Tested after revealing, so the limit holds for the hidden text itself and not for its longer
    // or shorter code.
    if (text.size() > MostFieldCharacters)
        refuse(QStringLiteral("в ключе «%1» %2 знаков, а в поле помещается не больше %3")
                   .arg(path)
                   .arg(text.size())
                   .arg(MostFieldCharacters));
    return text;
}

FieldTexts readFields(const QJsonObject& parent, const QString& name, const QString& path) {
    const QJsonObject object =
        required(parent, name, path, QJsonValue::Object, QStringLiteral("набор ключей")).toObject();
    FieldTexts fields;
    for (const FieldKey& field : FieldKeys)
        fields.*field.text = fieldText(object.value(key(field.key)), path + u'.' + key(field.key),
                                       field.concealable);
    fields.vMin = readLowerEnd(object, path + QStringLiteral(".vMin"));
    return fields;
}

// Refuses what this version cannot draw: a later major version, or a kind of drawing it does not
// know (a later minor version may only add what can be left out).
void readVersion(const QJsonObject& root) {
    const QString version = required(root, QStringLiteral("version"), QStringLiteral("version"),
                                     QJsonValue::String, QStringLiteral("текст"))
                                .toString();
    // Nine digits at most keep toInt within an int: 999999999 is below 2147483647.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})$"));
    const QRegularExpressionMatch match = form.match(version);
    if (!match.hasMatch())
        refuse(QStringLiteral("версия формата «%1» непонятна: ожидается, например, «%2.%3»")
                   .arg(version.left(40))
                   .arg(TaskFormatMajor)
                   .arg(TaskFormatMinor));
    // The minor number is matched but not compared: "1.12" is read like "1.0", "2.0" is refused as
    // newer and "0.9" as unknown.
    const int major = match.captured(1).toInt();
    if (major > TaskFormatMajor)
        refuse(QStringLiteral("задача записана более новой версией программы (формат %1), а эта "
                              "версия рисует задачи формата %2.x. Обновите программу")
                   .arg(version)
                   .arg(TaskFormatMajor));
    if (major < TaskFormatMajor)
        refuse(QStringLiteral("формат %1 неизвестен").arg(version));
}

const KindName& readKind(const QJsonObject& event, const QString& path) {
    const QString name = required(event, QStringLiteral("kind"), path + QStringLiteral(".kind"),
                                  QJsonValue::String, QStringLiteral("текст"))
                             .toString();
    for (const KindName& kind : KindNames)
        if (name == key(kind.name))
            return kind;
    // The name comes from the file and may be very long, so the message takes its first 40
    // characters.
    refuse(QStringLiteral("построение «%1» («%2») этой версии программы неизвестно. Обновите "
                          "программу")
               .arg(name.left(40), path));
}

DrawingEnd readEnd(const QJsonObject& event, const QString& path) {
    const QString name = required(event, QStringLiteral("end"), path + QStringLiteral(".end"),
                                  QJsonValue::String, QStringLiteral("текст"))
                             .toString();
    for (const EndName& end : EndNames)
        if (name == key(end.name))
            return end.end;
    refuse(QStringLiteral("в ключе «%1.end» неизвестный конец построения «%2»")
               .arg(path, name.left(40)));
}

// A count of passes, exact in a double and within what the drawing can make: more would ask the
// replay to go past the drawing's own bound.
std::uint64_t readPasses(const QJsonObject& event, const QString& name, const QString& path,
                         std::uint64_t most) {
    const double passes =
        required(event, name, path, QJsonValue::Double, QStringLiteral("число")).toDouble();
    // Written as a negated condition so that a NaN, which fails every comparison, is refused too.
    // 3 passes; 2.5 does not, since its floor is 2; nor does -1.
    if (!(passes >= 0 && passes <= double(most) && passes == std::floor(passes)))
        refuse(QStringLiteral("в ключе «%1» должно быть целое число от 0 до %2, а там %3")
                   .arg(path)
                   .arg(most)
                   .arg(passes));
    return std::uint64_t(passes);
}

DrawingRecord readRecord(const QJsonObject& root) {
    const QJsonArray list = required(root, QStringLiteral("drawings"), QStringLiteral("drawings"),
                                     QJsonValue::Array, QStringLiteral("список"))
                                .toArray();
    // Checked before memory is reserved and before a single drawing is read.
    if (list.size() > MostTaskDrawings)
        refuse(QStringLiteral("в задаче %1 построений, а программа рисует не больше %2")
                   .arg(list.size())
                   .arg(MostTaskDrawings));
    DrawingRecord record;
    record.events.reserve(std::size_t(list.size()));
    // The nesting depth of each event read so far, under the same index as in record.events.
    std::vector<int> depth;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = QStringLiteral("drawings[%1]").arg(i);
        if (!list.at(i).isObject())
            refuse(QStringLiteral("в «%1» должно быть построение (набор ключей), а там %2")
                       .arg(path, typeName(list.at(i))));
        const QJsonObject object = list.at(i).toObject();
        const KindName& kind = readKind(object, path);
        PictureEvent event;
        event.kind = kind.kind;
        // A clear has no "end" key and keeps this value; for a drawing it is replaced below.
        event.end = DrawingEnd::Whole;
        if (isDrawing(kind.kind)) {
            event.fields =
                readFields(object, QStringLiteral("fields"), path + QStringLiteral(".fields"));
            // An absent key or a value that is not a boolean counts as false and is not refused,
            // unlike the required keys around it.
            event.concealed = object.value(QStringLiteral("concealed")).toBool();
            event.end = readEnd(object, path);
            // Just a stopped drawing needs its count, to be drawn again up to the same pass; for
            // the other ends a "passes" key in the file is ignored.
            if (event.end == DrawingEnd::Stopped)
                event.passes = readPasses(object, QStringLiteral("passes"),
                                          path + QStringLiteral(".passes"), kind.mostPasses);
        }
        if (object.contains(QStringLiteral("parent"))) {
            const double parent =
                finiteNumber(object, QStringLiteral("parent"), path + QStringLiteral(".parent"));
            // The range test must come first, because the second half indexes events with the
            // number. For the event at index 3 the parent may be 0, 1 or 2; 3 itself, 1.5 and -1
            // are refused, and so is a parent that is a clear.
            if (!(parent >= 0 && parent < double(i) && parent == std::floor(parent)) ||
                !isDrawing(record.events[std::size_t(parent)].kind))
                refuse(QStringLiteral("в «%1» построение вложено в то, которого перед ним нет")
                           .arg(path));
            // The cast loses nothing: the number is whole and smaller than i, which stays below
            // MostTaskDrawings.
            event.parent = int(parent);
            // "at" is a pass of the parent, so it is bounded by what the parent's kind can make,
            // not by this event's kind.
            event.at = readPasses(object, QStringLiteral("at"), path + QStringLiteral(".at"),
                                  kindName(record.events[std::size_t(parent)].kind).mostPasses);
        }
        // The parent stands earlier in the list, so its depth is already known. A top-level event
        // has depth 1, one nested in it 2, and one nested in that 3.
        depth.push_back(event.parent < 0 ? 1 : depth[std::size_t(event.parent)] + 1);
        // Depth 256 is still accepted, 257 is refused.
        if (depth.back() > MostTaskNesting)
            refuse(
                QStringLiteral("построения вложены друг в друга глубже %1").arg(MostTaskNesting));
        record.events.push_back(std::move(event));
    }
    // The loop checks each event against its parent alone; the order of the events as a whole can
    // be judged once all of them are in place.
    if (!record.isWellFormed())
        refuse(QStringLiteral("порядок построений испорчен: вложенные построения не на своих "
                              "местах"));
    return record;
}

// A number, or a hidden one as its text concealed.
double readValue(const QJsonObject& object, const QString& name, const QString& path) {
    const QJsonValue value = object.value(name);
    // A value that is not an object goes to finiteNumber, which also gives the messages for a
    // missing key and a wrong type.
    if (!value.isObject())
        return finiteNumber(object, name, path);
    const QString text = fieldText(value, path, true);
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(QStringLiteral("скрытое значение «%1» испорчено").arg(path));
    return number;
}

std::optional<ShownDisplacement> readDisplacement(const QJsonObject& root) {
    const QJsonValue value = root.value(QStringLiteral("displacement"));
    // No key and an explicit null both mean that no displacement is shown. Another type, such as a
    // list, goes on to required and is refused there.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QJsonObject object =
        required(root, QStringLiteral("displacement"), QStringLiteral("displacement"),
                 QJsonValue::Object, QStringLiteral("набор ключей"))
            .toObject();
    const QString path = QStringLiteral("displacement");
    const QJsonObject line =
        required(object, QStringLiteral("line"), path + QStringLiteral(".line"), QJsonValue::Object,
                 QStringLiteral("набор ключей"))
            .toObject();
    const auto lineValue = [&line, &path](const QString& name) {
        return readValue(line, name, path + QStringLiteral(".line.") + name);
    };
    // Every value of the line is required except vMin, for which readLowerEnd supplies AxisMin
    // when the key is absent.
    ShownDisplacement displacement{
        .line = {.tMax = lineValue(QStringLiteral("tMax")),
                 .vMax = lineValue(QStringLiteral("vMax")),
                 .v0 = lineValue(QStringLiteral("v0")),
                 .a = lineValue(QStringLiteral("a")),
                 .vMin = readLowerEnd(line, path + QStringLiteral(".line.vMin"))},
        .interval = {finiteNumber(object, QStringLiteral("from"), path + QStringLiteral(".from")),
                     finiteNumber(object, QStringLiteral("to"), path + QStringLiteral(".to"))}};
    // Equal ends are refused as well: from 2 to 2 is no interval.
    if (!(displacement.interval.from < displacement.interval.to))
        refuse(QStringLiteral("у перемещения «от» (%1) должно быть меньше «до» (%2)")
                   .arg(displacement.interval.from)
                   .arg(displacement.interval.to));
    return displacement;
}

Task readRoot(QByteArrayView bytes) {
    if (bytes.isEmpty())
        refuse(QStringLiteral("файл пуст"));
    // Tested before parsing, so the work of the JSON parser is bounded. The limit is 8388608
    // bytes; loadTask hands over at most one more, which is enough to end up here.
    if (bytes.size() > MostTaskBytes)
        refuse(QStringLiteral("файл слишком велик для задачи: %1 байт, а задача занимает не больше "
                              "%2")
                   .arg(bytes.size())
                   .arg(MostTaskBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("это не файл задачи или он испорчен: текст обрывается или не "
                              "читается с байта %1")
                   .arg(error.offset));
    const QJsonObject root = document.object();
    // JSON whose top level is a list gets the same answer as another program's file: object() is
    // then empty and the document is not an object.
    if (!document.isObject() || root.value(QStringLiteral("application")).toString() != Application)
        refuse(QStringLiteral("это не файл задачи программы «График скорости»"));
    // The version is read before the other contents, so a file of a later major version gets the
    // advice to update and not a complaint about some key that changed.
    readVersion(root);
    Task task;
    task.fields = readFields(root, QStringLiteral("fields"), QStringLiteral("fields"));
    task.initialValuesHidden =
        required(root, QStringLiteral("initialValuesHidden"), QStringLiteral("initialValuesHidden"),
                 QJsonValue::Bool, QStringLiteral("да или нет (true или false)"))
            .toBool();
    task.record = readRecord(root);
    task.displacement = readDisplacement(root);
    return task;
}

} // namespace

QByteArray writeTask(const Task& task) {
    QJsonArray events;
    // Becomes true when the window hides its values or at least one drawing was made with them
    // hidden; the displacement further down depends on it.
    bool anyConcealed = task.initialValuesHidden;
    for (const PictureEvent& event : task.record.events) {
        QJsonObject object{{QStringLiteral("kind"), key(kindName(event.kind).name)}};
        if (isDrawing(event.kind)) {
            // Hiding in the window now conceals the fields of all drawings, even those made while
            // the values were shown. The drawing's own flag is written unchanged beside them, so
            // reading restores it as it was.
            const bool concealed = task.initialValuesHidden || event.concealed;
            anyConcealed = anyConcealed || concealed;
            object.insert(QStringLiteral("fields"), fieldsObject(event.fields, concealed));
            object.insert(QStringLiteral("concealed"), event.concealed);
            const auto end = std::find_if(std::begin(EndNames), std::end(EndNames),
                                          [&](const EndName& e) { return e.end == event.end; });
            // A drawing under way is written as stopped where it is (Form1 hands no other).
            object.insert(QStringLiteral("end"),
                          key(end != std::end(EndNames) ? end->name : u"stopped"));
            // Both ends are written under the name "stopped", and readRecord demands a count for
            // that name.
            if (event.end == DrawingEnd::Stopped || event.end == DrawingEnd::Running)
                object.insert(QStringLiteral("passes"), qint64(event.passes));
        }
        if (event.parent >= 0) {
            // The index into record.events serves as the index into the "drawings" list, because
            // each event appends exactly one object, in the same order.
            object.insert(QStringLiteral("parent"), event.parent);
            object.insert(QStringLiteral("at"), qint64(event.at));
        }
        events.append(object);
    }
    QJsonObject root{
        {QStringLiteral("application"), Application},
        {QStringLiteral("version"),
         QStringLiteral("%1.%2").arg(TaskFormatMajor).arg(TaskFormatMinor)},
        {QStringLiteral("fields"), fieldsObject(task.fields, task.initialValuesHidden)},
        {QStringLiteral("initialValuesHidden"), task.initialValuesHidden},
        {QStringLiteral("drawings"), events},
    };
    // With no displacement the key is left out altogether, which readDisplacement takes as none.
    if (task.displacement) {
        const VelocityLineValues& line = task.displacement->line;
        // The line's v0 and a could give away values hidden in the fields or in a drawing, so one
        // concealed drawing is enough to conceal them here, even when the window itself shows its
        // values. The two maxima, the lower end and the interval stay plain.
        const auto value = [anyConcealed](double number) -> QJsonValue {
            if (!anyConcealed)
                return number;
            // Seventeen significant digits bring a double back exactly: 0.1 is written as
            // 0.10000000000000001 and read as the same number. Fewer could make a reopened task
            // differ from the saved one.
            return QJsonObject{
                {QStringLiteral("concealed"), concealText(QString::number(number, 'g', 17))}};
        };
        root.insert(
            QStringLiteral("displacement"),
            QJsonObject{{QStringLiteral("line"), QJsonObject{{QStringLiteral("tMax"), line.tMax},
                                                             {QStringLiteral("vMax"), line.vMax},
                                                             {QStringLiteral("v0"), value(line.v0)},
                                                             {QStringLiteral("a"), value(line.a)},
                                                             {QStringLiteral("vMin"), line.vMin}}},
                        {QStringLiteral("from"), task.displacement->interval.from},
                        {QStringLiteral("to"), task.displacement->interval.to}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Turns a refusal from any depth of the readers into the text alternative of the result. Just
// Refusal is caught; another exception, such as one for lack of memory, passes on to the caller.
std::variant<Task, QString> readTask(QByteArrayView bytes) {
    try {
        return readRoot(bytes);
    } catch (const Refusal& refusal) {
        return refusal.reason;
    }
}
