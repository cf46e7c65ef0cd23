#include "window/task/formtask.h"

#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/graph/displacement/displacementmenu.h"

#include <QPushButton>

namespace {

QPushButton& button(const Form1& form, const char16_t* name) {
    return *form.findChild<QPushButton*>(QString::fromUtf16(name));
}

const char16_t* buttonOf(DrawingKind kind) {
    switch (kind) {
    case DrawingKind::Axes:
        return u"cmd1";
    case DrawingKind::Grid:
        return u"Command1";
    case DrawingKind::VelocityLine:
        return u"cmd3";
    case DrawingKind::Erasing:
        return u"cmd4";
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
    task.drawings = form.drawingRecord().drawings();
    const auto* displacement = form.findChild<DisplacementMenu*>();
    if (const auto& shading = displacement->layer().shading()) {
        const auto& lines = form.velocityLines().lines();
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const VelocityLine& each) {
            return each.values == shading->line;
        });
        if (line != lines.end())
            task.displacement = TaskDisplacement{int(line - lines.begin()), shading->interval};
    }
    return task;
}

void showTask(Form1& form, const Task& task) {
    auto* displacement = form.findChild<DisplacementMenu*>();
    button(form, u"cmd2").click();
    button(form, task.initialValuesHidden ? u"Command2" : u"Command3").click();
    for (const PictureDrawing& drawing : task.drawings) {
        setFields(form, drawing.fields);
        button(form, buttonOf(drawing.kind)).click();
    }
    setFields(form, task.fields);
    const auto& lines = form.velocityLines().lines();
    if (task.displacement && std::size_t(task.displacement->line) < lines.size())
        displacement->show(lines[std::size_t(task.displacement->line)].values,
                           task.displacement->interval);
}

void whenTaskChanges(Form1& form, QObject* context, const std::function<void()>& changed) {
    for (TextBox* field : form.fieldBoxes())
        QObject::connect(field, &QLineEdit::textChanged, context, changed);
    for (const char16_t* name :
         {u"cmd1", u"cmd2", u"cmd3", u"cmd4", u"cmd5", u"Command1", u"Command2", u"Command3"})
        QObject::connect(&button(form, name), &QPushButton::clicked, context, changed);
}
