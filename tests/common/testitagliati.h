// What a table tab cuts of the texts it shows, measured as the grid draws
// them: each header in the lines of the header row, each date and amount
// in its cell, and on request the texts of the text columns.
#pragma once

#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionHeader>

// What a header's text needs beyond the room of its section, as the header
// view draws it: word-wrapped in the label rectangle of the section (less
// the section's icon), in the font given made bold. Empty when it fits,
// else "needs WxH, has WxH".
inline QString intestazioneNonEntra(QHeaderView *header, const QAbstractItemModel *model, int column, int width,
                                    const QString &text, QFont font)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.rect = QRect(0, 0, width, header->height());
    opt.text = text;
    font.setBold(true);
    const QVariant decoration = model->headerData(column, Qt::Horizontal, Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
    if (!opt.icon.isNull())
        label.setLeft(label.left() + header->style()->pixelMetric(QStyle::PM_SmallIconSize, &opt, header)
                      + header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header));
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label.width(), 10000),
                                                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    if (needed.width() <= label.width() && needed.height() <= label.height())
        return QString();
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(label.width())
        .arg(label.height());
}

// What is cut in the view shown by the tab, one line per cut text. With
// testiFinoA > 0 the texts of text columns are measured too: a text may be
// cut only in a column at least that wide.
inline QStringList tagliati(TabDatiView &tab, const QString &where, int testiFinoA = 0)
{
    QStringList cuts;
    ZelTableView *view = tab.GetTableView();
    ZelTableModel *model = tab.GetModel();
    QHeaderView *header = view->horizontalHeader();
    const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = view->columnWidth(c);
        // The header as the header view draws it, bold when its column is
        // the current one.
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const QString wrong = intestazioneNonEntra(
            header, model, c, width, title, qvariant_cast<QFont>(model->headerData(c, Qt::Horizontal, Qt::FontRole)));
        if (!wrong.isEmpty())
            cuts << QStringLiteral("%1 header \"%2\": %3").arg(where, title, wrong);
        // Dates and amounts: the text in the cell's font within the cell's
        // text margins (the grid line takes the last pixel of the column).
        const qint32 kind = model->retrieveColonna(c).defCampo.tipoValore;
        const bool text = kind == TVC_Testo && testiFinoA > 0 && width < testiFinoA;
        if (kind != TVC_Data && kind != TVC_Importo && kind != TVC_Numero && !text)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex at = model->index(r, c);
            const QString shown = at.data().toString();
            if (shown.isEmpty())
                continue;
            const QFontMetrics fm(qvariant_cast<QFont>(at.data(Qt::FontRole)));
            const int space = width - 1 - 2 * textMargin;
            if (fm.horizontalAdvance(shown) > space)
                cuts << QStringLiteral("%1 row %2 \"%3\" under \"%4\": needs %5, has %6")
                            .arg(where)
                            .arg(r + 1)
                            .arg(shown, title)
                            .arg(fm.horizontalAdvance(shown))
                            .arg(space);
        }
    }
    return cuts;
}
