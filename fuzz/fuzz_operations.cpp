// The drawing operations on arbitrary field texts against a real PictureBox, no crash and no
// sanitizer report; the input holds the fields' texts one a line, in the window's order.
#include "plotting/operations.h"
#include "runtime/failure.h"
#include "runtime/picturebox.h"

#include <cstdint>
#include <QApplication>
#include <QByteArrayView>

namespace {

// Every input runs every drawing to its end: the fuzz build makes only the first passes of each
// counted loop (FuzzMostPasses), so a long loop costs what a short one does and the code after it
// still runs. Refusing a loop beyond its drawing's bound happens before its first pass, as always.
constexpr Operation* Operations[] = {DrawAxes, PlotVelocity, EraseVelocity, DrawGrid};

FieldTexts fieldsOf(QByteArrayView input) {
    FieldTexts texts;
    for (std::size_t i = 0; i < Fields.size() && !input.isEmpty(); ++i) {
        const qsizetype newline = i + 1 < Fields.size() ? input.indexOf('\n') : -1;
        const QByteArrayView line = newline < 0 ? input : input.first(newline);
        texts.*Fields[i].text = QString::fromUtf8(line);
        input = newline < 0 ? QByteArrayView() : input.sliced(newline + 1);
    }
    return texts;
}

PictureBox* pic1 = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets arguments of its own so that it cannot take libFuzzer's. Neither object is ever
    // destroyed: libFuzzer may end the process from inside a run.
    static int argc = 1;
    static char name[] = "fuzz_operations";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Small, so that a full-height line or a label costs little: the mapping and the clipping are
    // the same code at any size.
    pic1 = new PictureBox;
    pic1->resize(23, 19);
    pic1->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FieldTexts fields = fieldsOf(QByteArrayView(data, qsizetype(size)));
    for (const auto operation : Operations) {
        try {
            operation(fields, *pic1);
        } catch (const Failure&) {
        }
    }
    return 0;
}
