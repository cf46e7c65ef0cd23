#include "window/task/taskformat.h"

#include "window/task/concealedtext.h"

#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

const QString Application = QStringLiteral("velocity-graph");

struct FieldKey {
    QString FieldTexts::*text;
    const char16_t* key;
    bool concealable; // v0 and a, which «Скрыть» hides
};

constexpr FieldKey FieldKeys[] = {
    {&FieldTexts::tMax, u"tMax", false}, {&FieldTexts::tStep, u"tStep", false},
    {&FieldTexts::vMax, u"vMax", false}, {&FieldTexts::vStep, u"vStep", false},
    {&FieldTexts::v0, u"v0", true},      {&FieldTexts::a, u"a", true},
};

struct KindName {
    DrawingKind kind;
    const char16_t* name;
};

constexpr KindName KindNames[] = {
    {DrawingKind::Axes, u"axes"},
    {DrawingKind::Grid, u"grid"},
    {DrawingKind::VelocityLine, u"velocityLine"},
    {DrawingKind::Erasing, u"erasing"},
};

QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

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
    return object;
}

// Why a file is refused, as the reader finds it; it never leaves this file.
struct Refusal {
    QString reason;
};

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
    if (value.isUndefined())
        refuse(QStringLiteral("нет ключа «%1»").arg(path));
    if (value.type() != type)
        refuse(QStringLiteral("в ключе «%1» должен быть %2, а там %3")
                   .arg(path, wanted, typeName(value)));
    return value;
}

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
        refuse(QStringLiteral("в ключе «%1» должен быть текст поля, а там %2")
                   .arg(path, typeName(value)));
    }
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
    return fields;
}

// Refuses what this version cannot draw: a later major version, or a kind of drawing it does not
// know (a later minor version may only add what can be left out).
void readVersion(const QJsonObject& root) {
    const QString version = required(root, QStringLiteral("version"), QStringLiteral("version"),
                                     QJsonValue::String, QStringLiteral("текст"))
                                .toString();
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})$"));
    const QRegularExpressionMatch match = form.match(version);
    if (!match.hasMatch())
        refuse(QStringLiteral("версия формата «%1» непонятна: ожидается, например, «%2.%3»")
                   .arg(version.left(40))
                   .arg(TaskFormatMajor)
                   .arg(TaskFormatMinor));
    const int major = match.captured(1).toInt();
    if (major > TaskFormatMajor)
        refuse(QStringLiteral("задача записана более новой версией программы (формат %1), а эта "
                              "версия рисует задачи формата %2.x. Обновите программу")
                   .arg(version)
                   .arg(TaskFormatMajor));
    if (major < TaskFormatMajor)
        refuse(QStringLiteral("формат %1 неизвестен").arg(version));
}

DrawingKind readKind(const QJsonObject& drawing, const QString& path) {
    const QString name = required(drawing, QStringLiteral("kind"), path + QStringLiteral(".kind"),
                                  QJsonValue::String, QStringLiteral("текст"))
                             .toString();
    for (const KindName& kind : KindNames)
        if (name == key(kind.name))
            return kind.kind;
    refuse(QStringLiteral("построение «%1» («%2») этой версии программы неизвестно. Обновите "
                          "программу")
               .arg(name.left(40), path));
}

std::vector<PictureDrawing> readDrawings(const QJsonObject& root) {
    const QJsonArray list = required(root, QStringLiteral("drawings"), QStringLiteral("drawings"),
                                     QJsonValue::Array, QStringLiteral("список"))
                                .toArray();
    if (list.size() > MostTaskDrawings)
        refuse(QStringLiteral("в задаче %1 построений, а программа рисует не больше %2")
                   .arg(list.size())
                   .arg(MostTaskDrawings));
    std::vector<PictureDrawing> drawings;
    drawings.reserve(std::size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = QStringLiteral("drawings[%1]").arg(i);
        if (!list.at(i).isObject())
            refuse(QStringLiteral("в «%1» должно быть построение (набор ключей), а там %2")
                       .arg(path, typeName(list.at(i))));
        const QJsonObject drawing = list.at(i).toObject();
        const DrawingKind kind = readKind(drawing, path);
        drawings.push_back({kind, readFields(drawing, QStringLiteral("fields"),
                                             path + QStringLiteral(".fields"))});
    }
    return drawings;
}

