/*
 * Carries out each command through the fields' and the surface's own setters, keeping no state
 * here.
 */
#include "window/commands.h"

#include "runtime/events.h"

void ClearPlot(Surface& pic1) {
    pic1.Cls();
}

void ClearAll(const FieldBoxes& fields, Surface& pic1) {
    // setText also drops the field's undo history, so Undo cannot bring the old values back.
    for (TextBox* field : fields)
        field->setText(QString());
    pic1.Cls();
}

void HideInitialValues(TextBox& txt7, TextBox& txt8) {
    txt7.setForeColor(HiddenColor);
    txt8.setForeColor(HiddenColor);
    // Concealment begins only now, once both colors match; silver on white still counted as
    // readable.
    txt7.setBackColor(HiddenColor);
    txt8.setBackColor(HiddenColor);
}

void ShowInitialValues(TextBox& txt7, TextBox& txt8) {
    txt7.setForeColor(Black);
    txt8.setForeColor(Black);
    txt7.setBackColor(White);
    txt8.setBackColor(White);
}

void Quit() {
    End();
}
