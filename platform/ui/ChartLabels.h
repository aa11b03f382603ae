// Where a chart's texts go so that none covers another: the category axis
// texts thinned to what its length holds, and pie slice texts stacked beside
// their pie, each tied to its slice by a line.
#pragma once
#include <string>
#include <vector>

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace platform {

// The texts a category axis shows for `labels` over a length of `length`
// pixels, points `from` to `to` in view (all of them when the range is not
// valid). Texts that do not fit side by side are drawn upright; upright ones
// that still do not fit show every `step`-th one, starting near `from` where
// the first is drawn whole, the others blank. Every text is distinct, as the axis needs: repeats get invisible
// marks.
struct AxisTexts {
    QStringList texts;
    bool upright = false;
    int step = 1;
};
AxisTexts FitAxisTexts(const std::vector<std::string>& labels, int from, int to, const QFont& font, double length);

// One slice's text: the middle of its arc in degrees clockwise from twelve
// o'clock, its share (the larger keep their text when not all fit) and the
// size of its text.
struct PieText {
    double angle = 0;
    double share = 0;
    QSizeF size;
};
struct PieTextPlace {
    bool shown = false;
    QRectF box;      // where the text is drawn (its width may be cut)
    QPointF anchor;  // on the pie's edge, in the middle of the slice
    QPointF elbow;   // where the line from the anchor turns toward the box
};
// Texts on the right half go in a column right of the pie, the others left
// of it, each column stacked top to bottom in the order of the slices'
// heights and kept inside `bounds`; a text wider than its side's room is cut
// to it, and when a column cannot hold every text the smaller slices lose
// theirs.
std::vector<PieTextPlace> PlacePieTexts(QPointF centre, double radius, const QRectF& bounds,
                                        const std::vector<PieText>& texts);

}  // namespace platform
