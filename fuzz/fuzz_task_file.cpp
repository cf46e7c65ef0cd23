// The task file's reader on any bytes: no crash and no sanitizer report, and whatever it takes
// for a task is within its bounds and reads back the same once written again.
#include "window/task/taskformat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QByteArrayView>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool same(const Task& a, const Task& b) {
    return a.fields == b.fields && a.initialValuesHidden == b.initialValuesHidden &&
           a.record == b.record && a.displacement == b.displacement;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = readTask(QByteArrayView(data, qsizetype(size)));
    const auto* task = std::get_if<Task>(&read);
    if (!task) {
        if (std::get<QString>(read).isEmpty())
            fail("a refusal without a reason");
        return 0;
    }
    if (!task->record.isWellFormed())
        fail("a record that is not well formed was taken");
    if (qsizetype(task->record.events.size()) > MostTaskDrawings)
        fail("more drawings than a task may hold were taken");
    for (const PictureEvent& event : task->record.events)
        if (event.end == DrawingEnd::Running)
            fail("a drawing still running was taken");
    const auto again = readTask(writeTask(*task));
    const auto* reread = std::get_if<Task>(&again);
    if (!reread)
        fail("a task written again was refused");
    if (!same(*task, *reread))
        fail("a task written again reads back otherwise");
    return 0;
}
