/*
 * Steps back and forth through document states held in two lists, the back of each being the next
 * to return. A starting command pushes the state before it; a move takes one state off one list
 * and puts the present one on the other, and the caller then restores what it is given. Pixels
 * travel with a state as a compressed checkpoint, whose size counts towards the memory bound.
 */
#include "window/document/undohistory.h"

#include <cstring>

Checkpoint::Checkpoint(const PictureBox::Kept& kept)
    : m_size(kept.pixels.size())
    , m_ratio(kept.pixels.devicePixelRatio())
    , m_window(kept) {
    // Images share their data, so a copy left here would keep the uncompressed pixels alive.
    m_window.pixels = QImage();
    // One fixed format of four bytes a pixel lets kept() lay the bytes out again from the size
    // alone.
    const QImage pixels = kept.pixels.convertToFormat(QImage::Format_RGB32);
    // A picture is mostly its background: the fastest level packs it well.
    m_compressed = qCompress(pixels.constBits(), int(pixels.sizeInBytes()), 1);
}

PictureBox::Kept Checkpoint::kept() const {
    PictureBox::Kept kept = m_window;
    kept.pixels = QImage(m_size, QImage::Format_RGB32);
    const QByteArray bits = qUncompress(m_compressed);
    // Bytes that do not fit the image exactly give a null image, never a partly filled one.
    if (bits.size() == kept.pixels.sizeInBytes())
        std::memcpy(kept.pixels.bits(), bits.constData(), std::size_t(bits.size()));
    else
        kept.pixels = QImage();
    kept.pixels.setDevicePixelRatio(m_ratio);
    return kept;
}

namespace {

std::size_t textBytes(const FieldTexts& fields) {
    std::size_t bytes = 0;
    for (const QString* text :
         {&fields.tMax, &fields.tStep, &fields.vMax, &fields.vStep, &fields.v0, &fields.a})
        bytes += std::size_t(text->capacity()) * sizeof(QChar);
    return bytes;
}

} // namespace

std::size_t DocumentState::bytes() const {
    std::size_t total = sizeof(*this) + record.events.capacity() * sizeof(PictureEvent);
    for (const PictureEvent& event : record.events)
        total += textBytes(event.fields);
    if (fields)
        total += textBytes(*fields);
    if (checkpoint)
        total += checkpoint->bytes();
    return total;
}

void UndoHistory::commandStarted(DocumentState before) {
    m_undo.push_back(std::move(before));
    // The undone states followed from a past that the new command has now replaced.
    m_redo.clear();
    keepWithinBounds();
    emit changed();
}

std::optional<DocumentState> UndoHistory::move(std::deque<DocumentState>& from,
                                               std::deque<DocumentState>& to,
                                               const Current& current) {
    if (from.empty())
        return std::nullopt;
    DocumentState target = std::move(from.back());
    from.pop_back();
    // The present state carries fields only if the target does, so the move back restores the same
    // extent.
    to.push_back(current(target.fields.has_value()));
    return target;
}

std::optional<DocumentState> UndoHistory::undo(const Current& current) {
    std::optional<DocumentState> target = move(m_undo, m_redo, current);
    if (target)
        emit changed();
    return target;
}

std::optional<DocumentState> UndoHistory::redo(const Current& current) {
    std::optional<DocumentState> target = move(m_redo, m_undo, current);
    if (target)
        emit changed();
    return target;
}

void UndoHistory::giveAway() {
    for (auto* steps : {&m_undo, &m_redo})
        for (DocumentState& state : *steps)
            for (PictureEvent& event : state.record.events)
                event.concealed = false;
}

std::size_t UndoHistory::bytes() const {
    std::size_t total = 0;
    for (const auto* steps : {&m_undo, &m_redo})
        for (const DocumentState& state : *steps)
            total += state.bytes();
    return total;
}

// Past MostSteps the oldest step goes. Past MostBytes the oldest checkpoints go, not the steps:
// a step without one is drawn again from its record, only more slowly.
void UndoHistory::keepWithinBounds() {
    // Redo is empty here, and a move keeps the sum of both lists, so this bounds them together.
    while (m_undo.size() > MostSteps)
        m_undo.pop_front();
    std::size_t total = bytes();
    for (auto* steps : {&m_undo, &m_redo}) {
        for (DocumentState& state : *steps) {
            // Checked before each drop: with a bound of 100, a total of 130 and checkpoints of 20,
            // two go (110, then 90).
            if (total <= MostBytes)
                return;
            if (state.checkpoint) {
                total -= state.checkpoint->bytes();
                state.checkpoint.reset();
            }
        }
    }
}
