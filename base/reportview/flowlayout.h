// FlowLayout: places a block's children for one layout run. Children go
// left to right on lines; a block child, a forced line break or a child
// that does not fit the rest of the line starts a new line; lines stack
// downwards until the height is used. Views that fit nowhere on this page,
// and everything after them, come back as the overflow list, which the
// block turns into its continuation. The flow creates child views from the
// block's content as it goes and re-uses the children the block already
// has; lines are aligned left, right or centred, the items of a line share
// a baseline, and absolutely positioned children go to their own
// rectangles.
#pragma once

#include <QList>
#include <QSizeF>
#include <QVarLengthArray>

namespace Report {

class BlockView;
class IBaseDevice;
class ICssStyleSheet;
class IView;
class LayoutContext;

class FlowLayout
{
public:
    FlowLayout(BlockView *view, const ICssStyleSheet *styleSheet, const QSizeF &size, quint32 flags)
        : view(view), styleSheet(styleSheet), size(size), flags(flags)
    {
    }

    // The views that did not fit, in order; they are no longer children of
    // the block and the caller takes them over.
    QList<IView *> Layout(const IBaseDevice &device, LayoutContext &context, quint32 &hints);

    // The views of a line or of one alignment: most blocks of a report hold
    // a view or two, which stay in place without a block of their own.
    using ViewRow = QVarLengthArray<IView *, 8>;
    static void ShiftChilds(const ViewRow &views, float dx, float dy);

private:
    BlockView *view;
    const ICssStyleSheet *styleSheet;
    QSizeF size;
    quint32 flags;
};

} // namespace Report
