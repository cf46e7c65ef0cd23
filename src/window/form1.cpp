#include "window/form1.h"

#include "runtime/failure.h"
#include "ui_form1.h"

#include <QMessageBox>

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form1>()) {
    ui->setupUi(this);
    ui->pic1->setForeColor(Color{0xFF0000});
    ui->pic1->setBackColor(White);
    m_reportFailure = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
    connect(ui->cmd1, &QPushButton::clicked, this,
            [this] { run([this] { DrawAxes(fieldTexts(), *ui->pic1); }); });
}

Form1::~Form1() = default;

void Form1::setFailureReporter(FailureReporter reporter) {
    m_reportFailure = std::move(reporter);
}

FieldTexts Form1::fieldTexts() const {
    return FieldTexts{ui->txt2->text(), ui->txt3->text(), ui->txt5->text(),
                      ui->txt6->text(), QString(),        QString()};
}

void Form1::run(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Failure& failure) {
        m_reportFailure(failure.message());
    }
}
