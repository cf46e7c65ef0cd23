// The task the form shows, and putting a task on it: the seam between the task file and the
// form's record of drawings.
#pragma once

#include "window/task/taskformat.h"

#include <functional>

class Form1;
class QObject;

Task taskOf(const Form1& form);
// Makes the task the window's document (its record drawn again as a drawing is, with the progress
// bar and «Остановить» once it lasts), then its lower end and its hidden state. Call it with no
// drawing running, so that it is done on return.
void showTask(Form1& form, const Task& task);
// Calls changed, for as long as context lives, after every command that changes the document,
// the lower end or the fields' hidden state.
void whenTaskChanges(Form1& form, QObject* context, const std::function<void()>& changed);
