#include "window/form1.h"

#include "runtime/events.h"
#include "runtime/failure.h"
#include "ui_form1.h"
#include "window/accessibility.h"
#include "window/commands.h"
#include "window/document/pictureundo.h"
#include "window/graph/crosshair.h"
#include "window/graph/displacement/displacementmenu.h"
#include "window/graph/drawingprogress.h"
#include "window/graph/drawingspeech.h"
#include "window/graph/focusframe.h"
#include "window/graph/graphstrip.h"
#include "window/graph/linenumbers.h"
#include "window/graph/lineremoval.h"
#include "window/graph/linewalk/linewalk.h"
#include "window/graph/lowerend/lowerend.h"
#include "window/graph/readout/readout.h"
#include "window/graph/readout/readoutspeech.h"
#include "window/keyboard.h"
#include "window/picture/pagedrawing.h"
#include "window/picture/picturemenu.h"
#include "window/projector/projector.h"
#include "window/whiteframes.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace {

// The .ui format stores only whole point sizes. A control with a fractional one (8.25, 9.75,
// 14.25) keeps its font as the dynamic property layoutFont, refined by pointSizeF, and is given it
// once here: set at the whole size first, each field and frame would lay out its text, and so load
// a font, at both sizes.
void applyFractionalFonts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QVariant size = widget->property("pointSizeF");
        if (!size.isValid())
            continue;
        QFont font = widget->property("layoutFont").value<QFont>();
        font.setPointSizeF(size.toDouble());
        widget->setFont(font);
    }
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Form1>()) {
    ui->setupUi(this);
    applyFractionalFonts(this);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i] = findChild<TextBox*>(Fields[i].control.toString());
    ui->pic1->setForeColor(LabelColor);
    ui->pic1->setBackColor(AreaBackColor);
    keepFramesWhiteInside(*this);
    describeForAssistiveTechnology(*this);
    useKeyboard(*this);
    // The focus starts in the first field whatever order the controls were created in.
    ui->txt2->setFocus();

    m_reportFailure = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
    m_requestQuit = &Quit;
    wireButtons();
    // Owned by the window, as its other controls are.
    auto* strip = new GraphStrip(*ui->pic1, this);
    auto* readOut = new ReadOut(*ui->pic1, m_velocityLines, &strip->leftSide());
    strip->addLeft(readOut);
    auto* progress = new DrawingProgress(&strip->rightSide());
    strip->addRight(progress);
    m_lowerEnd = new LowerEnd(*progress, *this);
    m_pictureMenu = new PictureMenu(*ui->pic1, *this);
    m_pictureMenu->setPageTaker(
        [this] { return TakePagePicture(*ui->pic1, m_recorder.record(), m_velocityLines); });
    // pic1 from the keyboard: its focus shown around it, a crosshair read as the pointer is, and
    // the reading told to screen readers.
    m_crosshair = std::make_unique<Crosshair>(*ui->pic1);
    new FocusFrame(*ui->pic1);
    connect(m_crosshair.get(), &Crosshair::moved, readOut, &ReadOut::showKeyboardPlace);
    auto* readOutSpeech = new ReadOutSpeech(*readOut);
    // The crosshair along the nearest line, from one place that matters to the next.
    new LineWalk(*ui->pic1, m_velocityLines, *m_crosshair, *readOutSpeech,
                 {[this] { return m_recorder.record().last(PictureEventKind::Grid).has_value(); },
                  [this] { return m_recorder.record().last(PictureEventKind::Axes); }});
    m_displacement =
        new DisplacementMenu(*ui->pic1, m_velocityLines, *m_crosshair, *m_pictureMenu, *this);
    // Over the shading, which would tint them as it tints the background.
    new LineNumbers(*ui->pic1, m_velocityLines);
    // Each drawing's end told to screen readers, and pic1 described as it is now.
    auto* drawingSpeech = new DrawingSpeech(*this);
    connect(drawingSpeech, &DrawingSpeech::described, m_displacement,
            &DisplacementMenu::setPictureDescription);
    drawingSpeech->describe();

    // Undo and Redo over every command that changes the picture or the fields.
    m_undo = new PictureUndo(
        *this, [this](bool withFields) { return currentState(withFields); },
        [this](const DocumentState& state) { restore(state); });
    m_pictureMenu->addTopSection({&m_undo->undoAction(), &m_undo->redoAction()});
    new LineRemoval(*ui->pic1, m_velocityLines, *m_crosshair, *m_pictureMenu,
                    [this](const VelocityLineValues& line) { removeLine(line); });
    connect(m_displacement, &DisplacementMenu::commandStarting, this,
            [this] { m_undo->commandStarted(false); });
    connect(m_displacement, &DisplacementMenu::shadingChanged, this, &Form1::documentChanged);
    connect(&m_recorder, &DrawingRecorder::changed, this, &Form1::documentChanged);
    for (TextBox* field : m_fields)
        connect(field, &QLineEdit::textChanged, this, &Form1::documentChanged);
    connect(m_lowerEnd, &LowerEnd::changed, this, &Form1::documentChanged);
    // What is drawn changes by Undo and Redo too, not only by the drawings' ends.
    connect(&m_recorder, &DrawingRecorder::changed, drawingSpeech, &DrawingSpeech::describe);
    m_projector = new Projector(*this, *ui->pic1);
}

