#include "window/task/formtask.h"

#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/graph/displacement/displacementmenu.h"

#include <QPushButton>

namespace {

QPushButton& button(const Form1& form, const char16_t* name) {
    return *form.findChild<QPushButton*>(QString::fromUtf16(name));
}

const char16_t* buttonOf(PictureEventKind kind) {
    switch (kind) {
    case PictureEventKind::Axes:
        return u"cmd1";
    case PictureEventKind::Grid:
        return u"Command1";
    case PictureEventKind::VelocityLine:
        return u"cmd3";
    case PictureEventKind::Erasing:
        return u"cmd4";
    case PictureEventKind::ClearPlot:
        return u"cmd2";
    case PictureEventKind::ClearAll:
        return u"cmd5";
    }
    return u"";
}

void setFields(const Form1& form, const FieldTexts& texts) {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        form.fieldBoxes()[i]->setText(texts.*Fields[i].text);
}

} // namespace

Task taskOf(const Form1& form) {
    Task task;
    task.fields = form.fieldTexts();
    task.initialValuesHidden = form.fieldBoxes()[4]->isConcealed();
    task.record = form.drawingRecord();
    const auto* displacement = form.findChild<DisplacementMenu*>();
    if (const auto& shading = displacement->layer().shading())
        task.displacement = TaskDisplacement{shading->line, shading->interval};
    return task;
}

void showTask(Form1& form, const Task& task) {
    auto* displacement = form.findChild<DisplacementMenu*>();
    button(form, u"cmd2").click();
    button(form, task.initialValuesHidden ? u"Command2" : u"Command3").click();
    for (const PictureEvent& event : task.record.events) {
        if (event.parent >= 0)
            continue;
        setFields(form, event.fields);
        button(form, buttonOf(event.kind)).click();
    }
    setFields(form, task.fields);
    if (task.displacement)
        displacement->show(task.displacement->line, task.displacement->interval);
}

void whenTaskChanges(Form1& form, QObject* context, const std::function<void()>& changed) {
    for (TextBox* field : form.fieldBoxes())
        QObject::connect(field, &QLineEdit::textChanged, context, changed);
    for (const char16_t* name :
         {u"cmd1", u"cmd2", u"cmd3", u"cmd4", u"cmd5", u"Command1", u"Command2", u"Command3"})
        QObject::connect(&button(form, name), &QPushButton::clicked, context, changed);
}
