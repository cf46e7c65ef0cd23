// The real window, shown, with its failure reports recorded instead of shown in a message box,
// and its controls found by the names the layout gives them.
#pragma once

#include "runtime/picturebox.h"
#include "runtime/textbox.h"
#include "window/form1.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

class ShownForm1 : public Form1 {
public:
    ShownForm1() {
        setFailureReporter([this](const QString& message) { failures << message; });
        show();
    }

    TextBox* field(const QString& name) const { return findChild<TextBox*>(name); }
    QPushButton* button(const QString& name) const { return findChild<QPushButton*>(name); }
    PictureBox* pic1() const { return findChild<PictureBox*>(QStringLiteral("pic1")); }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Puts the texts into the fields in the window's order, as many as are given.
    void type(const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            field(WindowFields[std::size_t(i)].name.toString())->setText(texts[i]);
    }

    QStringList failures;
};
