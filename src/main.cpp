#include "window/form1.h"
#include "window/geometrydump.h"
#include "window/warninglog.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    logWarningsIfAsked(app);
    Form1 form;
    form.show();
    dumpGeometryIfAsked(form);
    return app.exec();
}
