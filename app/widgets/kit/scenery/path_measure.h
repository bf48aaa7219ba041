#pragma once
// Lengths along a path of moves, lines and cubics, contour by contour: the total length, the
// stretch between two shares of it and the point at a share. What a neon tube needs to be drawn
// along its length.
#include <QList>
#include <QPainterPath>
#include <array>
#include <optional>

namespace quandrel {

class PathMeasure final {
public:
    explicit PathMeasure(const QPainterPath& path);

    [[nodiscard]] qreal length() const { return _length; }
    // The lengths of the contours that have any, in path order.
    [[nodiscard]] QList<qreal> contourLengths() const;
    // The path between a · length and b · length (shares, a ≤ b), each contour's piece
    // starting with a move.
    [[nodiscard]] QPainterPath stretch(qreal a, qreal b) const;
    // The point at that share of the length; none when no contour lies there.
    [[nodiscard]] std::optional<QPointF> pointAt(qreal share) const;

private:
    static constexpr int kSamples = 24;
    struct Piece {
        bool cubic = false;
        QPointF p0, c1, c2, p1;
        qreal length = 0;
        std::array<qreal, kSamples + 1> along{};  // length at t = i / kSamples (cubics)
    };
    struct Contour {
        QList<Piece> pieces;
        qreal length = 0;
    };
    [[nodiscard]] static qreal tAt(const Piece& piece, qreal d);
    [[nodiscard]] static QPointF pointOf(const Piece& piece, qreal t);
    static void appendPart(QPainterPath& out, const Piece& piece, qreal t0, qreal t1);
    QList<Contour> _contours;
    qreal _length = 0;
};

}  // namespace quandrel
