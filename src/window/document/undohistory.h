// The steps Undo and Redo go back and forth over: the picture's record, the displacement and,
// for the commands that change them, the field texts, each as it stood before or after a command.
#pragma once

#include "runtime/picturebox.h"
#include "window/graph/displacement/displacement.h"
#include "window/picture/drawingrecord.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QObject>

// The pixels of a picture whose replay would be long, compressed, and the world window they
// stand in.
class Checkpoint {
public:
    explicit Checkpoint(const PictureBox::Kept& kept);
    PictureBox::Kept kept() const;
    std::size_t bytes() const { return std::size_t(m_compressed.size()); }

private:
    QByteArray m_compressed;
    QSize m_size;
    qreal m_ratio;
    PictureBox::Kept m_window; // without its pixels
};

struct DocumentState {
    DrawingRecord record;
    std::optional<ShownDisplacement> displacement;
    // Only where the step changed them.
    std::optional<FieldTexts> fields;
    // Where drawing the record again would take long; shared, never changed.
    std::shared_ptr<const Checkpoint> checkpoint;
    // How long the record took to draw, nanoseconds: what a replay of it is likely to take.
    std::int64_t cost = 0;

    // Beyond this cost a state keeps a checkpoint: replaying it would take longer than a frame.
    static constexpr std::int64_t CheckpointAfterNanoseconds = 16'000'000;

    // Memory it holds, roughly, bytes.
    std::size_t bytes() const;
};

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // The steps kept; their checkpoints are kept as long as all fit in MostBytes.
    static constexpr std::size_t MostSteps = 100;
    static constexpr std::size_t MostBytes = 40u << 20;

    using QObject::QObject;

    // What the document is now, with the field texts or without.
    using Current = std::function<DocumentState(bool withFields)>;

    // A command begins, which leaves `before` behind; the steps undone so far are gone.
    void commandStarted(DocumentState before);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The state to go back (or forward) to; the current one, taken with the field texts where the
    // step has them, goes on the other list. Nothing when there is no step.
    std::optional<DocumentState> undo(const Current& current);
    std::optional<DocumentState> redo(const Current& current);
    // «Показать»: no step keeps v0 and a from being shown any more.
    void giveAway();
    std::size_t steps() const { return m_undo.size(); }
    std::size_t bytes() const;

signals:
    void changed();

private:
    static std::optional<DocumentState> move(std::deque<DocumentState>& from,
                                             std::deque<DocumentState>& to, const Current& current);
    void keepWithinBounds();

    std::deque<DocumentState> m_undo;
    std::deque<DocumentState> m_redo;
};