// Only the drawings read numbers, so only they can fail; the commands run as they are.
void Form1::wireButtons() {
    const auto drawing = [this](PictureEventKind kind) {
        return [this, kind] { draw(Drawing{kind}); };
    };
    connect(ui->cmd1, &QPushButton::clicked, this, drawing(PictureEventKind::Axes));
    connect(ui->cmd2, &QPushButton::clicked, this, [this] {
        m_undo->commandStarted(false);
        ClearPlot(*ui->pic1);
        m_recorder.cleared(PictureEventKind::ClearPlot);
        emit pictureCleared();
    });
    connect(ui->cmd3, &QPushButton::clicked, this, drawing(PictureEventKind::VelocityLine));
    connect(ui->cmd4, &QPushButton::clicked, this, drawing(PictureEventKind::Erasing));
    connect(ui->Command1, &QPushButton::clicked, this, drawing(PictureEventKind::Grid));
    connect(ui->Command2, &QPushButton::clicked, this,
            [this] { HideInitialValues(*ui->txt7, *ui->txt8); });
    connect(ui->Command3, &QPushButton::clicked, this,
            [this] { ShowInitialValues(*ui->txt7, *ui->txt8); });
    connect(ui->cmd5, &QPushButton::clicked, this, [this] {
        m_undo->commandStarted(true);
        ClearAll(m_fields, *ui->pic1);
        m_recorder.cleared(PictureEventKind::ClearAll);
        emit pictureCleared();
    });
    // Either field unreadable is enough to keep the lines' numbers from being shown; showing both
    // gives away every line drawn so far.
    const auto concealment = [this] {
        const bool hidden = initialValuesHidden();
        if (!hidden) {
            m_recorder.giveAway();
            m_undo->giveAway();
        }
        m_velocityLines.setInitialValuesHidden(hidden);
    };
    connect(ui->txt7, &TextBox::concealedChanged, this, concealment);
    connect(ui->txt8, &TextBox::concealedChanged, this, concealment);
    connect(&m_recorder, &DrawingRecorder::changed, this,
            [this] { m_velocityLines.follow(m_recorder.record()); });
    connect(ui->cmdExit, &QPushButton::clicked, this, [this] { m_requestQuit(); });
}

// Closing the window ends the program the same way Quit does, also in the middle of a drawing.
void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    End();
}

Form1::~Form1() = default;

void Form1::setFailureReporter(FailureReporter reporter) {
    m_reportFailure = std::move(reporter);
}

void Form1::setQuitRequest(std::function<void()> request) {
    m_requestQuit = std::move(request);
}

FieldTexts Form1::fieldTexts() const {
    FieldTexts texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        texts.*Fields[i].text = m_fields[i]->text();
    texts.vMin = m_lowerEnd->value();
    return texts;
}

// Commands never nest (they draw nothing and do not hand control on), so only drawings are held
// back at the bound; Quit and the close box work at any depth.
void Form1::draw(const Drawing& operation) {
    if (EventLoopDepth() >= MostNestedDrawings) {
        m_waitingDrawings.push_back(operation);
        return;
    }
    run(operation);
    // The innermost drawing has returned: the level it used is free for one that waited.
    while (!m_waitingDrawings.empty() && EventLoopDepth() < MostNestedDrawings) {
        const Drawing next = std::move(m_waitingDrawings.front());
        m_waitingDrawings.pop_front();
        run(next);
    }
    if (RunningDrawings() == 0)
        m_undo->drawingsReturned();
}