double finiteNumber(const QJsonObject& object, const QString& name, const QString& path) {
    const double value =
        required(object, name, path, QJsonValue::Double, QStringLiteral("число")).toDouble();
    if (!std::isfinite(value))
        refuse(QStringLiteral("в ключе «%1» должно быть конечное число").arg(path));
    return value;
}

std::optional<TaskDisplacement> readDisplacement(const QJsonObject& root,
                                                 const std::vector<PictureDrawing>& drawings) {
    const QJsonValue value = root.value(QStringLiteral("displacement"));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QJsonObject object =
        required(root, QStringLiteral("displacement"), QStringLiteral("displacement"),
                 QJsonValue::Object, QStringLiteral("набор ключей"))
            .toObject();
    const double line =
        finiteNumber(object, QStringLiteral("line"), QStringLiteral("displacement.line"));
    const auto lines = std::count_if(drawings.begin(), drawings.end(), [](const auto& drawing) {
        return drawing.kind == DrawingKind::VelocityLine;
    });
    // A line is one of those the record draws; which of them are still on the picture is known
    // only once it is drawn, and a shading of a line gone is left out then.
    if (line != std::floor(line) || line < 0 || line >= double(lines))
        refuse(QStringLiteral("перемещение относится к линии %1, а в задаче их %2")
                   .arg(line)
                   .arg(lines));
    TaskDisplacement displacement{
        .line = int(line),
        .interval = {
            finiteNumber(object, QStringLiteral("from"), QStringLiteral("displacement.from")),
            finiteNumber(object, QStringLiteral("to"), QStringLiteral("displacement.to"))}};
    if (!(displacement.interval.from < displacement.interval.to))
        refuse(QStringLiteral("у перемещения «от» (%1) должно быть меньше «до» (%2)")
                   .arg(displacement.interval.from)
                   .arg(displacement.interval.to));
    return displacement;
}

Task readRoot(QByteArrayView bytes) {
    if (bytes.isEmpty())
        refuse(QStringLiteral("файл пуст"));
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
    if (!document.isObject() || root.value(QStringLiteral("application")).toString() != Application)
        refuse(QStringLiteral("это не файл задачи программы «График скорости»"));
    readVersion(root);
    Task task;
    task.fields = readFields(root, QStringLiteral("fields"), QStringLiteral("fields"));
    task.initialValuesHidden =
        required(root, QStringLiteral("initialValuesHidden"), QStringLiteral("initialValuesHidden"),
                 QJsonValue::Bool, QStringLiteral("да или нет (true или false)"))
            .toBool();
    task.drawings = readDrawings(root);
    task.displacement = readDisplacement(root, task.drawings);
    return task;
}

} // namespace

QByteArray writeTask(const Task& task) {
    QJsonArray drawings;
    for (const PictureDrawing& drawing : task.drawings) {
        const auto kind = std::find_if(std::begin(KindNames), std::end(KindNames),
                                       [&](const KindName& k) { return k.kind == drawing.kind; });
        drawings.append(QJsonObject{
            {QStringLiteral("kind"), key(kind->name)},
            {QStringLiteral("fields"), fieldsObject(drawing.fields, task.initialValuesHidden)}});
    }
    QJsonObject root{
        {QStringLiteral("application"), Application},
        {QStringLiteral("version"),
         QStringLiteral("%1.%2").arg(TaskFormatMajor).arg(TaskFormatMinor)},
        {QStringLiteral("fields"), fieldsObject(task.fields, task.initialValuesHidden)},
        {QStringLiteral("initialValuesHidden"), task.initialValuesHidden},
        {QStringLiteral("drawings"), drawings},
    };
    if (task.displacement)
        root.insert(QStringLiteral("displacement"),
                    QJsonObject{{QStringLiteral("line"), task.displacement->line},
                                {QStringLiteral("from"), task.displacement->interval.from},
                                {QStringLiteral("to"), task.displacement->interval.to}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<Task, QString> readTask(QByteArrayView bytes) {
    try {
        return readRoot(bytes);
    } catch (const Refusal& refusal) {
        return refusal.reason;
    }
}
