// The task the form shows, and putting a task on it: the seam between the task file and the
// form's record of drawings.
#pragma once

#include "window/task/taskformat.h"

#include <functional>

class Form1;
class QObject;

Task taskOf(const Form1& form);
// Empties the picture and draws the task's record on it again as the buttons draw, each drawing
// in its turn, then sets the fields, their hidden state and the displacement. Call it with no
// drawing running.
void showTask(Form1& form, const Task& task);
// Calls changed, for as long as context lives, after every command that changes the picture, a
// field's text or the fields' hidden state.
void whenTaskChanges(Form1& form, QObject* context, const std::function<void()>& changed);
