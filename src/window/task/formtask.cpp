#include "window/task/formtask.h"

#include "runtime/textbox.h"
#include "window/form1.h"
#include "window/graph/lowerend/lowerend.h"

#include <QPushButton>

Task taskOf(const Form1& form) {
    const Document document = form.document();
    return {.fields = document.fields,
            .initialValuesHidden = form.fieldBoxes()[4]->isConcealed(),
            .record = document.record,
            .displacement = document.displacement};
}

// Hidden after the record is drawn: hiding leaves the record as it is, where showing would give
// away the drawings made while v0 and a were hidden.
void showTask(Form1& form, const Task& task) {
    form.setDocument({task.record, task.fields, task.displacement});
    form.lowerEnd().setValue(task.fields.vMin);
    const char16_t* hideOrShow = task.initialValuesHidden ? u"Command2" : u"Command3";
    form.findChild<QPushButton*>(QString::fromUtf16(hideOrShow))->click();
}

void whenTaskChanges(Form1& form, QObject* context, const std::function<void()>& changed) {
    QObject::connect(&form, &Form1::documentChanged, context, changed);
    for (TextBox* field : {form.fieldBoxes()[4], form.fieldBoxes()[5]})
        QObject::connect(field, &TextBox::concealedChanged, context, changed);
    QObject::connect(&form.lowerEnd(), &LowerEnd::changed, context, changed);
}
