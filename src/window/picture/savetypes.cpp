/*
 * Keeps one fixed table of types, which the lookups by filter and by id search through a shared
 * helper, handing out references to its entries rather than copies. A typed name is then weighed
 * against the chosen type, and the result points at the type that won.
 */
#include "window/picture/savetypes.h"

#include <array>
#include <QFileInfo>

namespace {

const std::array<SaveFileType, 4> Types{{
    {QStringLiteral("png"), QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("png")},
    {QStringLiteral("pdf"), QStringLiteral("Документ PDF, страница A4 (*.pdf)"),
     QStringLiteral("pdf")},
    {QStringLiteral("pdf-grey"), QStringLiteral("Документ PDF для чёрно-белой печати (*.pdf)"),
     QStringLiteral("pdf"), PageInk::Grey},
    {QStringLiteral("svg"), QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral("svg")},
}};

// The first match wins, so the table's order decides between equals; an unknown or empty key falls
// back to PNG.
template <typename Matches> const SaveFileType& firstOr(Matches matches) {
    for (const SaveFileType& type : Types)
        if (matches(type))
            return type;
    return Types.front();
}

} // namespace

std::span<const SaveFileType> saveFileTypes() {
    return Types;
}

const SaveFileType& saveFileTypeWithFilter(const QString& filter) {
    return firstOr([&](const SaveFileType& type) { return type.filter == filter; });
}

const SaveFileType& saveFileTypeWithId(const QString& id) {
    return firstOr([&](const SaveFileType& type) { return type.id == id; });
}

SaveTarget saveTargetFor(const QString& typedPath, const SaveFileType& chosen) {
    const QString suffix = QFileInfo(typedPath).suffix().toLower();
    if (suffix == chosen.suffix)
        return {typedPath, &chosen};
    // With PNG chosen, «a.pdf» stops at the colour PDF, listed before the grey one; grey is kept
    // only when it was the chosen type above.
    for (const SaveFileType& type : Types)
        if (type.suffix == suffix)
            return {typedPath, &type};
    // «график.» gets one dot, not two.
    const QString dot = typedPath.endsWith(u'.') ? QString() : QStringLiteral(".");
    return {typedPath + dot + chosen.suffix, &chosen};
}
