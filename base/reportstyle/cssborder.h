// CssBorder: one side of a box's border resolved from a computed style:
// its style text, width (points) and colour. Box views draw their four
// sides with it; the table layout uses its weight to decide which of two
// touching borders wins. The border keeps its own copy of the style text,
// so it never refers to a computed style the sheet has since cleared.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

namespace Report {

class IBaseDevice;
class ICssStyle;

struct CssSide
{
    enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };
};

class CssBorder
{
public:
    // Where the drawn line lies relative to the segment it is given.
    enum Alignement { OUTSIDE = 0, INSIDE = 1, CENTERED = 2 };

    static const QString STR_HIDDEN;        // "hidden"
    static const QString STR_SOLID;         // "solid"
    static const QString STR_DASHED;        // "dashed"
    static const QString STR_DOTTED;        // "dotted"
    static const QString STR_DOUBLE;        // "double"
    static const QString STR_DOUBLE_STRONG; // "double-strong"

    CssBorder() = default;
    CssBorder(const ICssStyle *style, int side) { Set(style, side); }

    void Set(const ICssStyle *style, int side);

    // Rank of the style plus a thousandth of a point of width per unit;
    // "hidden" weighs 1000000 and wins over everything.
    int GetWeight() const;
    int CmpWeigth(const CssBorder &other) const;
    // The thickness the border occupies when drawn, in points.
    float GetWidth() const;
    bool Visible() const;
    // Takes the other border when it weighs strictly more.
    CssBorder &Superpose(const CssBorder &other);
    CssBorder SuperposeBy(const CssBorder &other) const;
    // Paints along the segment; the lines go to the right-hand side of the
    // direction of travel (into a box whose edges are drawn clockwise).
    void Draw(IBaseDevice &device, const QPointF &from, const QPointF &to, int alignement) const;

    bool HasStyle() const { return hasStyle; }
    const QString &GetStyleText() const { return styleText; }
    float GetBorderWidth() const { return width; }
    const QColor &GetColor() const { return color; }

private:
    bool IsOff() const;

    bool hasStyle = false;
    QString styleText;
    float width = 0;
    QColor color = QColor(0, 0, 0, 0);
};

} // namespace Report
