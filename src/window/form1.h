// The program's one window: its stored layout, and each button wired to one operation.
#pragma once

#include "plotting/operations.h"
#include "window/commands.h"
#include "window/document/document.h"
#include "window/graph/velocitylines.h"
#include "window/picture/drawingrecord.h"
#include "window/picture/drawingrecorder.h"

#include <deque>
#include <functional>
#include <memory>
#include <QWidget>

class Crosshair;
class DisplacementMenu;
struct DocumentState;
class LowerEnd;
class PictureMenu;
class PictureUndo;
class Projector;
class QAction;
class UndoHistory;

namespace Ui {
class Form1;
}

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Shows a failure's message; the program goes on afterwards.
    using FailureReporter = std::function<void(const QString& message)>;
    // How deep drawings may nest in one another's DoEvents. Each level costs a few kilobytes of
    // stack (twice that under AddressSanitizer), and a pupil can click faster than drawings end.
    static constexpr int MostNestedDrawings = int(MostOpenDrawings);

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    void setFailureReporter(FailureReporter reporter);
    // What «Выход» does: Quit, unless the window around the form asks first.
    void setQuitRequest(std::function<void()> request);
    FieldTexts fieldTexts() const;
    // The six fields in the order of the fields' table.
    const FieldBoxes& fieldBoxes() const { return m_fields; }
    // Drawings clicked while drawings were nested as deep as they may go; each starts when the
    // innermost running drawing returns.
    qsizetype waitingDrawings() const { return qsizetype(m_waitingDrawings.size()); }
    // The velocity lines on the picture.
    const VelocityLines& velocityLines() const { return m_velocityLines; }
    // The keyboard's crosshair on pic1.
    const Crosshair& crosshair() const { return *m_crosshair; }
    // What was drawn since the last clear, for drawing it again on a page.
    const DrawingRecord& drawingRecord() const { return m_recorder.record(); }
    // pic1's context menu, whose items the menu bar shows too.
    PictureMenu& pictureMenu() const { return *m_pictureMenu; }
    // The v axis's lower end, which every drawing reads at its click with the fields' texts.
    LowerEnd& lowerEnd() const { return *m_lowerEnd; }
    // «Показ на экране»: the graph alone on a whole screen.
    Projector& projector() const { return *m_projector; }

    // The document the window shows now: a drawing under way is on its record as far as it has
    // got, as though stopped there.
    Document document() const;
    // Makes `document` the window's, as one command that Undo takes back: its texts in the fields,
    // its picture drawn on pic1 from its record as a drawing is (with the progress bar and
    // «Остановить» once it lasts), then its displacement. Running drawings are stopped first, and
    // it happens once they have returned.
    void setDocument(const Document& document);
    // Undo and Redo, enabled while there is a step to move over; their keys work anywhere in the
    // window but in a shown field with an edit of its own to undo.
    QAction& undoAction() const;
    QAction& redoAction() const;
    // The steps Undo and Redo go over, for the benchmark and the tests.
    const UndoHistory& undoHistory() const;
    // «Убрать эту линию»: the picture as it would be had that line never been drawn, as one command
    // Undo takes back; running drawings are stopped first.
    void removeLine(const VelocityLineValues& line);

signals:
    // A drawing ran to its end (whole) or was stopped part-way; one that failed is told by its
    // warning alone, and one drawn again from a record is not told.
    void drawingEnded(PictureEventKind kind, const FieldTexts& fields, bool whole);
    // pic1 was cleared, by «Очистить» or «Очистить все».
    void pictureCleared();
    // The document changed: a drawing began or ended, a clear, a field's text, the displacement,
    // an undo or a redo.
    void documentChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Drawing {
        PictureEventKind kind;
    };

    void wireButtons();
    void draw(const Drawing& operation);
    // Runs one drawing; a Failure or a stop ends it, keeps what it drew, and is caught here so
    // that it never crosses the event loop (only a Failure is reported).
    void run(const Drawing& operation);
    // One drawing from the given texts. One drawn again from a record (not live) passes its watch,
    // and its end and its failure were told when it was first drawn.
    void run(PictureEventKind kind, const FieldTexts& fields, bool concealed, PassWatch watch,
             bool live);
    bool initialValuesHidden() const;
    DocumentState currentState(bool withFields) const;
    // Makes a state the document's, with nothing running: from its checkpoint where it has one,
    // else by drawing its record again on pic1.
    void restore(const DocumentState& state);
    void replayOnPic1(const DocumentState& state);

    std::unique_ptr<Ui::Form1> ui;
    FieldBoxes m_fields{};
    FailureReporter m_reportFailure;
    std::function<void()> m_requestQuit;
    PictureMenu* m_pictureMenu;
    LowerEnd* m_lowerEnd = nullptr;
    std::deque<Drawing> m_waitingDrawings;
    VelocityLines m_velocityLines;
    // Goes before the window's controls do, since it takes itself off pic1 as it goes.
    std::unique_ptr<Crosshair> m_crosshair;
    DrawingRecorder m_recorder;
    DisplacementMenu* m_displacement;
    PictureUndo* m_undo;
    Projector* m_projector;
};
