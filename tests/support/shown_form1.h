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
    // Puts the texts into txt2, txt3, txt5, txt6, txt7 and txt8, as many as are given.
    void type(const QStringList& texts) {
        const QStringList names{QStringLiteral("txt2"), QStringLiteral("txt3"),
                                QStringLiteral("txt5"), QStringLiteral("txt6"),
                                QStringLiteral("txt7"), QStringLiteral("txt8")};
        for (qsizetype i = 0; i < texts.size(); ++i)
            field(names[i])->setText(texts[i]);
    }

    QStringList failures;
};