bool Form1::initialValuesHidden() const {
    return ui->txt7->isConcealed() || ui->txt8->isConcealed();
}

void Form1::run(const Drawing& drawing) {
    run(drawing.kind, fieldTexts(), initialValuesHidden(), {}, true);
}

// Every drawing goes on the record with the texts it read and how it ended, so that replaying the
// record makes pic1's picture again.
void Form1::run(PictureEventKind kind, const FieldTexts& fields, bool concealed, PassWatch watch,
                bool live) {
    std::optional<QString> failure;
    if (live)
        m_undo->commandStarted(false);
    m_recorder.started(kind, fields, concealed);
    {
        const RunningDrawing running(std::move(watch));
        try {
            OperationOf(kind)(fields, *ui->pic1);
            m_recorder.ended(DrawingEnd::Whole);
            if (live)
                emit drawingEnded(kind, fields, true);
        } catch (const Failure& failed) {
            m_recorder.ended(DrawingEnd::Failed);
            failure = failed.message();
        } catch (const DrawingStopped&) {
            m_recorder.ended(DrawingEnd::Stopped);
            // The user stopped every running drawing; those waiting for a level go with them.
            if (StopAsked())
                m_waitingDrawings.clear();
            if (live)
                emit drawingEnded(kind, fields, false);
        }
    }
    // Told once the drawing has returned, so that the message box's own events run outside it.
    if (failure && live)
        m_reportFailure(*failure);
}

Document Form1::document() const {
    return {m_recorder.stoppedNow(), fieldTexts(), m_displacement->shown()};
}

void Form1::setDocument(const Document& document) {
    m_undo->whenNothingRuns([this, document] {
        m_undo->commandStarted(true);
        restore({document.record, document.displacement, document.fields, nullptr, 0});
    });
}

void Form1::removeLine(const VelocityLineValues& line) {
    m_undo->whenNothingRuns([this, line] {
        m_undo->commandStarted(false);
        restore({WithoutLine(m_recorder.record(), line), m_displacement->shown(), std::nullopt,
                 nullptr, 0});
    });
}

const UndoHistory& Form1::undoHistory() const {
    return m_undo->history();
}

QAction& Form1::undoAction() const {
    return m_undo->undoAction();
}

QAction& Form1::redoAction() const {
    return m_undo->redoAction();
}

// A picture that took long to draw keeps its pixels too, so that going back to it is quick.
DocumentState Form1::currentState(bool withFields) const {
    DocumentState state{m_recorder.stoppedNow(), m_displacement->shown(), std::nullopt, nullptr,
                        m_recorder.cost()};
    if (withFields)
        state.fields = fieldTexts();
    if (state.cost > DocumentState::CheckpointAfterNanoseconds)
        state.checkpoint = std::make_shared<const Checkpoint>(ui->pic1->kept());
    return state;
}

void Form1::restore(const DocumentState& state) {
    if (state.fields) {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setText(*state.fields.*Fields[i].text);
        m_lowerEnd->setValue(state.fields->vMin);
    }
    if (state.record != m_recorder.record()) {
        if (state.checkpoint && ui->pic1->putBack(state.checkpoint->kept()))
            m_recorder.restart(state.record, state.cost);
        else
            replayOnPic1(state);
    }
    m_displacement->setShown(state.displacement);
    emit documentChanged();
}

// The record is drawn again as the user drew it, through the same drawings and the same record:
// a click meanwhile runs nested and goes on the record at its place, and a stop leaves on it what
// was drawn again so far.
void Form1::replayOnPic1(const DocumentState& state) {
    ClearPlot(*ui->pic1);
    m_recorder.restart();
    {
        // One drawing to the progress bar and «Остановить», however many the record holds.
        const RunningDrawing replay;
        ReplayEvents(state.record, {.draw =
                                        [this](const PictureEvent& event, PassWatch watch) {
                                            run(event.kind, event.fields, event.concealed,
                                                std::move(watch), false);
                                        },
                                    .clear =
                                        [this](const PictureEvent& event) {
                                            ClearPlot(*ui->pic1);
                                            m_recorder.cleared(event.kind);
                                        },
                                    .goOn = [] { return !StopAsked(); }});
    }
    if (m_undo->isWaiting())
        m_undo->restoreCutShort(state);
}
