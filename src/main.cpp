#include "window/form1.h"
#include "window/geometrydump.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    dumpGeometryIfAsked(form);
    logReadOutIfAsked(form);
    return app.exec();
}
