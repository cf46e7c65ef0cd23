// A Surface that records every call in order, for checking what an operation draws without a
// window.
#pragma once

#include "runtime/surface.h"

#include <limits>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

struct SurfaceCall {
    enum Kind { Scale, Line, PSet, Print, Cls } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Line and Scale use all four, PSet the first two
    std::optional<Color> color;            // PSet without a color has none
    QString text;                          // Print

    // A compact, readable form for comparing whole sequences: "PSet(2,0)", "Print(2)",
    // "Line(-1,0,10,0,#00ffff)" with the color as #RRGGBB, the way it is read everywhere else.
    QString toString() const {
        const auto n = [](double value) { return QString::number(value, 'g', 10); };
        const auto c = [this] { return color ? u',' + color->toQColor().name() : QString(); };
        switch (kind) {
        case Scale:
            return QStringLiteral("Scale(%1,%2,%3,%4)").arg(n(x1), n(y1), n(x2), n(y2));
        case Line:
            return QStringLiteral("Line(%1,%2,%3,%4%5)").arg(n(x1), n(y1), n(x2), n(y2), c());
        case PSet:
            return QStringLiteral("PSet(%1,%2%3)").arg(n(x1), n(y1), c());
        case Print:
            return QStringLiteral("Print(%1)").arg(text);
        case Cls:
            return QStringLiteral("Cls");
        }
        return {};
    }
};

class RecordingSurface : public Surface {
public:
    // What a drawing that goes on past mostCalls runs into, instead of running for hours.
    struct RanOn {};

    std::vector<SurfaceCall> calls;
    std::size_t mostCalls = std::numeric_limits<std::size_t>::max();
    // With an area, the surface tells its device pixels as a PictureBox of that size would, by the
    // last Scale; without one it cannot tell, and drawings make every call.
    std::optional<QSize> area;

    void Scale(double x1, double y1, double x2, double y2) override {
        record({SurfaceCall::Scale, x1, y1, x2, y2, {}, {}});
        if (area)
            m_mapping = WorldMapping(x1, y1, x2, y2, *area);
    }
    std::optional<DevicePixels> devicePixels() const override {
        if (!area)
            return std::nullopt;
        return DevicePixels{m_mapping, *area};
    }
    void Line(float x1, float y1, float x2, float y2, Color color) override {
        record({SurfaceCall::Line, x1, y1, x2, y2, color, {}});
    }
    void PSet(float x, float y) override { record({SurfaceCall::PSet, x, y, 0, 0, {}, {}}); }
    void PSet(float x, float y, Color color) override {
        record({SurfaceCall::PSet, x, y, 0, 0, color, {}});
    }
    void Print(const QString& text) override { record({SurfaceCall::Print, 0, 0, 0, 0, {}, text}); }
    void Cls() override { record({SurfaceCall::Cls, 0, 0, 0, 0, {}, {}}); }

    QStringList log() const {
        QStringList lines;
        for (const auto& call : calls)
            lines << call.toString();
        return lines;
    }
    void record(SurfaceCall call) {
        if (calls.size() >= mostCalls)
            throw RanOn{};
        calls.push_back(std::move(call));
    }
    std::vector<SurfaceCall> only(SurfaceCall::Kind kind) const {
        std::vector<SurfaceCall> matching;
        for (const auto& call : calls)
            if (call.kind == kind)
                matching.push_back(call);
        return matching;
    }

private:
    WorldMapping m_mapping;
};
